// The journal of a replacement: what it records comes back whole, and a journal cut short at any
// byte (a run killed while it wrote it) is none.
#include "storage/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fof2 {
namespace {

std::vector<JournalEntry> Entries(const std::string& folder, const std::string& elsewhere) {
  return {
      {folder + "/a.dat", folder + "/.a.dat.1-0000000a.new", folder + "/.a.dat.1-0000000a.old",
       true, false, 2049, 123456789012ULL, 2049, 42},
      {elsewhere + "/b.dat", elsewhere + "/.b.dat.1-0000000a.new",
       elsewhere + "/.b.dat.1-0000000a.old", false, false, 0, 0, 7, 8},
      {folder + "/c.dat", folder + "/.c.dat.1-0000000a.new", folder + "/.c.dat.1-0000000a.old",
       true, true, 1, 2, 0, 0},
  };
}

bool Same(const JournalEntry& a, const JournalEntry& b) {
  return a.target == b.target && a.temporary == b.temporary && a.backup == b.backup &&
         a.existed == b.existed && a.remove == b.remove && a.oldDev == b.oldDev &&
         a.oldIno == b.oldIno && a.newDev == b.newDev && a.newIno == b.newIno;
}

TEST(Journal, KeepsEveryFieldAndNamesTheLockedFolderRelatively) {
  const test::TempDir dir;
  const std::string folder = dir.path().string();
  const std::vector<JournalEntry> entries = Entries(folder, "/elsewhere");
  const std::string text = JournalText(folder, entries);
  // The folder's own files are stored by their names, so that the folder may move.
  EXPECT_EQ(text.find(folder), std::string::npos);
  EXPECT_NE(text.find("/elsewhere/b.dat"), std::string::npos);

  WriteJournal(folder, entries);
  const std::optional<std::string> read = ReadJournal(folder);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, text);
  const std::optional<std::vector<JournalEntry>> parsed = ParseJournal(folder, *read);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(Same((*parsed)[i], entries[i])) << i;
  EXPECT_EQ(ReadJournal(dir / "nowhere"), std::nullopt);
}

TEST(Journal, ACutShortOrAlteredJournalIsNone) {
  const std::string text = JournalText("/data", Entries("/data", "/elsewhere"));
  for (std::size_t size = 0; size < text.size(); ++size) {
    EXPECT_EQ(ParseJournal("/data", text.substr(0, size)), std::nullopt) << size;
  }
  std::string notANumber = text;
  notANumber.replace(notANumber.find("2049"), 4, "20x9");
  EXPECT_EQ(ParseJournal("/data", notANumber), std::nullopt);
}

}  // namespace
}  // namespace fof2
