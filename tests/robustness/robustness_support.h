// Shared pieces of the bad-input and fault tests: scratch folders, small daily archives, a
// snapshot of every byte in a folder, and runs of the program itself.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/archive_paths.h"
#include "data/calendar.h"

extern char** environ;

#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace fof2::test {

namespace fs = std::filesystem;

// Writes `content` to `path`, creating the folders on the way.
inline void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry below a folder, hidden ones included, with the bytes of each regular file (a folder
// maps to "<dir>"): two equal snapshots mean nothing was added, removed or changed.
using Snapshot = std::map<std::string, std::string>;
inline Snapshot TakeSnapshot(const fs::path& folder) {
  Snapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // Only regular files are read: a FIFO among the fixtures would wait for a writer.
    snapshot[name] = entry.is_directory()      ? std::string("<dir>")
                     : entry.is_regular_file() ? ReadFile(entry.path())
                                               : std::string("<special>");
  }
  return snapshot;
}

// Names of the snapshot that differ from `before`, for a readable failure message.
inline std::string Differences(const Snapshot& before, const Snapshot& after) {
  std::string text;
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end())
      text += " removed:" + name;
    else if (it->second != bytes)
      text += " changed:" + name;
  }
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) text += " added:" + name;
  }
  return text;
}

inline std::string SourcePath(const std::string& relative) {
  return std::string(FOF2_SOURCE_DIR) + "/" + relative;
}

// The shipped sample's twelve monthly median files and both tables, copied into `folder`.
inline void CopySampleFiles(const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(SourcePath("sample"))) {
    if (entry.path().extension() == ".dat") {
      fs::copy_file(entry.path(), folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

// One row of the GFZ list for a day: 28 numbers, the 26th the F10.7.
inline std::string IndexRow(int year, int month, int day, double f107) {
  char row[256];
  std::snprintf(row, sizeof row,
                "%04d %02d %02d 5510 5510.5 1556 12  2.667  3.000  3.333  1.333  2.000  0.667  "
                "1.667  1.333   12   15   18    5    7    3    6    5     9  91 %8.1f %8.1f 2\n",
                year, month, day, f107, f107);
  return row;
}

// The index file text of a year with each day's F10.7 from `flux`.
inline std::string IndexText(int year, const std::function<double(int month, int day)>& flux) {
  std::string text;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
      text += IndexRow(year, month, day, flux(month, day));
    }
  }
  return text;
}

// Archive roots below a folder: f/ for the record files, d/ for the index and station files.
inline ArchiveRoots RootsIn(const fs::path& folder) {
  return {(folder / "f").string(), (folder / "d").string()};
}

// The result of one run of the program.
struct ProgramRun {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // the exit status, or the signal
  std::string out;
  std::string err;
};

// The environment of a run: the tests' own, the locale pinned, then `overrides`.
inline std::vector<std::string> RunEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::map<std::string, std::string> values;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) values[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  values["LC_ALL"] = "C";
  values.erase("FOF2TREND_DRIVE_F");
  values.erase("FOF2TREND_DRIVE_D");
  for (const auto& [name, value] : overrides) values[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : values) entries.push_back(name + "=" + value);
  return entries;
}

// Starts the program with `args`; its standard output and error go to files in `outputs`. A
// `wrapper` (such as prlimit or setpriv with their options) starts the program in its place.
inline pid_t StartProgram(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env,
                          const fs::path& outputs, const std::vector<std::string>& wrapper = {}) {
  std::vector<std::string> argStrings = wrapper;
  argStrings.push_back(FOF2TREND_PROGRAM);
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = RunEnvironment(env);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string outPath = (outputs / "stdout").string();
  const std::string errPath = (outputs / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error(std::string("cannot start ") + argv[0]);
  return pid;
}

inline ProgramRun WaitProgram(pid_t pid, const fs::path& outputs) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  ProgramRun run;
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  run.out = ReadFile(outputs / "stdout");
  run.err = ReadFile(outputs / "stderr");
  return run;
}

// Runs the program to its end; the output files live in a scratch folder of their own.
inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string, std::string>>& env = {},
                             const std::vector<std::string>& wrapper = {}) {
  const TempDir outputs("fof2-run");
  return WaitProgram(StartProgram(args, env, outputs.path(), wrapper), outputs.path());
}

// The user "nobody", for the cases that permissions decide: root passes every permission check.
struct OrdinaryUser {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<std::string> wrapper;  // runs the program as that user; empty when already one
};

// An ordinary user to run the program as: the test's own when it is not root, otherwise nobody
// through setpriv or runuser. std::nullopt, with the reason in `why`, when root cannot drop to it.
inline std::optional<OrdinaryUser> FindOrdinaryUser(std::string& why) {
  if (::geteuid() != 0) return OrdinaryUser{::geteuid(), ::getegid(), {}};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) {
    why = "there is no user nobody to run the program as";
    return std::nullopt;
  }
  const std::vector<std::vector<std::string>> ways = {
      {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
       "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"},
      {"/usr/sbin/runuser", "-u", "nobody", "--"},
  };
  for (const std::vector<std::string>& way : ways) {
    if (::access(way[0].c_str(), X_OK) != 0) continue;
    const ProgramRun probe = RunProgram({"--help"}, {}, way);
    if (probe.exited && probe.status == 0) {
      return OrdinaryUser{nobody->pw_uid, nobody->pw_gid, way};
    }
  }
  why = "neither setpriv nor runuser can run the program as nobody here";
  return std::nullopt;
}

// Hands every entry below `folder`, and `folder` itself, to `user`.
inline void HandOver(const fs::path& folder, const OrdinaryUser& user) {
  if (::lchown(folder.c_str(), user.uid, user.gid) != 0) throw std::runtime_error("lchown");
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0) {
      throw std::runtime_error("lchown " + entry.path().string());
    }
  }
}

}  // namespace fof2::test
