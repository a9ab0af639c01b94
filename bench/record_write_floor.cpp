// The file system floor of writing an imported archive: the record files of 1948 to 2023 (27,759
// of 2512 zero bytes), each written under a temporary name and renamed, folder by folder on as
// many threads as import-ionosonde uses, with nothing else done; with --sync, then one syncfs of
// the file system, as the import syncs before it reports its records written; with --write-back
// also a thread syncing the file system while the files are written, as the import does. Usage:
// fof2_record_write_floor ROOT [THREADS] [--sync] [--write-back]  (ROOT must not exist; default
// 14 threads)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "data/ionosonde/utc_time.h"

namespace {

bool WriteYear(const std::string& root, int year) {
  const std::string folder = root + "/" + std::to_string(year);
  if (::mkdir(folder.c_str(), 0777) != 0) return false;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  static const char zeros[2512] = {};
  bool ok = true;
  const std::int64_t first = fof2::DaysFromCivil({year, 1, 1});
  const std::int64_t last = fof2::DaysFromCivil({year + 1, 1, 1});
  for (std::int64_t day = first; day < last && ok; ++day) {
    const fof2::CivilDate date = fof2::CivilFromDays(day);
    char name[32], temporary[48];
    std::snprintf(name, sizeof name, "%d%02d%02d.dbi", date.year, date.month, date.day);
    std::snprintf(temporary, sizeof temporary, ".%s.partial", name);
    const int fd = ::openat(dir, temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ok = fd >= 0 && ::write(fd, zeros, sizeof zeros) == static_cast<ssize_t>(sizeof zeros);
    ok = fd >= 0 && ::close(fd) == 0 && ok;
    ok = ok && ::renameat(dir, temporary, dir, name) == 0;
  }
  ::close(dir);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fof2_record_write_floor ROOT [THREADS] [--sync]\n");
    return 2;
  }
  const std::string root = argv[1];
  int threads = 14;
  bool sync = false;
  bool writeBack = false;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--sync") {
      sync = true;
    } else if (std::string(argv[i]) == "--write-back") {
      writeBack = true;
    } else {
      threads = std::atoi(argv[i]);
    }
  }
  if (::mkdir(root.c_str(), 0777) != 0) {
    std::perror(root.c_str());
    return 1;
  }
  std::atomic<int> next{1948};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (int year; !failed && (year = next++) <= 2023;) {
      if (!WriteYear(root, year)) failed = true;
    }
  };
  std::atomic<bool> writing{true};
  std::thread flusher;
  if (writeBack) {
    flusher = std::thread([&] {
      const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      while (writing) {
        ::syncfs(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ::close(fd);
    });
  }
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  writing = false;
  if (flusher.joinable()) flusher.join();
  if (failed) {
    std::perror(root.c_str());
    return 1;
  }
  if (sync) {
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      std::perror(root.c_str());
      return 1;
    }
    ::close(fd);
  }
  return 0;
}
