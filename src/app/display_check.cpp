// The display check before the application object exists: plain environment rules.
#include "app/display_check.h"

#include <algorithm>
#include <string_view>

#include "text/messages.h"

namespace fof2 {

namespace {

bool IsSet(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr && *value != '\0';
}

// Every platform of a list like "xcb", "xcb;offscreen" or "wayland:option" is xcb without
// options: only then is a missing DISPLAY certain to stop Qt.
bool OnlyPlainXcb(std::string_view platforms) {
  bool any = false;
  while (!platforms.empty()) {
    const std::size_t end = std::min(platforms.find(';'), platforms.size());
    const std::string_view platform = platforms.substr(0, end);
    if (!platform.empty()) {
      if (platform != "xcb") return false;
      any = true;
    }
    platforms.remove_prefix(std::min(end + 1, platforms.size()));
  }
  return any;
}

}  // namespace

std::optional<std::string> MissingDisplay(const EnvironmentLookup& environment) {
  if (IsSet(environment, "DISPLAY")) return std::nullopt;
  if (!IsSet(environment, "QT_QPA_PLATFORM")) {
    if (IsSet(environment, "WAYLAND_DISPLAY")) return std::nullopt;
    return std::string(
        Tr("no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"));
  }
  if (OnlyPlainXcb(environment("QT_QPA_PLATFORM"))) {
    return std::string(
        Tr("no display to open the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set"));
  }
  return std::nullopt;
}

std::string DisplayHelp() {
  return std::string(
      Tr("To open the window, run it in a desktop session, or give it a display:\n"
         "  DISPLAY=:0 fof2trend                  a running X server\n"
         "  xvfb-run fof2trend                    a virtual X server (package xvfb)\n"
         "  QT_QPA_PLATFORM=offscreen fof2trend   no screen at all: the window runs unseen\n"
         "The batch commands need no display: fof2trend --help.\n"));
}

}  // namespace fof2
