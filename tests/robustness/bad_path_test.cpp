// Folder and root names a user may give: blanks, letters beyond ASCII, bytes in a legacy 8-bit
// encoding, and a folder the window cannot enter.
#include <gtest/gtest.h>
#include <iconv.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "robustness_support.h"

namespace fof2::test {
namespace {

// Blanks and non-ASCII letters in -C and in both archive roots: the same files as plain names give.
TEST(BadInputPaths, SpacesAndNonAsciiLettersInTheFolderAndTheRoots) {
  const TempDir root;
  const fs::path work = root.path() / "рабочая папка" / "Dätén 1960";
  const fs::path archive = root.path() / "архив с пробелами" / "ü é";
  CopySampleFiles(work);
  const ArchiveRoots roots = RootsIn(archive);
  WriteFile(IndexFilePath(roots, 1960), IndexText(1960, [](int, int) { return 100.0; }));
  WriteFile(DailyRecordPath(roots, 1960, 1, 1),
            RecordBytes(1960, 1, 1, {5000, 6000, 7000, 8000, 9000}));
  const std::vector<std::pair<std::string, std::string>> env = {
      {"FOF2TREND_DRIVE_F", roots.driveF}, {"FOF2TREND_DRIVE_D", roots.driveD}};

  const ProgramRun build = RunProgram({"-C", work.string(), "build-medians"}, env);
  ASSERT_TRUE(build.exited);
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_NE(build.out.find(IndexFilePath(roots, 1960)), std::string::npos) << build.out;
  // Five values 5 to 9 MHz: the second largest.
  EXPECT_EQ(ReadFile(work / "fof2_f107_01.dat"), "1960 100.0  8.0\n");
  EXPECT_EQ(ReadFile(work / "fof2_f107_02.dat"), "");

  // -C relative to the one before, through both non-ASCII folders.
  const ProgramRun trend = RunProgram(
      {"-C", (root.path() / "рабочая папка").string(), "-C", "Dätén 1960", "quality", "--ops"},
      env);
  ASSERT_TRUE(trend.exited);
  EXPECT_EQ(trend.status, 0) << trend.err;
  EXPECT_NE(trend.out.find("point\tChart4\t1\t12\t"), std::string::npos) << trend.out;

  const ProgramRun overview =
      RunProgram({"-C", work.string(), "overview", "--year", "1960", "--ops"}, env);
  ASSERT_TRUE(overview.exited);
  EXPECT_EQ(overview.status, 0) << overview.err;
  EXPECT_NE(overview.out.find("log\t" + DailyRecordListPath(roots, 1960)), std::string::npos)
      << overview.out;
  EXPECT_NE(overview.out.find("point\tChart1\t0\t1\t100\t0xFF0000"), std::string::npos)
      << overview.out;
}

// Whether iconv, the C library's own decoder, takes `text` as UTF-8 whole.
bool IsUtf8(const std::string& text) {
  const iconv_t convert = ::iconv_open("UTF-8", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no UTF-8 iconv");
  std::string input = text;
  std::string output(text.size() * 4 + 4, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size();
  std::size_t outLeft = output.size();
  const bool whole = ::iconv(convert, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
  ::iconv_close(convert);
  return whole && inLeft == 0;
}

// Folder names in a legacy 8-bit encoding (cp1251 "Архив", "Рабочая"): the --ops stream stays
// UTF-8, those bytes written as \xNN in the log lines and the error line, the UTF-8 ones as they
// are.
TEST(BadInputPaths, BytesThatAreNotUtf8KeepTheOperationsUtf8) {
  const TempDir root;
  const fs::path archive = root.path() / "\xC0\xF0\xF5\xE8\xE2 ü";
  const ArchiveRoots roots = RootsIn(archive);
  WriteFile(DailyRecordPath(roots, 1960, 1, 1),
            RecordBytes(1960, 1, 1, {5000, 6000, 7000, 8000, 9000}));
  const std::vector<std::pair<std::string, std::string>> env = {
      {"FOF2TREND_DRIVE_F", roots.driveF}, {"FOF2TREND_DRIVE_D", roots.driveD}};
  ASSERT_FALSE(IsUtf8(archive.string()));

  const ProgramRun overview = RunProgram({"overview", "--year", "1960", "--ops"}, env);
  ASSERT_TRUE(overview.exited);
  EXPECT_EQ(overview.status, 0) << overview.err;
  EXPECT_TRUE(IsUtf8(overview.out)) << overview.out;
  EXPECT_NE(overview.out.find("\\xC0\\xF0\\xF5\\xE8\\xE2 ü/"), std::string::npos) << overview.out;

  const fs::path missing = root.path() / "\xD0\xE0\xE1\xEE\xF7\xE0\xFF";
  const ProgramRun failed = RunProgram({"-C", missing.string(), "quality", "--ops"});
  ASSERT_TRUE(failed.exited);
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(IsUtf8(failed.out)) << failed.out;
  EXPECT_NE(failed.out.find("error\t"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("\\xD0\\xE0\\xE1\\xEE\\xF7\\xE0\\xFF"), std::string::npos)
      << failed.out;
}

// The window on a folder it cannot enter: the message on standard error, and a box that waits
// for the user (a window user may not see standard error), not an exit at once.
TEST(BadInputPaths, TheWindowOnAFolderItCannotEnterShowsTheMessageInABox) {
  const TempDir root;
  const fs::path missing = root.path() / "no such folder";
  const TempDir outputs("fof2-run");
  const pid_t window =
      StartProgram({"-C", missing.string()}, {{"QT_QPA_PLATFORM", "offscreen"}}, outputs.path());
  int status = 0;
  pid_t ended = 0;
  for (int wait = 0; wait < 30 && ended == 0; ++wait) {
    ::usleep(50000);
    ended = ::waitpid(window, &status, WNOHANG);
  }
  const bool waiting = ended == 0;
  if (waiting) ::kill(window, SIGTERM);
  const ProgramRun run = waiting ? WaitProgram(window, outputs.path()) : ProgramRun{};
  EXPECT_TRUE(waiting) << "ended at once: no box";
  EXPECT_EQ(ReadFile(outputs.path() / "stderr")
                .rfind("fof2trend: " + missing.string() +
                           ": cannot change into it: No such file or directory\n",
                       0),
            0u)
      << ReadFile(outputs.path() / "stderr");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace fof2::test
