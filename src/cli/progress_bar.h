// A one-line progress bar over the years of a run, drawn only on a terminal.
#pragma once

#include <cstdio>

namespace fof2 {

class ProgressBar {
 public:
  // Draws on `terminal` when it is one; otherwise draws nothing.
  ProgressBar(std::FILE* terminal, int firstYear, int lastYear);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws the bar with `year` done.
  void Done(int year);
  // Removes the bar from its line, so that the next output starts on a clean line.
  void Erase();

 private:
  std::FILE* terminal_;
  int firstYear_;
  int lastYear_;
  bool drawn_ = false;
};

}  // namespace fof2
