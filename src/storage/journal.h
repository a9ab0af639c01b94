// The journal of a file-set replacement: the set, with the inode of every old and new file, synced
// in the folder of the set before its first rename, so that the next lock of the folder can tell
// after a kill or a power cut which targets were already replaced and put the old files back.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fof2 {

// The journal's name in the locked folder (hidden, one per folder).
inline constexpr const char* JournalName = ".fof2trend-journal";

// One file of the set and every name it may be found under.
struct JournalEntry {
  std::string target;     // as given, as messages show it
  std::string temporary;  // the new content, beside the target; after a swap the old one
  std::string backup;     // the old file's second name where two names cannot be swapped
  bool existed = false;   // the target was there before
  bool remove = false;    // the target is to be gone with the set; its old file waits at `backup`
  dev_t oldDev = 0;
  ino_t oldIno = 0;
  dev_t newDev = 0;
  ino_t newIno = 0;
};

std::string JournalPath(const std::string& folder);

// The journal's bytes: a header line, eight NUL-terminated fields an entry, an end line. Paths in
// `folder` are stored relative to it, so that a folder moved after a power cut is still rolled
// back.
std::string JournalText(const std::string& folder, const std::vector<JournalEntry>& entries);
// The entries of a whole journal; nullopt for one cut short (the run was killed while it wrote
// it, before any rename) or otherwise not one.
std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& folder,
                                                      const std::string& text);

// Writes the journal of `entries` into `folder` and syncs it (not the folder); throws FileError
// naming the journal, which is then not left.
void WriteJournal(const std::string& folder, const std::vector<JournalEntry>& entries);
// The journal's bytes; nullopt when there is none. Throws FileError when it cannot be read.
std::optional<std::string> ReadJournal(const std::string& folder);

// Syncs the folder of every target and `lockFolder`: nullopt, or the first folder that failed
// with its errno.
std::optional<std::pair<std::string, int>> SyncFoldersOf(const std::vector<JournalEntry>& entries,
                                                         const std::string& lockFolder);
// Removes the set's temporary and backup names (the targets stay).
void RemoveLeftNames(const std::vector<JournalEntry>& entries);

}  // namespace fof2
