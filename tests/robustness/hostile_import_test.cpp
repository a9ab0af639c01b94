// import-ionosonde on files no user means: a line longer than any row (a gzip of zeros), a field
// of many kilobytes, times outside the archive's years, station codes of terminal escapes. Each is
// refused naming the file and the line, quotes little of the field and no control byte, and
// leaves no record, folder or picks file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "robustness_support.h"

namespace fof2::test {
namespace {

std::string Gzip(const std::string& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

const std::string GiroHead = "# URSI-Code QZ421\n#Time CS foF2 QD\n";
const std::string GiroRow = "1960-01-01T12:00:00.000Z 90 5.000 //\n";

TEST(HostileImport, RefusedNamingFileAndLineWithNothingWritten) {
  const struct {
    const char* what;
    std::string format;
    std::string name;
    std::string bytes;
    std::string message;  // after "FILE: "
  } cases[] = {
      {"a gzip of zeros without a line break", "csv", "zeros.csv.gz",
       Gzip(std::string(48 << 20, '0')),
       "line 1: is longer than 65536 bytes, longer than any row can be"},
      {"zeros after a header, then a break", "csv", "zeros_line.csv",
       "time,fof2\n" + std::string(3 << 20, '0') + "\n1960-01-01T12:00:00Z,5\n",
       "line 2: is longer than 65536 bytes"},
      {"a long row among short ones", "giro", "long.txt",
       GiroHead + GiroRow + GiroRow + std::string(70'000, ' ') + "x\n" + GiroRow,
       "line 5: is longer than 65536 bytes"},
      {"a header line too long", "giro", "long_header.txt",
       GiroHead + GiroRow + "# URSI-Code " + std::string(70'000, 'Q') + "\n",
       "line 4: is longer than 65536 bytes"},
      {"a field of 60,000 characters quoted in part", "csv", "field.csv",
       "1960-01-01T12:00:00Z,5\n" + std::string(60'000, '7') + ",5\n",
       "line 2: time '" + std::string(80, '7') + "...' is not an ISO time"},
      {"a row of the year 9999", "csv", "late.csv",
       "1960-01-01T12:00:00Z,5\n9999-12-31T12:00:00Z,5\n",
       "line 2: time 9999-12-31T12:00:00Z is outside the years 1900 to 2100"},
      {"a row of the year 1 after a header", "giro", "early.txt",
       GiroHead + GiroRow + "0001-01-01T12:00:00.000Z 90 5.000 //\n",
       "line 4: time 0001-01-01T12:00:00Z is outside the years 1900 to 2100"},
      {"a row of 1899", "csv", "eve.csv", "1899-12-31T23:00:00Z,5\n",
       "line 1: time 1899-12-31T23:00:00Z is outside the years 1900 to 2100"},
      {"a station code of terminal escapes", "giro", "escapes.txt",
       GiroHead + GiroRow + "# URSI-Code \xff\xfe\x1b[2J\n" + GiroRow,
       "line 4: names station \\xFF\\xFE\\x1B[2J after another"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("fof2-hostile");
    const std::string input = dir.Write(c.name, c.bytes);
    const fs::path root = dir.path() / "root";
    const std::string picks = (dir.path() / "picks.csv").string();
    const ProgramRun run = RunProgram({"import-ionosonde", "--drive-f", root.string(), "--format",
                                       c.format, "--utc-offset", "0", "--picks", picks, input});
    ASSERT_TRUE(run.exited) << run.status;
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(input + ": " + c.message), std::string::npos) << run.err.substr(0, 400);
    EXPECT_LT(run.err.size(), 400u) << "the message quotes the input at length";
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(fs::exists(root / "d-disk/dbi") && !fs::is_empty(root / "d-disk/dbi"));
    EXPECT_FALSE(fs::exists(picks));
  }
}

// A byte order mark an editor wrote is no part of the first line: the first row of a CSV without
// a header and the first header of a GIRO file read as they would without it.
TEST(HostileImport, AByteOrderMarkIsSkippedInEveryFormat) {
  const struct {
    std::string format;
    std::string text;
  } cases[] = {
      {"csv", "1960-01-01T12:00:00Z,5.000\n"},
      {"csv", "time,fof2\n1960-01-01T12:00:00Z,5.000\n"},
      {"giro", GiroHead + GiroRow},
      {"spidr",
       "#Station code: QZ421\n#yyyy-MM-dd HH:mm,value,qualifier,description\n"
       "1960-01-01 12:00,5.000,/,/\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format + ": " + c.text);
    const TempDir dir("fof2-bom");
    std::string picks[2];
    for (int withMark = 0; withMark < 2; ++withMark) {
      const std::string input =
          dir.Write("in" + std::to_string(withMark), (withMark ? "\xEF\xBB\xBF" : "") + c.text);
      picks[withMark] = (dir.path() / ("picks" + std::to_string(withMark))).string();
      const ProgramRun run =
          RunProgram({"import-ionosonde", "--drive-f", (dir.path() / "root").string(), "--format",
                      c.format, "--utc-offset", "0", "--force", "--hours", "12,13,14,15,16",
                      "--picks", picks[withMark], input});
      ASSERT_TRUE(run.exited && run.status == 0) << run.err;
      picks[withMark] = ReadFile(picks[withMark]);
    }
    EXPECT_NE(picks[1].find(",5.000,5000\n"), std::string::npos) << picks[1];
    EXPECT_EQ(picks[1], picks[0]);
  }
}

// What the report says of the line itself: an offset finer than a microsecond and the offset it
// was taken as, a file given twice (here through a link) read once; an unusable FOF2TREND_LANG
// only warns where --lang decides or --version is all that is asked.
TEST(HostileImport, TheReportSaysWhatItMadeOfTheLine) {
  const TempDir dir("fof2-line");
  const std::string input = dir.Write("series.txt", GiroHead + GiroRow);
  const std::string link = (dir.path() / "again.txt").string();
  fs::create_symlink(input, link);
  const ProgramRun run =
      RunProgram({"import-ionosonde", "--drive-f", (dir.path() / "root").string(), "--format",
                  "giro", "--utc-offset", "-4.766666666666667", input, link});
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  EXPECT_TRUE(run.out.starts_with(
      "--utc-offset -4.766666666666667 rounded to the microsecond: local time = UT-04:46:00\n" +
      link + " is the file " + input +
      " given again: read once\n"
      "read 1 row (1 with a fof2 value) from 1 file\n"))
      << run.out;

  // Another file with another value at the same time: that time is counted.
  const std::string other =
      dir.Write("other.txt", GiroHead + "1960-01-01T12:00:00.000Z 90 5.100 //\n");
  const ProgramRun conflict =
      RunProgram({"import-ionosonde", "--drive-f", (dir.path() / "root3").string(), "--format",
                  "giro", "--utc-offset", "0", input, other});
  ASSERT_TRUE(conflict.exited && conflict.status == 0) << conflict.err;
  EXPECT_TRUE(
      conflict.out.starts_with("read 2 rows (2 with a fof2 value) from 2 files\n"
                               "times holding samples of different values: 1\n"))
      << conflict.out;

  const ProgramRun source =
      RunProgram({"import-ionosonde", "--drive-f", (dir.path() / "root2").string(), "--format",
                  "aswfc", "--utc-offset", "10", "--source-offset", "10.5000000001",
                  SourcePath("tests/support/ionosonde/wdc/399900.99")});
  ASSERT_TRUE(source.exited && source.status == 0) << source.err;
  EXPECT_TRUE(source.out.starts_with(
      "--source-offset 10.5000000001 rounded to the microsecond: the files' hours = UT+10:30:00\n"))
      << source.out;

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"help", "--lang", "en"}}) {
    const ProgramRun ignored = RunProgram(args, {{"FOF2TREND_LANG", "\x1b[2Jxx"}});
    ASSERT_TRUE(ignored.exited);
    EXPECT_EQ(ignored.status, 0) << ignored.err;
    EXPECT_EQ(ignored.err,
              "fof2trend: warning: FOF2TREND_LANG takes ru or en, not '\\x1B[2Jxx'; ignored\n");
  }
  const ProgramRun refused = RunProgram({"help"}, {{"FOF2TREND_LANG", "xx"}});
  EXPECT_EQ(refused.status, 2) << refused.err;
}

// A figure whose pixels cannot be allocated is refused in words, and no file is left.
TEST(HostileFigure, APngTooLargeForMemorySaysSo) {
  if (UnderSanitizers) GTEST_SKIP() << "an address space limit leaves the sanitizers no room";
  const TempDir dir("fof2-figure-memory");
  const std::string png = (dir.path() / "x.png").string();
  const ProgramRun run = RunProgram(
      {"-C", SourcePath("sample"), "trend", "--month", "7", "--plot", png, "--size", "10000x10000"},
      {}, {"/usr/bin/prlimit", "--as=1500000000", "--"});
  ASSERT_TRUE(run.exited) << run.status;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(png + ": the picture of 20000 x 20000 pixels does not fit in memory\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace fof2::test
