// The progress bar of the monthly median build, one redraw per year.
#include "cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace fof2 {

namespace {
constexpr int BarWidth = 40;
}

// A stream that is not a terminal is kept as null, so Done returns at once, drawn_ stays false and
// Erase has nothing to remove.
ProgressBar::ProgressBar(std::FILE* terminal, int firstYear, int lastYear)
    : terminal_(isatty(fileno(terminal)) ? terminal : nullptr),
      firstYear_(firstYear),
      lastYear_(lastYear) {}

ProgressBar::~ProgressBar() { Erase(); }

void ProgressBar::Done(int year) {
  if (terminal_ == nullptr) return;
  const int total = lastYear_ - firstYear_ + 1;
  const int done = year - firstYear_ + 1;
  // With ten years, the third gives 3 * 40 / 10 = 12 marks and 28 dots. The clamp keeps both
  // string lengths from going negative for a year outside the span.
  const int filled = total > 0 ? std::clamp(done * BarWidth / total, 0, BarWidth) : BarWidth;
  const std::string bar = std::string(filled, '#') + std::string(BarWidth - filled, '.');
  std::fprintf(terminal_, "\r[%s] %d  %d/%d", bar.c_str(), year, done, total);
  std::fflush(terminal_);
  drawn_ = true;
}

void ProgressBar::Erase() {
  if (!drawn_) return;
  std::fprintf(terminal_, "\r%*s\r", BarWidth + 24, "");
  std::fflush(terminal_);
  drawn_ = false;
}

}  // namespace fof2
