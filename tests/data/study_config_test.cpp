// A study's own choices: the span of years as FIRST-LAST, the index names, and study.conf read
// (with its errors naming the line), written and read back.
#include "data/study_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "storage/file_error.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

TEST(YearSpan, ReadsFirstDashLastWithinItsLimits) {
  struct Good {
    const char* text;
    YearSpan span;
  };
  const Good good[] = {{"1957-2026", {1957, 2026}},
                       {"1900-1999", {1900, 1999}},
                       {"2001-2100", {2001, 2100}},
                       {"2000-2000", {2000, 2000}},
                       {"1948-2023", {1948, 2023}}};
  for (const Good& g : good) {
    EXPECT_EQ(ParseYearSpan(g.text), g.span) << g.text;
    EXPECT_EQ(YearSpanText(g.span), g.text);
  }

  struct Bad {
    const char* text;
    const char* says;
  };
  const Bad bad[] = {{"", "FIRST-LAST"},
                     {"1957", "FIRST-LAST"},
                     {"1957-", "FIRST-LAST"},
                     {"-2026", "FIRST-LAST"},
                     {"1957–2026", "FIRST-LAST"},
                     {" 1957-2026", "FIRST-LAST"},
                     {"1957-2026x", "FIRST-LAST"},
                     {"+1957-2026", "FIRST-LAST"},
                     {"19570-2026", "FIRST-LAST"},
                     {"1957-20260", "FIRST-LAST"},
                     {"1899-1950", "outside 1900 to 2100"},
                     {"2000-2101", "outside 1900 to 2100"},
                     {"57-2026", "outside 1900 to 2100"},
                     {"1957--2026", "FIRST-LAST"},
                     {"2026-1957", "ends before it begins"},
                     {"1900-2000", "101 years"}};
  for (const Bad& b : bad) {
    try {
      ParseYearSpan(b.text);
      ADD_FAILURE() << "'" << b.text << "' was taken";
    } catch (const std::invalid_argument& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(b.says), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("'") + b.text + "'"), std::string::npos) << message;
    }
  }
}

TEST(SolarIndex, EachNameFindsItsIndex) {
  for (const SolarIndexInfo& info : SolarIndexes()) {
    EXPECT_EQ(SolarIndexNamed(info.name), info.index);
    EXPECT_EQ(Describe(info.index).name, info.name);
  }
  EXPECT_EQ(SolarIndexes().front().index, SolarIndex::F107);
  EXPECT_EQ(Describe(SolarIndex::F107).label, "F10,7");
  EXPECT_EQ(SolarIndexNamed("F107"), std::nullopt);
  EXPECT_EQ(SolarIndexNameList(), "f107, f107adj, f107p or sn");
}

TEST(StudyConfig, ReadsKeysCommentsAndBlankLines) {
  struct Case {
    const char* text;
    Study study;
  };
  const Case cases[] = {
      {"", {}},
      {"# nothing chosen\n\n   \n", {}},
      {"years = 1957-2026\nproxy = sn\n", {{1957, 2026}, SolarIndex::Sunspots}},
      {"proxy=f107p", {{}, SolarIndex::F107P}},
      {"\tyears\t=\t1990-2009   # twenty years\r\n", {{1990, 2009}, SolarIndex::F107}},
      {"# a study\nproxy = f107adj\n\nyears = 1900-1999\n",
       {{1900, 1999}, SolarIndex::F107Adjusted}},
      {"years = 1948-2023\nproxy = f107\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseStudyConfig(c.text, "s.conf"), c.study) << c.text;
}

TEST(StudyConfig, RefusesABadLineNamingTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"years = 1957-2026\nyaers = 1960-1970\n",
       "s.conf: line 2: unknown key 'yaers' (known: years, proxy)"},
      {"# header\n\nproxy sn\n", "s.conf: line 3: 'proxy sn' is not key = value"},
      {"proxy = sn\nproxy = f107\n", "s.conf: line 2: proxy is given twice"},
      {"proxy = SN\n",
       "s.conf: line 1: proxy: 'SN' is not f107, f107adj, f107p or sn, nor an index name"},
      {"proxy =\n",
       "s.conf: line 1: proxy: '' is not f107, f107adj, f107p or sn, nor an index name"},
      {"years = 1850-1900\n", "s.conf: line 1: years: '1850-1900' reaches outside 1900 to 2100"},
      {"\n\n\n\nyears = 1957 - 2026\n", "s.conf: line 5: years: '1957 - 2026' is not a span"},
      {"= sn\n", "s.conf: line 1: unknown key ''"},
  };
  for (const Case& c : cases) {
    try {
      ParseStudyConfig(c.text, "s.conf");
      ADD_FAILURE() << c.text << " was taken";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), "s.conf");
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

TEST(StudyConfig, WrittenTextReadsBackAsTheStudy) {
  for (const SolarIndexInfo& info : SolarIndexes()) {
    for (const YearSpan years : {YearSpan{}, YearSpan{1957, 2026}, YearSpan{2100, 2100}}) {
      const Study study{years, info.index};
      const std::string text = StudyConfigText(study);
      EXPECT_EQ(ParseStudyConfig(text, "s.conf"), study) << text;
      EXPECT_NE(text.find("years = " + YearSpanText(years) + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find("proxy = " + std::string(info.name) + "\n"), std::string::npos) << text;
    }
  }
}

TEST(StudyConfig, FolderWithoutOneHasTheDefaultsAndABadOneIsNamedWithItsFolder) {
  test::TempDir dir;
  EXPECT_TRUE(ReadStudyConfig(dir.path().string()).IsDefault());

  dir.Write("study.conf", "years = 1957-2026\nproxy = f107p\n");
  EXPECT_EQ(ReadStudyConfig(dir.path().string()), (Study{{1957, 2026}, SolarIndex::F107P}));

  const std::string path = dir / "study.conf";
  dir.Write("study.conf", "years = 1957-2026\nproxy = f10.7\n");
  try {
    ReadStudyConfig(dir.path().string());
    ADD_FAILURE() << "a bad study.conf was taken";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_TRUE(std::string(error.what()).starts_with(path + ": line 2: proxy:")) << error.what();
  }

  // Something that is no file, or a link to nothing, is not the absence of one.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_THROW(ReadStudyConfig(dir.path().string()), FileError);
  std::filesystem::remove(path);
  std::filesystem::create_symlink(dir / "nowhere", path);
  EXPECT_THROW(ReadStudyConfig(dir.path().string()), FileError);

  std::filesystem::remove(path);
  dir.Write("study.conf", std::string(70000, '#'));
  EXPECT_THROW(ReadStudyConfig(dir.path().string()), FileError);
}

}  // namespace
}  // namespace fof2

namespace fof2 {
namespace {

// An editor's byte order mark reads as nothing; a hostile line is quoted in part, never whole.
TEST(StudyConfig, AByteOrderMarkIsSkippedAndALongLineQuotedInPart) {
  const Study study = ParseStudyConfig("\xEF\xBB\xBFyears = 1960-2010\r\nproxy = sn\r\n", "s");
  EXPECT_EQ(study.years, (YearSpan{1960, 2010}));
  EXPECT_EQ(study.index, SolarIndex::Sunspots);
  try {
    ParseStudyConfig("years = 1960-2010\n" + std::string(100'000, 'z') + "\n", "s");
    ADD_FAILURE() << "accepted";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "s: line 2: '" + std::string(80, 'z') + "...' is not key = value");
  }
}

}  // namespace
}  // namespace fof2
