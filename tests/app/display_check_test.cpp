// The check before the window's start whether there is a display: the environment's cases.
#include "app/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fof2 {
namespace {

// Each case: the variables set (an empty value counts as unset) and whether the window is
// refused before Qt tries.
TEST(DisplayCheck, RefusesOnlyWhenQtIsSureToFindNoDisplay) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    bool refused;
  } cases[] = {
      {"nothing set", {}, true},
      {"all empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, true},
      {"an X display", {{"DISPLAY", ":0"}}, false},
      {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {"xcb without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, true},
      {"xcb, Wayland's display is no X display",
       {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       true},
      {"xcb with DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, false},
      {"xcb with options of its own", {{"QT_QPA_PLATFORM", "xcb:display=:1"}}, false},
      {"xcb, then offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, false},
      {"xcb twice", {{"QT_QPA_PLATFORM", "xcb;;xcb"}}, true},
      {"wayland asked for: its default socket may answer", {{"QT_QPA_PLATFORM", "wayland"}}, false},
      {"vnc", {{"QT_QPA_PLATFORM", "vnc"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto missing = MissingDisplay([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(missing.has_value(), c.refused);
  }
}

// The help names the three ways to get a display, and that the batch commands need none.
TEST(DisplayCheck, HelpNamesTheWaysToGetADisplay) {
  const std::string help = DisplayHelp();
  for (const char* way : {"DISPLAY=:0", "xvfb-run", "QT_QPA_PLATFORM=offscreen", "--help"}) {
    EXPECT_NE(help.find(way), std::string::npos) << way;
  }
}

}  // namespace
}  // namespace fof2
