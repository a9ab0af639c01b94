// Whether the window has a display to open on, asked before Qt is, since Qt aborts without one.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fof2 {

// An environment variable's value, nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Why the window cannot open, when that is sure beforehand: no platform asked for in
// QT_QPA_PLATFORM, or only xcb, and no DISPLAY (nor, for the default, WAYLAND_DISPLAY). Every
// other platform (offscreen, wayland, vnc...) is left to Qt to try. An empty value counts as unset.
std::optional<std::string> MissingDisplay(const EnvironmentLookup& environment);

// How to get a display, for the message that the window could not open: lines ending in "\n".
std::string DisplayHelp();

}  // namespace fof2
