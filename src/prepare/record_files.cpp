// Record files written folder by folder in parallel: the file system serialises the creation of
// names within one folder, not across folders.
#include "prepare/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "storage/descriptor.h"
#include "storage/early_write_back.h"
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/folder_entries.h"
#include "storage/folder_names.h"
#include "storage/free_descriptors.h"
#include "storage/run_names.h"
#include "storage/whole_write.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

// A year folder of the import: its files, and what this run created in it (taken back when the
// import fails).
struct YearFolder {
  std::string path;  // for the messages
  std::string name;  // in the record folder
  std::vector<const RecordFile*> files;
  bool created = false;
  std::vector<std::string> createdNames;  // records that were not there before
};

// Written relative to the open folder: no path is looked up again for each of the thousands. The
// temporary is of this run alone and made new (O_EXCL|O_NOFOLLOW): nothing planted at a name
// (a FIFO, a link) is ever opened.
void WriteOne(const Descriptor& folder, const RecordFile& file, const std::string& run,
              YearFolder& year) {
  const std::array<std::byte, DailyRecordFileSize> bytes = ImportedRecordBytes(file.record);
  const std::string name = fs::path(file.path).filename().string();
  const std::string temporary = "." + name + "." + run + ".new";
  const auto fail = [&](const char* what, int error) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return FileError(file.path, std::string(Tr(what)) + " (" + ErrnoText(error) + ")");
  };
  Descriptor fd =
      OpenDescriptorAt(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (!fd.valid()) {
    throw FileError(file.path, TrFormat("could not be written ({1})", {ErrnoText(errno)}));
  }
  if (const int error = WriteWhole(fd.get(), bytes)) {
    fd.Close();
    throw fail("could not be written", error);
  }
  // Not synced one by one: the file system is synced once, when all are written (a write-back
  // started for each file cost more than it overlapped).
  if (const int error = fd.Close()) throw fail("could not be written", error);
  // A new name is told from a replaced one, so that a failed import takes back only its own.
  int error = RenameAt(folder, temporary, name, RENAME_NOREPLACE);
  if (error == 0) {
    year.createdNames.push_back(name);
    return;
  }
  if (error == EEXIST || error == EINVAL || error == ENOSYS)
    error = RenameAt(folder, temporary, name, 0);
  if (error != 0) throw fail("could not be put in place", error);
}

// Opens a year folder without following a link: another user's link in its place would lead the
// records elsewhere.
Descriptor OpenYearFolder(const Descriptor& records, const YearFolder& year) {
  Descriptor fd = OpenDescriptorAt(records, year.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd.valid()) return fd;
  const int error = errno;
  if (error == ELOOP || error == ENOTDIR) {
    if (const std::optional<std::string> pointee = LinkTarget(records, year.name)) {
      throw FileError(year.path, TrFormat("is a symbolic link to {1}; an import does not write "
                                          "through a link",
                                          {*pointee}));
    }
    throw FileError(year.path, std::string(Tr("is not a folder")));
  }
  throw FileError(year.path, TrFormat("could not be opened ({1})", {ErrnoText(error)}));
}

// The temporaries that killed imports left in a year folder: ".NAME.RUN.new", ".NAME.partial".
void RemoveLeftoversIn(const Descriptor& folder, const YearFolder& year) {
  const std::optional<std::unordered_set<std::string>> names = FolderNames(year.path);
  if (!names) return;
  for (const std::string& entry : *names) {
    if (!entry.starts_with('.')) continue;
    const std::size_t end = entry.find(".dbi.");
    if (end == std::string::npos) continue;
    if (IsLeftoverOf(entry, entry.substr(1, end + 3))) ::unlinkat(folder.get(), entry.c_str(), 0);
  }
}

void WriteFolder(const Descriptor& records, YearFolder& year, const std::string& run,
                 const std::atomic<bool>& failed) {
  const Descriptor fd = OpenYearFolder(records, year);
  RemoveLeftoversIn(fd, year);
  for (const RecordFile* file : year.files) {
    if (failed) break;
    WriteOne(fd, *file, run, year);
  }
}

// What a failed import created: its new records, then its folders while empty.
void TakeBack(const Descriptor& records, std::vector<YearFolder>& years) {
  for (YearFolder& year : years) {
    const Descriptor fd =
        OpenDescriptorAt(records, year.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd.valid()) {
      for (const std::string& name : year.createdNames) ::unlinkat(fd.get(), name.c_str(), 0);
    }
    if (year.created) ::unlinkat(records.get(), year.name.c_str(), AT_REMOVEDIR);
  }
}

// The folder and the name of a path, split at its last '/' as fs::path's parent_path() and
// filename() do for the archive's paths, without building a path object for each of thousands.
std::pair<std::string_view, std::string_view> FolderAndName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

}  // namespace

std::array<std::byte, DailyRecordFileSize> ImportedRecordBytes(const DailyRecord& record) {
  std::array<std::byte, DailyRecordFileSize> bytes{};
  EncodeDailyRecord(record, bytes);
  return bytes;
}

void RefuseExisting(std::span<const RecordFile> files) {
  // Each folder is listed once: tens of thousands of lookups of absent names took longer than
  // writing the files.
  std::map<std::string, std::optional<std::unordered_set<std::string>>, std::less<>> listed;
  for (const RecordFile& file : files) {
    const auto [folder, name] = FolderAndName(file.path);
    auto entry = listed.find(folder);
    if (entry == listed.end()) {
      entry = listed.emplace(std::string(folder), FolderNames(std::string(folder))).first;
    }
    bool exists = false;
    if (entry->second) {
      exists = entry->second->contains(std::string(name));
    } else {
      std::error_code error;
      exists = fs::exists(fs::symlink_status(file.path, error));
    }
    if (exists) {
      throw FileError(
          file.path,
          std::string(Tr("already exists; an import replaces records only with --force")));
    }
  }
}

void WriteRecordFiles(const std::string& recordFolder, std::span<const RecordFile> files,
                      unsigned workers, const std::function<void()>& onDisk) {
  std::vector<YearFolder> years;
  std::map<std::string, std::size_t, std::less<>> byFolder;
  for (const RecordFile& file : files) {
    const std::string_view folder = FolderAndName(file.path).first;
    auto entry = byFolder.find(folder);
    if (entry == byFolder.end()) {
      entry = byFolder.emplace(std::string(folder), years.size()).first;
      YearFolder& year = years.emplace_back();
      year.path = std::string(folder);
      year.name = std::string(FolderAndName(folder).second);
    }
    years[entry->second].files.push_back(&file);
  }
  const Descriptor records = OpenFolderDescriptor(recordFolder);
  if (!records.valid()) {
    throw FileError(recordFolder, TrFormat("could not be opened ({1})", {ErrnoText(errno)}));
  }
  const std::string run = RunId();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  std::exception_ptr firstError;
  const auto work = [&] {
    for (std::size_t i; !failed && (i = next++) < years.size();) {
      try {
        WriteFolder(records, years[i], run, failed);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!firstError) firstError = std::current_exception();
        failed = true;
      }
    }
  };
  try {
    for (YearFolder& year : years) {
      if (::mkdirat(records.get(), year.name.c_str(), 0777) == 0) {
        year.created = true;
      } else if (errno != EEXIST) {
        throw FileError(year.path, TrFormat("could not be created ({1})", {ErrnoText(errno)}));
      }
    }
    // The disk writes the first records while the last are made: the sync below then waits for
    // a short tail, not for all of them. Its descriptor is taken before the writers count theirs.
    std::optional<EarlyWriteBack> writeBack;
    if (!years.empty()) writeBack.emplace(records);
    // Each writer holds its year folder and one file; as many as the free descriptors carry.
    const unsigned count =
        std::max(1u, std::min({workers, static_cast<unsigned>(years.size()),
                               BoundedWorkerCount(workers, FreeDescriptorCount())}));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) {
      try {
        threads.emplace_back(work);
      } catch (const std::system_error&) {
        break;
      }
    }
    work();
    for (std::thread& t : threads) t.join();
    writeBack.reset();
    if (firstError) std::rethrow_exception(firstError);
    // Reported written only once on the disk: the records, their names and the new folders.
    if (::syncfs(records.get()) != 0) {
      throw FileError(recordFolder,
                      TrFormat("could not be written to disk ({1})", {ErrnoText(errno)}));
    }
    if (onDisk) onDisk();
  } catch (...) {
    TakeBack(records, years);
    throw;
  }
}

}  // namespace fof2
