// Record files written folder by folder in parallel: the file system serialises the creation of
// names within one folder, not across folders.
#include "prepare/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "storage/errno_text.h"
#include "storage/file_error.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_names.h"
#include "storage/whole_write.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

// Written relative to the open folder: no path is looked up again for each of the thousands.
void WriteOne(const Descriptor& folder, const RecordFile& file) {
  const std::array<std::byte, DailyRecordFileSize> bytes = ImportedRecordBytes(file.record);
  const std::string name = fs::path(file.path).filename().string();
  const std::string temporary = fs::path(TemporaryPathFor(name)).filename().string();
  const auto fail = [&](const char* what, int error) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return FileError(file.path, std::string(Tr(what)) + " (" + ErrnoText(error) + ")");
  };
  Descriptor fd =
      OpenDescriptorAt(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
  if (!fd.valid()) {
    throw FileError(file.path, TrFormat("could not be written ({1})", {ErrnoText(errno)}));
  }
  if (const int error = WriteWhole(fd.get(), bytes)) {
    fd.Close();
    throw fail("could not be written", error);
  }
  if (const int error = fd.Close()) throw fail("could not be written", error);
  if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
    throw fail("could not be put in place", errno);
  }
}

void WriteFolder(const std::string& folder, const std::vector<const RecordFile*>& files,
                 const std::atomic<bool>& failed) {
  const Descriptor fd = OpenFolderDescriptor(folder);
  if (!fd.valid()) {
    throw FileError(folder, TrFormat("could not be opened ({1})", {ErrnoText(errno)}));
  }
  for (const RecordFile* file : files) {
    if (failed) break;
    WriteOne(fd, *file);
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

void WriteRecordFiles(std::span<const RecordFile> files, unsigned workers) {
  std::map<std::string, std::vector<const RecordFile*>, std::less<>> byFolder;
  for (const RecordFile& file : files) {
    const std::string_view folder = FolderAndName(file.path).first;
    auto entry = byFolder.find(folder);
    if (entry == byFolder.end())
      entry = byFolder.emplace(std::string(folder), std::vector<const RecordFile*>{}).first;
    entry->second.push_back(&file);
  }
  std::vector<std::pair<const std::string*, const std::vector<const RecordFile*>*>> folders;
  for (const auto& [folder, inFolder] : byFolder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw FileError(folder, TrFormat("could not be created ({1})", {error.message()}));
    folders.emplace_back(&folder, &inFolder);
  }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  std::exception_ptr firstError;
  const auto work = [&] {
    for (std::size_t i; !failed && (i = next++) < folders.size();) {
      try {
        WriteFolder(*folders[i].first, *folders[i].second, failed);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!firstError) firstError = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = std::max(1u, std::min<unsigned>(workers, folders.size()));
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace fof2
