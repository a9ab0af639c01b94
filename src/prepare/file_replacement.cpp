// Replacing files all together: unnamed temporary files (O_TMPFILE) named only just before the
// renames, so that even a killed run leaves at most a temporary that the next run removes.
#include "prepare/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "data/file_error.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The file a path stands for: a symbolic link is followed, so that the file it points to is the
// one replaced and the link stays.
std::string ResolveTarget(const std::string& path) {
  std::error_code error;
  if (fs::is_symlink(path, error)) {
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (!error) return resolved.string();
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// A target that exists must be a regular file; its permissions go to the new content.
std::optional<mode_t> ExistingMode(const std::string& target, const std::string& shownPath) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw FileError(shownPath, "could not be examined (" + Reason(errno) + ")");
  }
  if (!S_ISREG(status.st_mode)) throw FileError(shownPath, "is not a regular file");
  return status.st_mode & 07777;
}

void WriteWhole(int fd, const std::string& text, std::optional<mode_t> mode,
                const std::string& shownPath) {
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(shownPath, "could not be written (" + Reason(errno) + ")");
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  if (mode && ::fchmod(fd, *mode) != 0) {
    throw FileError(shownPath, "could not be given its permissions (" + Reason(errno) + ")");
  }
  if (::fsync(fd) != 0) {
    throw FileError(shownPath, "could not be written to disk (" + Reason(errno) + ")");
  }
}

// One content on its way: written to `temporary`, renamed over `target` at the end.
struct Staged {
  std::string target;
  std::string temporary;
  std::string shownPath;
};

// Writes the content unnamed and gives it its temporary name once it is whole; false when the file
// system has no unnamed files (the caller then writes the named temporary directly).
bool StageUnnamed(const Staged& staged, const std::string& text, std::optional<mode_t> mode) {
#ifdef O_TMPFILE
  Descriptor fd(::open(FolderOf(staged.target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    throw FileError(staged.shownPath, "could not be written in its folder (" + Reason(errno) + ")");
  }
  WriteWhole(fd.get(), text, mode, staged.shownPath);
  const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, staged.temporary.c_str(), AT_SYMLINK_FOLLOW) ==
         0;
#else
  (void)staged;
  (void)text;
  (void)mode;
  return false;
#endif
}

void StageNamed(const Staged& staged, const std::string& text, std::optional<mode_t> mode) {
  Descriptor fd(::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    throw FileError(staged.shownPath, "could not be written in its folder (" + Reason(errno) + ")");
  }
  WriteWhole(fd.get(), text, mode, staged.shownPath);
}

void RemoveTemporaries(const std::vector<Staged>& staged) {
  for (const Staged& s : staged) ::unlink(s.temporary.c_str());
}

void SyncFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The renames are done; a folder that cannot be synced only loses the guarantee of a power cut.
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
  const fs::path target(path);
  std::string name = ".";
  name += target.filename().string();
  name += ".partial";
  return (target.parent_path() / name).string();
}

std::string PathInDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == ".") return name;
  return (fs::path(directory) / name).string();
}

void ReplaceFiles(std::span<const NewFileContent> files) {
  std::vector<Staged> staged;
  staged.reserve(files.size());
  try {
    std::vector<std::optional<mode_t>> modes;
    // Every target is examined before anything is written, so a refusal writes nothing.
    for (const NewFileContent& file : files) {
      const std::string target = ResolveTarget(file.path);
      modes.push_back(ExistingMode(target, file.path));
      ::unlink(TemporaryPathFor(target).c_str());  // left by a run that was killed
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string target = ResolveTarget(files[i].path);
      Staged next{target, TemporaryPathFor(target), files[i].path};
      if (StageUnnamed(next, files[i].text, modes[i])) {
        staged.push_back(std::move(next));
      } else {
        staged.push_back(next);  // listed first: a half-written named temporary is removed too
        StageNamed(next, files[i].text, modes[i]);
      }
    }
  } catch (...) {
    RemoveTemporaries(staged);
    throw;
  }

  std::set<std::string> folders;
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (::rename(staged[i].temporary.c_str(), staged[i].target.c_str()) != 0) {
      const int error = errno;
      RemoveTemporaries(
          std::vector<Staged>(staged.begin() + static_cast<std::ptrdiff_t>(i), staged.end()));
      throw FileError(staged[i].shownPath, "could not be replaced (" + Reason(error) + ")");
    }
    folders.insert(FolderOf(staged[i].target));
  }
  for (const std::string& folder : folders) SyncFolder(folder);
}

}  // namespace fof2
