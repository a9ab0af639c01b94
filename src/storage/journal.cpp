#include "storage/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>

#include "storage/descriptor.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/folder_sync.h"
#include "storage/whole_read.h"
#include "storage/whole_write.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

constexpr const char* JournalHeader = "fof2trend file set replacement\n";
constexpr const char* JournalEnd = "end\n";
constexpr std::size_t FieldsPerEntry = 8;

fs::path Normal(const std::string& path) {
  fs::path normal = fs::absolute(path).lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

std::string InJournal(const std::string& folder, const std::string& path) {
  const fs::path file = Normal(path);
  return file.parent_path() == Normal(folder) ? file.filename().string() : file.string();
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return (fs::path(folder) / name).string();
}

std::string FromJournal(const std::string& folder, const std::string& stored) {
  return fs::path(stored).is_absolute() ? stored : InFolder(folder, stored);
}

// A field that is a whole decimal number, nothing before or after it.
template <typename Number>
bool ReadNumber(const std::string& field, Number& value) {
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  if (error != std::errc() || end != field.data() + field.size() || field.empty()) return false;
  value = static_cast<Number>(number);
  return true;
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

std::string JournalPath(const std::string& folder) { return InFolder(folder, JournalName); }

std::string JournalText(const std::string& folder, const std::vector<JournalEntry>& entries) {
  std::string text = JournalHeader;
  const auto field = [&](const std::string& value) {
    text += value;
    text += '\0';
  };
  for (const JournalEntry& e : entries) {
    field(InJournal(folder, e.target));
    field(InJournal(folder, e.temporary));
    field(InJournal(folder, e.backup));
    field(e.remove ? "r" : e.existed ? "1" : "0");
    field(std::to_string(e.oldDev));
    field(std::to_string(e.oldIno));
    field(std::to_string(e.newDev));
    field(std::to_string(e.newIno));
  }
  return text + JournalEnd;
}

std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& folder,
                                                      const std::string& text) {
  const std::string header = JournalHeader;
  const std::string end = JournalEnd;
  if (text.size() < header.size() + end.size() || !text.starts_with(header) ||
      !text.ends_with(end)) {
    return std::nullopt;
  }
  std::vector<std::string> fields;
  for (std::size_t at = header.size(); at < text.size() - end.size();) {
    const std::size_t stop = text.find('\0', at);
    if (stop == std::string::npos) return std::nullopt;
    fields.push_back(text.substr(at, stop - at));
    at = stop + 1;
  }
  if (fields.size() % FieldsPerEntry != 0) return std::nullopt;
  std::vector<JournalEntry> entries;
  for (std::size_t i = 0; i < fields.size(); i += FieldsPerEntry) {
    JournalEntry e;
    e.target = FromJournal(folder, fields[i]);
    e.temporary = FromJournal(folder, fields[i + 1]);
    e.backup = FromJournal(folder, fields[i + 2]);
    e.remove = fields[i + 3] == "r";
    e.existed = e.remove || fields[i + 3] == "1";
    if (!ReadNumber(fields[i + 4], e.oldDev) || !ReadNumber(fields[i + 5], e.oldIno) ||
        !ReadNumber(fields[i + 6], e.newDev) || !ReadNumber(fields[i + 7], e.newIno)) {
      return std::nullopt;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

void WriteJournal(const std::string& folder, const std::vector<JournalEntry>& entries) {
  const std::string path = JournalPath(folder);
  const std::string text = JournalText(folder, entries);
  Descriptor fd = OpenDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
  if (!fd.valid()) {
    throw FileError(path, TrFormat("could not be written in its folder ({1})", {ErrnoText(errno)}));
  }
  if (const int error = WriteWhole(fd.get(), text)) {
    fd.Close();
    ::unlink(path.c_str());
    throw FileError(path, TrFormat("could not be written ({1})", {ErrnoText(error)}));
  }
  if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    throw FileError(path, TrFormat("could not be written to disk ({1})", {ErrnoText(error)}));
  }
}

std::optional<std::string> ReadJournal(const std::string& folder) {
  const std::string path = JournalPath(folder);
  const Descriptor fd = OpenDescriptor(path, O_RDONLY | O_NOFOLLOW);
  if (!fd.valid()) {
    if (errno == ENOENT) return std::nullopt;
    throw FileError(path, TrFormat("could not be opened ({1})", {ErrnoText(errno)}));
  }
  WholeRead read = ReadWhole(fd.get(), SIZE_MAX);
  if (read.error != 0) {
    throw FileError(path, TrFormat("could not be read ({1})", {ErrnoText(read.error)}));
  }
  return std::move(read.bytes);
}

std::optional<std::pair<std::string, int>> SyncFoldersOf(const std::vector<JournalEntry>& entries,
                                                         const std::string& lockFolder) {
  std::set<std::string> folders;
  for (const JournalEntry& e : entries) folders.insert(FolderOf(e.target));
  folders.insert(lockFolder);
  for (const std::string& folder : folders) {
    if (const int error = SyncFolder(folder)) return std::make_pair(folder, error);
  }
  return std::nullopt;
}

void RemoveLeftNames(const std::vector<JournalEntry>& entries) {
  for (const JournalEntry& e : entries) {
    ::unlink(e.temporary.c_str());
    ::unlink(e.backup.c_str());
  }
}

}  // namespace fof2
