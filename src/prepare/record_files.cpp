// Record files written folder by folder in parallel: the file system serialises the creation of
// names within one folder, not across folders.
#include "prepare/record_files.h"

#include <dirent.h>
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

#include "data/file_error.h"
#include "prepare/file_replacement.h"
#include "text/messages.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

// Written relative to the open folder: no path is looked up again for each of the thousands.
void WriteOne(int folder, const RecordFile& file) {
  const std::array<std::byte, DailyRecordFileSize> bytes = ImportedRecordBytes(file.record);
  const std::string name = fs::path(file.path).filename().string();
  const std::string temporary = fs::path(TemporaryPathFor(name)).filename().string();
  const auto fail = [&](const char* what, int error) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return FileError(file.path, std::string(Tr(what)) + " (" + Reason(error) + ")");
  };
  const int fd = ::openat(folder, temporary.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw FileError(file.path, TrFormat("could not be written ({1})", {Reason(errno)}));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      throw fail("could not be written", error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) throw fail("could not be written", errno);
  if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    throw fail("could not be put in place", errno);
  }
}

void WriteFolder(const std::string& folder, const std::vector<const RecordFile*>& files,
                 const std::atomic<bool>& failed) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(folder, TrFormat("could not be opened ({1})", {Reason(errno)}));
  try {
    for (const RecordFile* file : files) {
      if (failed) break;
      WriteOne(fd, *file);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

// The folder and the name of a path, split at its last '/' as fs::path's parent_path() and
// filename() do for the archive's paths, without building a path object for each of thousands.
std::pair<std::string_view, std::string_view> FolderAndName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

// The names in a folder (links and folders too); empty for a folder that does not exist, none
// when it cannot be listed (then each name is looked up).
std::optional<std::unordered_set<std::string>> NamesIn(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return std::unordered_set<std::string>{};
    return std::nullopt;
  }
  std::unordered_set<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) names.insert(entry->d_name);
  const bool complete = errno == 0;
  ::closedir(dir);
  if (!complete) return std::nullopt;
  return names;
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
      entry = listed.emplace(std::string(folder), NamesIn(std::string(folder))).first;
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
