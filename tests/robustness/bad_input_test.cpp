// Bad input through the program itself: each case gives the outcome a user sees (a message naming
// the file and what is wrong, or the tolerant reading) and checks that no file changed that should
// not have.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/median_file.h"
#include "robustness_support.h"
#include "support/float_errors.h"

namespace fof2::test {
namespace {

// A working directory with the shipped sample's files, and daily archives beside it.
struct Scene {
  TempDir root;
  fs::path work = root.path() / "work";
  fs::path archive = root.path() / "archive";
  ArchiveRoots roots = RootsIn(archive);

  Scene() {
    CopySampleFiles(work);
    fs::create_directories(archive);
  }
  void Write(const std::string& relative, std::string_view text) const {
    WriteFile(work / relative, text);
  }
  void WriteRecord(int year, int month, int day, std::array<std::int16_t, 5> fof2,
                   std::size_t size = 2512) const {
    WriteFile(DailyRecordPath(roots, year, month, day), RecordBytes(year, month, day, fof2, size));
  }
  void WriteIndex(int year, std::string_view text) const {
    WriteFile(IndexFilePath(roots, year), text);
  }
  void WriteStation(int year, std::string_view text) const {
    WriteFile(StationFilePath(roots, year), text);
  }
};

// 1960: F10.7 100 every day; records on 1 to 3 January (fof2 5, 6 and 7 MHz) and on 1 February.
void WriteYear1960(const Scene& s) {
  s.WriteIndex(1960, IndexText(1960, [](int, int) { return 100.0; }));
  s.WriteRecord(1960, 1, 1, {5000, 5000, 5000, 5000, 5000});
  s.WriteRecord(1960, 1, 2, {6000, 6000, 6000, 6000, 6000});
  s.WriteRecord(1960, 1, 3, {7000, 7000, 7000, 7000, 7000});
  s.WriteRecord(1960, 2, 1, {8000, 8000, 8000, 8000, 8000});
}

// 256 bytes of every value, twelve times: no scanf field can begin in it.
std::string BinaryGarbage() {
  std::string bytes;
  for (int r = 0; r < 12; ++r) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

std::string SampleText(const std::string& name) { return ReadFile(SourcePath("sample/" + name)); }

// A table's text with one field of its first line replaced (0 = month column, 1 = A, ... 4 = Corr).
std::string WithField(std::string text, int field, const std::string& value) {
  const auto lineEnd = text.find('\n');
  std::vector<std::string> fields;
  std::string line = text.substr(0, lineEnd);
  for (std::size_t start = 0; start <= line.size();) {
    const auto blank = std::min(line.find(' ', start), line.size());
    fields.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  fields.at(static_cast<std::size_t>(field)) = value;
  std::string joined;
  for (const std::string& f : fields) joined += (joined.empty() ? "" : " ") + f;
  return joined + text.substr(lineEnd);
}

// "%5.2f" of a value that is not finite, as the title shows it.
std::string Printed52(const std::string& value) {
  return std::string(5 - std::min<std::size_t>(5, value.size()), ' ') + value;
}

std::string Records(int count, int firstYear = 1948) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += std::to_string(firstYear + k) + " " + std::to_string(70 + k % 150) + ".0  " +
            std::to_string(5 + k % 7) + ".0\n";
  }
  return text;
}

// The line the median builder writes: "%d %5.1f %4.1f".
std::string MedianLine(int year, double f107, double fof2) {
  char line[64];
  std::snprintf(line, sizeof line, "%d %5.1f %4.1f\n", year, f107, fof2);
  return line;
}

struct BadInputCase {
  std::string name;
  std::function<void(const Scene&)> setup;
  std::vector<std::string> command;  // after "-C WORK"
  int status;
  std::vector<std::string> shown;  // each must stand in the output or on standard error
  // Monthly files that a successful rebuild leaves, with their whole content; the others must
  // be empty. Without any, no file may change.
  std::map<int, std::string> rebuilt = {};
  // Run after the snapshot that the outcome is compared with: takes permissions away.
  std::function<void(const Scene&)> restrict = {};
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, GivesItsOutcomeAndChangesNoFileItShouldNot) {
  const BadInputCase& c = GetParam();
  // Permissions do not stop root: those cases run as an ordinary user.
  std::optional<OrdinaryUser> user;
  if (c.restrict) {
    std::string why;
    user = FindOrdinaryUser(why);
    if (!user) GTEST_SKIP() << why;
  }
  Scene scene;
  c.setup(scene);
  Snapshot before = TakeSnapshot(scene.root.path());
  if (user) HandOver(scene.root.path(), *user);
  if (c.restrict) c.restrict(scene);

  std::vector<std::string> args = {"-C", scene.work.string()};
  args.insert(args.end(), c.command.begin(), c.command.end());
  const ProgramRun run = RunProgram(
      args, {{"FOF2TREND_DRIVE_F", scene.roots.driveF}, {"FOF2TREND_DRIVE_D", scene.roots.driveD}},
      user ? user->wrapper : std::vector<std::string>{});
  const std::string output = run.out + run.err;
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status << "\n" << output;
  EXPECT_EQ(run.status, c.status) << output;
  for (const std::string& part : c.shown) {
    EXPECT_NE(output.find(part), std::string::npos) << "missing: " << part << "\n" << output;
  }

  // Permissions back, so that the snapshot can read every file.
  for (const auto& entry : fs::recursive_directory_iterator(scene.root.path())) {
    fs::permissions(entry.path(),
                    entry.is_directory() ? fs::perms::owner_all
                                         : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add);
  }
  Snapshot after = TakeSnapshot(scene.root.path());
  if (c.rebuilt.empty()) {
    EXPECT_TRUE(after == before) << "changed:" << Differences(before, after);
    return;
  }
  for (int month = 1; month <= 12; ++month) {
    const std::string name = "work/" + MedianFileName(month);
    const auto expected = c.rebuilt.find(month);
    EXPECT_EQ(after[name], expected == c.rebuilt.end() ? "" : expected->second) << name;
    before.erase(name);
    after.erase(name);
  }
  EXPECT_TRUE(after == before) << "besides the twelve files:" << Differences(before, after);
}

const std::vector<std::string> Trend = {"trend", "--ops"};
const std::vector<std::string> Quality = {"quality", "--ops"};
const std::vector<std::string> Regression = {"build-regression"};
const std::vector<std::string> Medians = {"build-medians"};

std::vector<BadInputCase> MedianFileCases() {
  std::vector<BadInputCase> cases = {
      {"EmptyMedianFile",
       [](const Scene& s) { s.Write("fof2_f107_01.dat", ""); },
       Trend,
       1,
       {"error\tfof2_f107_01.dat: no record could be read (the file holds no field): Invalid "
        "floating point operation"}},
      {"BinaryGarbageMedianFile",
       [](const Scene& s) { s.Write("fof2_f107_01.dat", BinaryGarbage()); },
       Trend,
       1,
       {InvalidOperation}},
      {"MedianFileIsADirectory",
       [](const Scene& s) {
         fs::remove(s.work / "fof2_f107_01.dat");
         fs::create_directory(s.work / "fof2_f107_01.dat");
       },
       Trend,
       1,
       {"fof2_f107_01.dat: could not be opened (it is a folder)"}},
      {"MedianFileIsAFifo",
       [](const Scene& s) {
         fs::remove(s.work / "fof2_f107_01.dat");
         ASSERT_EQ(::mkfifo((s.work / "fof2_f107_01.dat").c_str(), 0600), 0);
       },
       Trend,
       1,
       {"fof2_f107_01.dat: could not be opened (it is not a regular file)"}},
      {"MissingMedianFile",
       [](const Scene& s) { fs::remove(s.work / "fof2_f107_01.dat"); },
       Trend,
       1,
       {"fof2_f107_01.dat: could not be opened (No such file or directory)"}},
      {"UnreadableMedianFile",
       [](const Scene&) {},
       Trend,
       1,
       {"fof2_f107_01.dat: could not be opened (Permission denied)"},
       {},
       [](const Scene& s) { fs::permissions(s.work / "fof2_f107_01.dat", fs::perms::none); }},
      // A long field is one field, not many cut from it, up to 4,096 characters; a longer one is
      // no number of this file, and the reading stops at once instead of taking it all in.
      {"MedianFileWithTheLongestFields",
       [](const Scene& s) {
         s.Write("fof2_f107_01.dat", "1950 100.0 7.0\n1951 120.0 8.0\n1952 " +
                                         std::string(4091, '0') + "140.5 9.0\n1953 150." +
                                         std::string(4092, '0') + " 9.5\n");
       },
       Trend,
       0,
       {"point\tChart2\t0\t140.5\t9\t0xFF0000", "point\tChart2\t0\t150\t9.5\t0xFF0000"}},
      {"MedianFileWithAFieldTooLong",
       [](const Scene& s) {
         s.Write("fof2_f107_01.dat", "1950 100.0 7.0\n1951 120.0 8.0\n\n1952 " +
                                         std::string(4092, '0') + "140.5 9.0\n");
       },
       Trend,
       1,
       {"error\tfof2_f107_01.dat: line 4: a field longer than 4096 characters"}},
      {"MedianFileWith101Records",
       [](const Scene& s) { s.Write("fof2_f107_01.dat", Records(101)); },
       Trend,
       1,
       {"fof2_f107_01.dat: more than 100 records"}},
      {"MedianFileWith100RecordsIsRead",
       [](const Scene& s) { s.Write("fof2_f107_01.dat", Records(100)); },
       Trend,
       0,
       {"point\tChart1\t0\t2047\t"}},
      {"RegressionBuilderRefuses101Records",
       [](const Scene& s) { s.Write("fof2_f107_05.dat", Records(101)); },
       Regression,
       1,
       {"fof2_f107_05.dat: more than 100 records"}},
      // Years far outside 1948 to 2023 are drawn and fitted; only 1948 to 2023 are smoothed.
      {"YearsFarOutsideTheSpan",
       [](const Scene& s) {
         s.Write("fof2_f107_01.dat", SampleText("fof2_f107_01.dat") +
                                         "-2000000000 150.0 9.0\n1800 140.0 8.0\n9999 130.0 7.0\n");
       },
       Trend,
       0,
       {"point\tChart1\t0\t-2000000000\t9\t", "point\tChart1\t0\t1800\t8\t",
        "point\tChart1\t0\t9999\t7\t", "title\tChart3\t"}},
      // A year that no 32-bit integer holds is refused, not wrapped into another year.
      {"YearBeyondTheIntegerRange",
       [](const Scene& s) {
         s.Write("fof2_f107_01.dat", "1950 100 7\n1951 110 8\n3000000000 120 9\n");
       },
       Trend,
       1,
       {"fof2_f107_01.dat: record 3: the year 3000000000 is not a 32-bit integer"}},
      {"YearBeyondTheIntegerRangeInTheRegressionBuilder",
       [](const Scene& s) { s.Write("fof2_f107_04.dat", "-99999999999999999999 100 7\n"); },
       Regression,
       1,
       {"fof2_f107_04.dat: record 1: the year is not a 32-bit integer"}},
      // A "nan" where the year stands is no integer: the reading stops before it.
      {"NaNYearEndsTheReading",
       [](const Scene& s) {
         s.Write("fof2_f107_01.dat", "1950 100 7\n1951 110 8\n1952 120 9\nnan 1 1\n");
       },
       Trend,
       0,
       {"point\tChart1\t0\t1952\t9\t", "title\tChart3\t"}},
  };
  // NaN and the infinities in each value field: the view and the regression builder stop with the
  // floating-point error, the builder naming the file, and ABCf2.dat stays as it was.
  for (const std::string value : {"nan", "inf", "-inf", "1e39"}) {
    for (const int field : {1, 2}) {
      const std::string line = field == 1 ? "1952 " + value + " 9\n" : "1952 120 " + value + "\n";
      const std::string text = "1950 100 7\n1951 110 8\n" + line + "1953 130 9.5\n";
      const std::string label = std::string(field == 1 ? "F107" : "Fof2") + "_" +
                                (value == "nan"    ? "NaN"
                                 : value == "inf"  ? "Inf"
                                 : value == "-inf" ? "MinusInf"
                                                   : "Overflow");
      cases.push_back({"MedianFile" + label + "InTheView",
                       [text](const Scene& s) { s.Write("fof2_f107_01.dat", text); },
                       Trend,
                       1,
                       {std::string("error\t") + InvalidOperation}});
      cases.push_back({"MedianFile" + label + "InTheRegressionBuilder",
                       [text](const Scene& s) { s.Write("fof2_f107_07.dat", text); },
                       Regression,
                       1,
                       {std::string("fof2_f107_07.dat: ") + InvalidOperation}});
    }
  }
  // A reading that stops early: the view draws the records before the stop and warns (exit 0),
  // or names the file when it got none; the regression builder refuses the file and keeps
  // ABCf2.dat.
  struct ReadStop {
    std::string name;
    std::string text;
    int viewStatus;
    std::vector<std::string> viewShows;
    std::string builderShows;
  };
  const std::string january = SampleText("fof2_f107_01.dat");
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = january;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const ReadStop stops[] = {
      {"DecimalComma",
       replaced("1978 106.3  6.7", "1978 106.3  6,7"),
       0,
       {"fof2trend: warning: fof2_f107_01.dat: line 20 \"1978 106.3  6,7\": the reading stops at "
        "\",7\" in \"6,7\", which is not a number; the record of 1978 is wrong already",
        "20 records used", "title\tChart3\tЛинейный тренд -23.92 кГц/год"},
       "fof2_f107_01.dat: line 20 \"1978 106.3  6,7\""},
      {"Letter",
       replaced("1978 106.3  6.7", "1978 1O6.3  6.7"),
       0,
       {"fof2trend: warning: fof2_f107_01.dat: line 20 \"1978 1O6.3  6.7\": the reading stops at "
        "\"O6.3\" in \"1O6.3\", which is not a number; the record of 1978 is left out; 19 "
        "records used"},
       "fof2_f107_01.dat: line 20 \"1978 1O6.3  6.7\""},
      {"HeaderLine",
       "year F10.7 fof2\n" + january,
       1,
       {"error\tfof2_f107_01.dat: no record could be read (line 1 \"year F10.7 fof2\": the reading "
        "stops at \"year\", which is not a number): Invalid floating point operation"},
       "fof2_f107_01.dat: line 1 \"year F10.7 fof2\""},
      {"CutLastRecord",
       january.substr(0, january.size() - std::string("  8.9\n").size()),
       0,
       {"fof2trend: warning: fof2_f107_01.dat: line 62 \"2023 189.1\": the file ends after 2 of "
        "the 3 fields of a record; the record of 2023 is left out; 61 records used"},
       "fof2_f107_01.dat: line 62 \"2023 189.1\""},
  };
  for (const ReadStop& stop : stops) {
    const std::string text = stop.text;
    cases.push_back({"ReadingStopsAt" + stop.name + "InTheView",
                     [text](const Scene& s) { s.Write("fof2_f107_01.dat", text); }, Trend,
                     stop.viewStatus, stop.viewShows});
    cases.push_back(
        {"ReadingStopsAt" + stop.name + "InTheRegressionBuilder",
         [text](const Scene& s) { s.Write("fof2_f107_01.dat", text); },
         Regression,
         1,
         {stop.builderShows, "ABCf2.dat is built from whole files only and was not changed"}});
  }
  return cases;
}

std::vector<BadInputCase> RegressionTableCases() {
  std::vector<BadInputCase> cases = {
      {"TableWith11Lines",
       [](const Scene& s) {
         std::string text = SampleText("ABCf2.dat");
         s.Write("ABCf2.dat", text.substr(0, text.rfind("12 ")));
       },
       Quality,
       0,
       {"warning: ABCf2.dat: only 11 of 12 months could be read; the others are 0",
        "point\tChart4\t1\t12\t0\t0x0000FF"}},
      // Month 3's B is a letter: it and everything after it stay 0; months 1 and 2 are read.
      {"TableWithALetterInAField",
       [](const Scene& s) {
         std::string text = SampleText("ABCf2.dat");
         const auto third = text.find("\n3 ") + 1;
         const auto b = text.find(' ', third + 2);
         s.Write("ABCf2.dat", text.substr(0, b + 1) + "x" + text.substr(text.find(' ', b + 1)));
       },
       Quality,
       0,
       {"warning: ABCf2.dat: only 2 of 12 months could be read; the others are 0",
        "point\tChart4\t1\t2\t0.89517802", "point\tChart4\t1\t3\t0\t0x0000FF"}},
      {"EmptyTable",
       [](const Scene& s) { s.Write("ABCne.dat", ""); },
       Quality,
       0,
       {"warning: ABCne.dat: only 0 of 12 months could be read; the others are 0",
        "point\tChart4\t0\t1\t0\t0xFF0000"}},
      {"BinaryGarbageTable",
       [](const Scene& s) { s.Write("ABCne.dat", BinaryGarbage()); },
       Quality,
       0,
       {"warning: ABCne.dat: only 0 of 12 months could be read; the others are 0"}},
      {"TableIsADirectory",
       [](const Scene& s) {
         fs::remove(s.work / "ABCf2.dat");
         fs::create_directory(s.work / "ABCf2.dat");
       },
       Quality,
       0,
       {"warning: ABCf2.dat: could not be opened (it is a folder); its entries are 0"}},
      {"TableIsAFifo",
       [](const Scene& s) {
         fs::remove(s.work / "ABCf2.dat");
         ASSERT_EQ(::mkfifo((s.work / "ABCf2.dat").c_str(), 0600), 0);
       },
       Quality,
       0,
       {"warning: ABCf2.dat: could not be opened (it is not a regular file); its entries are 0"}},
      {"MissingTable",
       [](const Scene& s) { fs::remove(s.work / "ABCne.dat"); },
       Quality,
       0,
       {"warning: ABCne.dat: could not be opened (No such file or directory); its entries are 0"}},
      {"UnreadableTable",
       [](const Scene&) {},
       Quality,
       0,
       {"warning: ABCne.dat: could not be opened (Permission denied)"},
       {},
       [](const Scene& s) { fs::permissions(s.work / "ABCne.dat", fs::perms::none); }},
      {"TableWithAVeryLongLine",
       [](const Scene& s) {
         s.Write("ABCf2.dat",
                 "1" + std::string(2'000'000, ' ') + WithField(SampleText("ABCf2.dat"), 0, ""));
       },
       Quality,
       0,
       {"point\tChart4\t1\t1\t0.92854398"}},
  };
  // NaN and the infinities in the table's fields: A or B stop the month trend view at its first
  // comparison or store; R2 and Corr are only shown, as they were read.
  for (const auto& [text, label] : std::vector<std::pair<std::string, std::string>>{
           {"nan", "NaN"}, {"inf", "Inf"}, {"-inf", "MinusInf"}}) {
    const std::string value = text;  // a variable the lambdas can capture (clang 14: no bindings)
    for (const int field : {1, 2}) {
      cases.push_back({"Table" + label + (field == 1 ? "InA" : "InB"),
                       [value, field](const Scene& s) {
                         s.Write("ABCf2.dat", WithField(SampleText("ABCf2.dat"), field, value));
                       },
                       Trend,
                       1,
                       {std::string("error\t") + InvalidOperation}});
    }
    cases.push_back({"Table" + label + "InR2AndCorr",
                     [value](const Scene& s) {
                       s.Write("ABCf2.dat",
                               WithField(WithField(SampleText("ABCf2.dat"), 3, value), 4, value));
                     },
                     Trend,
                     0,
                     {"R2=" + Printed52(value) + "   Corr=" + Printed52(value)}});
  }
  return cases;
}

std::vector<BadInputCase> ArchiveCases() {
  const auto medianOf1960 = [](const std::map<int, std::string>& more = {}) {
    std::map<int, std::string> files = {{1, MedianLine(1960, 100, 6)},
                                        {2, MedianLine(1960, 100, 8)}};
    for (const auto& [m, t] : more) files[m] = t;
    return files;
  };
  return {
      {"ArchiveOfOneYear", WriteYear1960, Medians, 0, {"gfz_1960.dat"}, medianOf1960()},
      // Record files too short to hold the fof2 values add nothing; 1664 bytes and more do.
      // January: 5 MHz (1664 bytes), 6 MHz (2512) and 7 MHz (4000) five times each: median 6.
      {"RecordFilesOfEverySize",
       [](const Scene& s) {
         s.WriteIndex(1960, IndexText(1960, [](int, int) { return 100.0; }));
         std::size_t day = 1;
         for (const std::size_t size : {0, 15, 1653, 1663}) {
           s.WriteRecord(1960, 1, static_cast<int>(day++), {9000, 9000, 9000, 9000, 9000}, size);
         }
         s.WriteRecord(1960, 1, 5, {5000, 5000, 5000, 5000, 5000}, 1664);
         s.WriteRecord(1960, 1, 6, {6000, 6000, 6000, 6000, 6000}, 2512);
         s.WriteRecord(1960, 1, 7, {7000, 7000, 7000, 7000, 7000}, 4000);
         fs::create_directories(DailyRecordPath(s.roots, 1960, 1, 8));
         WriteFile(DailyRecordPath(s.roots, 1960, 2, 1), BinaryGarbage().substr(0, 1663));
       },
       Medians,
       0,
       {},
       {{1, MedianLine(1960, 100, 6)}}},
      // The index file breaks off on 9 February: January and February have their lines, the
      // later months have no F10.7, and the log says so.
      {"IndexFileCutShort",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteRecord(1960, 3, 1, {9000, 9000, 9000, 9000, 9000});
         const std::string text = IndexText(1960, [](int, int) { return 100.0; });
         std::size_t cut = 0;
         for (int row = 0; row < 40; ++row) cut = text.find('\n', cut) + 1;
         s.WriteIndex(1960, text.substr(0, cut + 30));
       },
       Medians,
       0,
       {"gfz_1960.dat: incomplete"},
       medianOf1960()},
      {"IndexFileHoldingALetter",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteRecord(1960, 3, 1, {9000, 9000, 9000, 9000, 9000});
         std::string text = IndexText(1960, [](int, int) { return 100.0; });
         std::size_t at = 0;
         for (int row = 0; row < 40; ++row) at = text.find('\n', at) + 1;
         text[at + 20] = 'x';
         s.WriteIndex(1960, text);
       },
       Medians,
       0,
       {"gfz_1960.dat: incomplete"},
       medianOf1960()},
      // "nan" and "inf" are no numbers of the list: the day is where the file stops being read.
      {"IndexFileHoldingNaN",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteRecord(1960, 3, 1, {9000, 9000, 9000, 9000, 9000});
         std::string text =
             IndexText(1960, [](int month, int) { return month == 3 ? -7.0 : 100.0; });
         s.WriteIndex(1960, text.replace(text.find("   -7.0"), 7, "    nan"));
       },
       Medians,
       0,
       {"gfz_1960.dat: incomplete"},
       medianOf1960()},
      {"IndexFileWithTheHeaderOfThePublishedList",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteIndex(1960,
                      "# PURPOSE: This file distributes the geomagnetic planetary index Kp\n"
                      "#\n# LICENSE: CC BY 4.0\n#YYY MM DD  days  days_m  Bsr dB    Kp1\n" +
                          IndexText(1960, [](int, int) { return 100.0; }));
       },
       Medians,
       0,
       {},
       medianOf1960()},
      {"IndexFileOfBinaryGarbage",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteIndex(1961, BinaryGarbage());
       },
       Medians,
       0,
       {"gfz_1961.dat: incomplete"},
       medianOf1960()},
      {"IndexFileIsADirectory",
       [](const Scene& s) {
         WriteYear1960(s);
         fs::create_directories(IndexFilePath(s.roots, 1961));
       },
       Medians,
       0,
       {"gfz_1961.dat"},
       medianOf1960()},
      // A file that is there but cannot be read is no missing day or year: the run stops, names
      // it and changes nothing (the medians of 1960 would otherwise move, or 1961 vanish).
      {"UnreadableIndexFile",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteIndex(1961, IndexText(1961, [](int, int) { return 100.0; }));
       },
       Medians,
       1,
       {"gfz_1961.dat: could not be opened (Permission denied)"},
       {},
       [](const Scene& s) { fs::permissions(IndexFilePath(s.roots, 1961), fs::perms::none); }},
      {"UnreadableRecordFile",
       WriteYear1960,
       Medians,
       1,
       {"19600102.dbi: could not be opened (Permission denied)"},
       {},
       [](const Scene& s) {
         fs::permissions(DailyRecordPath(s.roots, 1960, 1, 2), fs::perms::none);
       }},
      {"RecordFolderThatCannotBeEntered",
       WriteYear1960,
       Medians,
       1,
       {"19600101.dbi: could not be opened (Permission denied)"},
       {},
       [](const Scene& s) {
         fs::permissions(fs::path(DailyRecordPath(s.roots, 1960, 1, 1)).parent_path(),
                         fs::perms::owner_read | fs::perms::owner_write);
       }},
      // The overview changes no file: it draws what it can and names in its log what it could
      // not read.
      {"OverviewWithAnUnreadableRecordAndStationFile",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteStation(1960, "1960 1 1 5.0\n");
       },
       {"overview", "--year", "1960", "--ops"},
       0,
       {"19600102.dbi: could not be opened (Permission denied)",
        "ca_1960.dat: could not be opened (Permission denied)", "point\tChart1\t0\t1\t100\t",
        "point\tChart1\t0\t3\t100\t"},
       {},
       [](const Scene& s) {
         fs::permissions(DailyRecordPath(s.roots, 1960, 1, 2), fs::perms::none);
         fs::permissions(StationFilePath(s.roots, 1960), fs::perms::none);
       }},
      // No year of the list comes near 16 MB; reading a larger file whole could exhaust memory.
      {"IndexFileLargerThanAnyYear",
       [](const Scene& s) {
         WriteYear1960(s);
         s.WriteIndex(1961, "");
         fs::resize_file(IndexFilePath(s.roots, 1961), 16 * 1024 * 1024 + 1);
       },
       Medians,
       1,
       {"gfz_1961.dat: is 16777217 bytes, larger than any year of the index list can be"}},
      {"ArchiveRootsThatDoNotExist",
       [](const Scene&) {},
       {"build-medians"},
       1,
       {"not one index file", "the monthly median files were not changed"}},
      {"AnIndexFileWithoutAnyMonthOfData",
       [](const Scene& s) { s.WriteIndex(1960, IndexText(1960, [](int, int) { return -1.0; })); },
       Medians,
       1,
       {"the monthly median files were not changed"}},
      {"OverviewOfRootsThatDoNotExist",
       [](const Scene&) {},
       {"overview", "--year", "1960", "--ops"},
       0,
       {"d-disk/dbi/1960/*.dbi", "Canada/ca_1960.dat"}},
      {"StationFileWithAShortLastLine",
       [](const Scene& s) { s.WriteStation(1960, "1960 1 1 5.0\n1960 1 2 6.25\n1960 1"); },
       {"overview", "--year", "1960", "--ops"},
       0,
       {"point\tChart1\t1\t1\t500\t0x0000FF", "point\tChart1\t1\t2\t625\t0x0000FF"}},
      {"StationFileOfBinaryGarbage",
       [](const Scene& s) { s.WriteStation(1960, BinaryGarbage()); },
       {"overview", "--year", "1960", "--ops"},
       0,
       {"Canada/ca_1960.dat"}},
      {"StationFileWithNaNAndInfinities",
       [](const Scene& s) {
         s.WriteStation(1960, "1960 1 1 nan\n1960 1 2 inf\n1960 1 3 -inf\n1960 1 4 2\n");
       },
       {"overview", "--year", "1960", "--ops"},
       0,
       {"point\tChart1\t1\t1\tnan", "point\tChart1\t1\t2\tinf", "point\tChart1\t1\t3\t-inf",
        "point\tChart1\t1\t4\t200\t"}},
      {"StationFileIsADirectory",
       [](const Scene& s) { fs::create_directories(StationFilePath(s.roots, 1960)); },
       {"overview", "--year", "1960", "--ops"},
       0,
       {"Canada/ca_1960.dat"}},
      {"GfzListCutShortInARow",
       [](const Scene& s) {
         s.Write("list.txt", IndexRow(1960, 1, 1, 100) + "1960 01 02 5511 55");
       },
       {"import-gfz", "list.txt"},
       1,
       {"list.txt", "line 2"}},
      {"GfzListHoldingALetter",
       [](const Scene& s) {
         std::string row = IndexRow(1960, 1, 2, 100);
         row[30] = 'x';
         s.Write("list.txt", IndexRow(1960, 1, 1, 100) + row);
       },
       {"import-gfz", "list.txt"},
       1,
       {"list.txt", "line 2"}},
      {"GfzListOfBinaryGarbage",
       [](const Scene& s) { s.Write("list.txt", BinaryGarbage()); },
       {"import-gfz", "list.txt"},
       1,
       {"list.txt", "line 1"}},
      {"GfzListIsADirectory",
       [](const Scene& s) { fs::create_directory(s.work / "list.txt"); },
       {"import-gfz", "list.txt"},
       1,
       {"list.txt"}},
  };
}

std::string CaseName(const ::testing::TestParamInfo<BadInputCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(MedianFiles, BadInput, ::testing::ValuesIn(MedianFileCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(RegressionTables, BadInput, ::testing::ValuesIn(RegressionTableCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(DailyArchives, BadInput, ::testing::ValuesIn(ArchiveCases()), CaseName);

}  // namespace
}  // namespace fof2::test
