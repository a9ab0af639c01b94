// Replacing files all together: every content is written and synced as an unnamed temporary file
// (O_TMPFILE) first, and all are named and renamed only then, so that a run killed while writing
// leaves nothing behind, and one killed in the last microseconds at most a temporary that the next
// run removes.
#include "prepare/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "data/file_error.h"

namespace fof2 {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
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
  Descriptor unnamed;  // the content written but not yet named, when the file system allows it
};

// Writes and syncs the content as an unnamed file in the target's folder; false when the file
// system has no unnamed files (the caller then writes the named temporary directly).
bool WriteUnnamed(Staged& staged, const std::string& text, std::optional<mode_t> mode) {
#ifdef O_TMPFILE
  Descriptor fd(::open(FolderOf(staged.target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    throw FileError(staged.shownPath, "could not be written in its folder (" + Reason(errno) + ")");
  }
  WriteWhole(fd.get(), text, mode, staged.shownPath);
  staged.unnamed = std::move(fd);
  return true;
#else
  (void)staged;
  (void)text;
  (void)mode;
  return false;
#endif
}

// Gives an unnamed content its temporary name.
void NameUnnamed(Staged& staged) {
  if (!staged.unnamed.valid()) return;
  const std::string self = "/proc/self/fd/" + std::to_string(staged.unnamed.get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, staged.temporary.c_str(), AT_SYMLINK_FOLLOW) !=
      0) {
    throw FileError(staged.shownPath, "could not be written in its folder (" + Reason(errno) + ")");
  }
  staged.unnamed = Descriptor();
}

void WriteNamed(const Staged& staged, const std::string& text, std::optional<mode_t> mode) {
  Descriptor fd(::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    throw FileError(staged.shownPath, "could not be written in its folder (" + Reason(errno) + ")");
  }
  WriteWhole(fd.get(), text, mode, staged.shownPath);
}

void RemoveTemporaries(std::span<const Staged> staged) {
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

void ReplaceFiles(std::span<const NewFileContent> allFiles, Staging staging) {
  std::vector<NewFileContent> files;
  std::vector<std::string> removals;
  for (const NewFileContent& file : allFiles) {
    if (file.remove) {
      removals.push_back(file.path);
    } else {
      files.push_back(file);
    }
  }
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
    for (const std::string& path : removals) ExistingMode(path, path);
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string target = ResolveTarget(files[i].path);
      staged.push_back(Staged{target, TemporaryPathFor(target), files[i].path, Descriptor()});
      // Listed before writing: a half-written named temporary is removed too.
      if (staging == Staging::NamedOnly || !WriteUnnamed(staged.back(), files[i].text, modes[i])) {
        WriteNamed(staged.back(), files[i].text, modes[i]);
      }
    }
    for (Staged& next : staged) NameUnnamed(next);
    // A link in a removed file's place is removed itself, not the file it points to.
    for (const std::string& path : removals) {
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw FileError(path, "could not be removed (" + Reason(errno) + ")");
      }
    }
  } catch (...) {
    RemoveTemporaries(staged);
    throw;
  }

  std::set<std::string> folders;
  for (const std::string& path : removals) folders.insert(FolderOf(path));
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (::rename(staged[i].temporary.c_str(), staged[i].target.c_str()) != 0) {
      const int error = errno;
      RemoveTemporaries(std::span(staged).subspan(i));
      throw FileError(staged[i].shownPath, "could not be replaced (" + Reason(error) + ")");
    }
    folders.insert(FolderOf(staged[i].target));
  }
  for (const std::string& folder : folders) SyncFolder(folder);
}

}  // namespace fof2
