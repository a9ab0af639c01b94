// The part of the program that needs the window's toolkit: the window itself and the figures of
// --plot. It is a module of its own, loaded only when asked for, so that the batch commands start
// without loading the toolkit's libraries.
#pragma once

namespace fof2 {

struct Invocation;

enum class WindowTask { OpenWindow, SavePlot };

// The module's one entry, found by its name; the core and the batch front end it calls are the
// program's own (the program exports them).
using WindowPartEntry = int (*)(WindowTask task, char* program, const Invocation& invocation);
inline constexpr const char* WindowPartEntryName = "fof2_window_part";
inline constexpr const char* WindowPartFileName = "fof2trend-window.so";

}  // namespace fof2
