// Shared pieces of the bad-input and fault tests: a snapshot of every byte in a folder, the
// sample's files, and runs of the program itself.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/archive_fixtures.h"
#include "support/files.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fof2::test {

namespace fs = std::filesystem;

// The sanitizers' runtimes need descriptors and a thread of their own, so under them these limits
// would test the runtimes; the Release builds run the cases. UBSan checks the first virtual call
// of each type by writing the head of its vtable into a pipe: with one descriptor free the rebuild
// has enough, the check's pipe fails and it reports a live sink as "not an object of type" and ends
// the run at once, its temporaries left for the next lock. The leak check at exit starts a thread.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderSanitizers = true;
#else
constexpr bool UnderSanitizers = false;
#endif
#else
constexpr bool UnderSanitizers = false;
#endif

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
