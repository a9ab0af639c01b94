// The median build's progress bar over a run's own years: drawn on a terminal (a pseudo terminal
// here), nothing on a file.
#include "cli/progress_bar.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace fof2 {
namespace {

// A pseudo terminal: the bar writes to its terminal side, the test reads what arrived.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    terminal_ = std::fopen(ptsname(master_), "w");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (terminal_ != nullptr) std::fclose(terminal_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::FILE* terminal() const { return terminal_; }

  // Everything written since the last call.
  std::string Take() const {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  int master_ = -1;
  std::FILE* terminal_ = nullptr;
};

// The line as drawn: back to the line's start, the bar with `filled` of 40 places, then `rest`.
// (Built by appending: GCC 12 warns falsely of operator+ on short strings.)
std::string Drawn(int filled, const char* rest) {
  std::string line = "\r[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(40 - filled), '.');
  line += "] ";
  line += rest;
  return line;
}

TEST(ProgressBar, RunsOverTheYearsOfTheRun) {
  struct Case {
    const char* name;
    int first;
    int last;
    int year;
    std::string drawn;
  };
  const Case cases[] = {
      {"default span, first year", 1948, 2023, 1948, Drawn(0, "1948  1/76")},
      {"default span, halfway", 1948, 2023, 1985, Drawn(20, "1985  38/76")},
      {"default span, last year", 1948, 2023, 2023, Drawn(40, "2023  76/76")},
      {"a study of 1957-2026, halfway", 1957, 2026, 1991, Drawn(20, "1991  35/70")},
      {"a study of 1957-2026, last year", 1957, 2026, 2026, Drawn(40, "2026  70/70")},
      {"one year", 2001, 2001, 2001, Drawn(40, "2001  1/1")},
      {"four years, the first", 2001, 2004, 2001, Drawn(10, "2001  1/4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty;
    ASSERT_NE(pty.terminal(), nullptr) << "no pseudo terminal";
    {
      ProgressBar bar(pty.terminal(), c.first, c.last);
      bar.Done(c.year);
      EXPECT_EQ(pty.Take(), c.drawn);
    }
    // Gone from its line when the run ends.
    std::string erased(1, '\r');
    erased.append(64, ' ');
    erased += '\r';
    EXPECT_EQ(pty.Take(), erased);
  }
}

TEST(ProgressBar, DrawsNothingOnAFile) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    ProgressBar bar(file, 1957, 2026);
    for (int year = 1957; year <= 2026; ++year) bar.Done(year);
    bar.Erase();
  }
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

}  // namespace
}  // namespace fof2
