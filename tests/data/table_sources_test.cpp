// The sources of a regression table: SHA-256 against the published test vectors, the sources
// file read back, a bad one said in words, and the warning of a table that belongs to other
// monthly files.
#include "data/table_sources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "data/file_digest.h"
#include "data/median_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

using test::WriteFile;

// FIPS 180-4's examples (NIST, "SHA256.pdf" of the Cryptographic Standards examples), a file
// longer than one read piece, a file that is not there, and a digest stopped.
TEST(FileDigest, Sha256IsThePublishedOneOfTheBytes) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  const test::TempDir dir;
  const std::string million(1000000, 'a');
  WriteFile(dir / "a", million);
  EXPECT_EQ(FileSha256(dir / "a"),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_EQ(FileSha256(dir / "absent"), std::nullopt);
  // A digest that is no longer wanted (its import failed) stops, giving none.
  const std::atomic<bool> stop{true};
  EXPECT_EQ(FileSha256(dir / "a", &stop), std::nullopt);
}

MonthlyDigests Digests(char digit) {
  MonthlyDigests digests;
  for (std::string& d : digests) d = std::string(64, digit);
  return digests;
}

TEST(TableSources, WrittenSourcesReadBackAndAgreeWithTheirFiles) {
  const test::TempDir dir;
  for (int month = 1; month <= 12; ++month) {
    WriteFile(dir / MedianFileName(month), "1950 100.0  " + std::to_string(month) + ".0\n");
  }
  const MonthlyDigests now = DigestMonthlyFiles(dir.path().string());
  EXPECT_EQ(now[2], Sha256Hex("1950 100.0  3.0\n"));
  WriteFile(dir / "ABCf2.sources", TableSourcesText("ABCf2.dat", "build-regression", now));
  const TableSources sources = ReadTableSources(dir.path().string(), "ABCf2.dat");
  EXPECT_TRUE(sources.known);
  EXPECT_EQ(sources.problem, "");
  EXPECT_EQ(sources.recorded, now);
  EXPECT_EQ(StaleTableWarning(sources, now, EveryMonth), "");

  // March and November rebuilt, and December gone: only the months a view uses are named.
  WriteFile(dir / MedianFileName(3), "1950 100.0  3.1\n");
  WriteFile(dir / MedianFileName(11), "");
  std::filesystem::remove(dir / MedianFileName(12));
  const MonthlyDigests changed = DigestMonthlyFiles(dir.path().string());
  EXPECT_EQ(changed[11], "");
  EXPECT_EQ(StaleTableWarning(sources, changed, EveryMonth),
            "ABCf2.dat was not fitted to these monthly median files: fof2_f107_03.dat, "
            "fof2_f107_11.dat, fof2_f107_12.dat changed after it was built");
  const int march[] = {2};
  EXPECT_EQ(StaleTableWarning(sources, changed, march),
            "ABCf2.dat was not fitted to these monthly median files: fof2_f107_03.dat changed "
            "after it was built");
  const int january[] = {0};
  EXPECT_EQ(StaleTableWarning(sources, changed, january), "");
  EXPECT_EQ(StaleTableWarning(sources, Digests('c'), EveryMonth),
            "ABCf2.dat was not fitted to these monthly median files: fof2_f107_01.dat to "
            "fof2_f107_12.dat changed after it was built");
  // A file that cannot be read now is not compared: the view reading it says why.
  MonthlyDigests unreadable = changed;
  unreadable[2] = UnreadableDigest;
  EXPECT_EQ(StaleTableWarning(sources, unreadable, march), "");
}

// Without a sources file (a table of an older build, or made elsewhere) nothing is said; a bad
// one says what is wrong and that the table's origin is not known.
TEST(TableSources, AMissingFileIsSilentABadOneSaysWhy) {
  const test::TempDir dir;
  const TableSources none = ReadTableSources(dir.path().string(), "ABCne.dat");
  EXPECT_FALSE(none.known);
  EXPECT_EQ(StaleTableWarning(none, Digests('0'), EveryMonth), "");

  const std::string good =
      TableSourcesText("ABCne.dat", "build-regression --table ne", Digests('a'));
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {good.substr(0, good.rfind("fof2_f107_12")), "does not name all twelve monthly median files"},
      {good + "fof2_f107_12.dat " + std::string(64, 'b') + "\n",
       "line 14: not a monthly median file named once with its SHA-256"},
      {"fof2_f107_13.dat " + std::string(64, 'b') + "\n",
       "line 1: not a monthly median file named once with its SHA-256"},
      {"fof2_f107_01.dat " + std::string(63, 'b') + "\n",
       "line 1: not a monthly median file named once with its SHA-256"},
      {"fof2_f107_01.dat " + std::string(64, 'B') + "\n",
       "line 1: not a monthly median file named once with its SHA-256"},
      {std::string(5000, '#'), "too large for a sources file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    WriteFile(dir / "ABCne.sources", c.text);
    const TableSources bad = ReadTableSources(dir.path().string(), "ABCne.dat");
    EXPECT_FALSE(bad.known);
    const std::string expected = (dir / "ABCne.sources") + ": " + c.problem +
                                 "; whether ABCne.dat was fitted to these monthly median files "
                                 "is not known";
    EXPECT_EQ(bad.problem, expected);
    EXPECT_EQ(StaleTableWarning(bad, Digests('a'), EveryMonth), expected);
  }
  WriteFile(dir / "ABCne.sources", good);
  EXPECT_TRUE(ReadTableSources(dir.path().string(), "ABCne.dat").known);
}

}  // namespace
}  // namespace fof2
