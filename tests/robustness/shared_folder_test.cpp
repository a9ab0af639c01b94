// Rebuilds on a folder shared by several users and runs: rebuilds at the same time, links and
// files of other users and groups among the targets, a rename refused part-way, a run killed while
// it renames, and a log that cannot be written. The files are always one run's whole set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "data/median_file.h"
#include "robustness_support.h"
#include "storage/file_set_replacement.h"
#include "storage/folder_lock.h"

namespace fof2::test {
namespace {

constexpr const char* Regression = "build-regression";
constexpr const char* Medians = "build-medians";

// An archive of `years` years from 1960 with a record every day; `shift` makes its medians its own.
ArchiveRoots WriteArchive(const fs::path& folder, int years, int shift) {
  const ArchiveRoots roots = RootsIn(folder);
  for (int year = 1960; year < 1960 + years; ++year) {
    WriteFile(IndexFilePath(roots, year), IndexText(year, [&](int month, int) {
                return 80.0 + 10 * shift + month + 7 * (year - 1960);
              }));
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const auto kHz = static_cast<std::int16_t>(4000 + 300 * shift + 50 * month + day +
                                                   90 * (year - 1960) * (year - 1958));
        WriteFile(DailyRecordPath(roots, year, month, day),
                  RecordBytes(year, month, day, {kHz, kHz, kHz, kHz, kHz}));
      }
    }
  }
  return roots;
}

std::vector<std::pair<std::string, std::string>> Environment(const ArchiveRoots& roots) {
  return {{"FOF2TREND_DRIVE_F", roots.driveF}, {"FOF2TREND_DRIVE_D", roots.driveD}};
}

// The files a rebuild replaces or reads, by name.
Snapshot DataFiles(const fs::path& folder) {
  Snapshot files;
  for (int month = 1; month <= 12; ++month) {
    const fs::path path = folder / MedianFileName(month);
    files[MedianFileName(month)] = fs::is_symlink(path) ? "<link>" : ReadFile(path);
  }
  files["ABCf2.dat"] =
      fs::is_symlink(folder / "ABCf2.dat") ? "<link>" : ReadFile(folder / "ABCf2.dat");
  return files;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Three rebuilds from three archives, and a regression, started at once, again and again: each
// either runs to its end or fails at once with the lock's message, the twelve files are the whole
// set of one run that succeeded, the table fits one whole set, and no run leaves anything behind.
TEST(SharedFolder, RebuildsAtTheSameTimeLeaveOneRunsWholeSet) {
  const TempDir root;
  std::vector<ArchiveRoots> archives;
  std::vector<Snapshot> sets;    // the twelve files of each archive
  std::set<std::string> tables;  // ABCf2.dat fitted to the old set or any archive's set
  {
    const fs::path reference = root.path() / "reference";
    CopySampleFiles(reference);
    ASSERT_EQ(RunProgram({"-C", reference.string(), Regression}).status, 0);
    tables.insert(ReadFile(reference / "ABCf2.dat"));
  }
  for (int shift = 0; shift < 3; ++shift) {
    archives.push_back(WriteArchive(root.path() / ("archive" + std::to_string(shift)), 6, shift));
    const fs::path reference = root.path() / ("reference" + std::to_string(shift));
    CopySampleFiles(reference);
    ASSERT_EQ(RunProgram({"-C", reference.string(), Medians}, Environment(archives.back())).status,
              0);
    ASSERT_EQ(RunProgram({"-C", reference.string(), Regression}).status, 0);
    Snapshot set = DataFiles(reference);
    tables.insert(set["ABCf2.dat"]);
    set.erase("ABCf2.dat");
    sets.push_back(set);
  }
  ASSERT_EQ(tables.size(), 4u);

  const fs::path work = root.path() / "work";
  CopySampleFiles(work);
  // The table's sources file from the start, so that every round leaves the same names.
  ASSERT_EQ(RunProgram({"-C", work.string(), Regression}).status, 0);
  const std::set<std::string> names = Names(work);
  // The set the rounds begin with: while no rebuild has won the lock, the sample's.
  Snapshot sample = DataFiles(work);
  sample.erase("ABCf2.dat");
  sets.push_back(sample);
  const std::string busy = "another rebuild is running in " + work.string();
  int refused = 0;
  int previous = 3;
  for (int round = 0; round < 12; ++round) {
    std::vector<TempDir> outputs(4);
    std::vector<pid_t> runs;
    for (int r = 0; r < 4; ++r) {
      const bool regression = r == 3;
      runs.push_back(StartProgram({"-C", work.string(), regression ? Regression : Medians},
                                  regression ? Environment(archives[0]) : Environment(archives[r]),
                                  outputs[r].path()));
    }
    std::set<int> succeeded;
    for (int r = 0; r < 4; ++r) {
      const ProgramRun run = WaitProgram(runs[r], outputs[r].path());
      ASSERT_TRUE(run.exited);
      if (run.status == 0 && r < 3) succeeded.insert(r);
      if (run.status != 0) {
        ++refused;
        // Refused at the start: before any log line, with the lock's message alone.
        EXPECT_EQ(run.err, "fof2trend: " + busy + "\n") << "round " << round << " run " << r;
        EXPECT_EQ(run.out, "") << "round " << round << " run " << r;
      }
    }
    Snapshot now = DataFiles(work);
    EXPECT_TRUE(tables.contains(now["ABCf2.dat"])) << "round " << round << ": a table of a mix";
    now.erase("ABCf2.dat");
    int matching = -1;
    for (int r = 0; r < 4; ++r) {
      if (now == sets[r]) matching = r;
    }
    ASSERT_GE(matching, 0) << "round " << round << ": the twelve files are no run's whole set";
    // The set in place is that of a run of this round that succeeded, or, when none did, the set
    // the round began with: a run that failed wrote nothing.
    EXPECT_TRUE(succeeded.empty() ? matching == previous : succeeded.contains(matching))
        << "round " << round;
    previous = matching;
    EXPECT_EQ(Names(work), names) << "round " << round;
  }
  EXPECT_GT(refused, 0) << "the runs never met: nothing was tested";
}

// A journalled replacement of the twelve files killed after `renamed` renames, as a power cut or
// a kill would leave it.
void KillReplacementAfter(const fs::path& work, std::size_t renamed) {
  struct KilledAt final : ReplacementHooks {
    std::size_t at;
    explicit KilledAt(std::size_t renamed) : at(renamed) {}
    int BeforeRename(std::size_t index, const std::string&) const override {
      if (index == at) ::raise(SIGKILL);
      return 0;
    }
  };
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<NewFileContent> files;
    for (int month = 1; month <= 12; ++month) {
      files.push_back({(work / MedianFileName(month)).string(), "1960 100.0  5.0\n"});
    }
    try {
      const FolderLock lock(work.string());
      ReplaceFiles(lock, files, {}, KilledAt(renamed));
    } catch (...) {
    }
    ::_exit(3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSIGNALED(status)) throw std::runtime_error("the replacement was not killed");
}

// The next rebuild, or a view that reads the folder, first puts the previous twelve back, says so
// before anything else, and then works on them: the regression fits the old set and the views
// draw it, not the half-replaced one.
TEST(SharedFolder, TheNextRunPutsBackASetLeftHalfReplaced) {
  const TempDir root;
  const fs::path reference = root.path() / "reference";
  CopySampleFiles(reference);
  ASSERT_EQ(RunProgram({"-C", reference.string(), Regression}).status, 0);
  const Snapshot whole = DataFiles(reference);
  const std::vector<std::vector<std::string>> commands = {
      {Regression}, {"trend", "--month", "7", "--ops"}, {"quality", "--ops"}, {"stats"}};
  for (const std::vector<std::string>& command : commands) {
    const fs::path work = root.path() / ("work-" + command[0]);
    CopySampleFiles(work);
    KillReplacementAfter(work, 7);
    ASSERT_EQ(ReadFile(work / MedianFileName(7)), "1960 100.0  5.0\n") << "not half replaced";
    ASSERT_NE(ReadFile(work / MedianFileName(8)), "1960 100.0  5.0\n") << "not half replaced";

    std::vector<std::string> args = {"-C", work.string()};
    args.insert(args.end(), command.begin(), command.end());
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
    const std::string said =
        "fof2trend: warning: " + work.string() +
        ": a rebuild was interrupted while it replaced its files; the previous "
        "fof2_f107_01.dat, fof2_f107_02.dat, fof2_f107_03.dat, fof2_f107_04.dat, "
        "fof2_f107_05.dat, fof2_f107_06.dat, fof2_f107_07.dat were put back\n";
    EXPECT_EQ(run.err.substr(0, said.size()), said) << command[0];
    EXPECT_TRUE(DataFiles(work) == whole) << command[0] << Differences(whole, DataFiles(work));
    // The reference's regression wrote the table's sources; only a regression writes them here.
    std::set<std::string> names = Names(reference);
    if (command[0] != Regression) names.erase("ABCf2.sources");
    EXPECT_EQ(Names(work), names) << command[0];
    if (command[0] != Regression) {
      args[1] = reference.string();
      EXPECT_EQ(run.out, RunProgram(args).out) << command[0];
    }
  }
}

// What stands in the place of a target. A link is refused, live or dangling, whoever planted it,
// and naming where it points, before anything changes; a file of another owner or group is
// replaced by one of the same owner, group and permissions (root), or with a warning naming it
// where the runner may not give them.
struct TargetCase {
  std::string name;
  const char* command;
  std::string target;  // in the working folder
  bool asOrdinaryUser;
  // Makes the target; `outside` is a folder beside the working one.
  std::function<void(const fs::path& work, const fs::path& outside, const OrdinaryUser&)> make;
  int status;
  std::string shown;  // on standard error
  // Owner and group the target has afterwards (when the run succeeds); -1: the runner's, -2 the
  // ordinary user's.
  long owner = -1;
  long group = -1;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class RebuildTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RebuildTarget, HasItsDocumentedOutcome) {
  const TargetCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to other users and groups needs root";
  std::string why;
  const std::optional<OrdinaryUser> user = FindOrdinaryUser(why);
  if (!user) GTEST_SKIP() << why;

  const TempDir root;
  const fs::path work = root.path() / "work";
  const fs::path outside = root.path() / "outside";
  const ArchiveRoots roots = WriteArchive(root.path() / "archive", 1, 0);
  CopySampleFiles(work);
  WriteFile(outside / "protected.dat", "protected\n");
  if (c.asOrdinaryUser) HandOver(root.path(), *user);
  c.make(work, outside, *user);
  const Snapshot before = TakeSnapshot(root.path());

  const ProgramRun run = RunProgram({"-C", work.string(), c.command}, Environment(roots),
                                    c.asOrdinaryUser ? user->wrapper : std::vector<std::string>{});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
  const Snapshot after = TakeSnapshot(root.path());
  if (c.status != 0) {
    EXPECT_TRUE(after == before) << Differences(before, after);
    return;
  }
  struct stat status {};
  ASSERT_EQ(::lstat((work / c.target).c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  const uid_t runner = c.asOrdinaryUser ? user->uid : 0;
  const gid_t runnerGroup = c.asOrdinaryUser ? user->gid : 0;
  EXPECT_EQ(status.st_uid, c.owner == -1   ? runner
                           : c.owner == -2 ? user->uid
                                           : static_cast<uid_t>(c.owner));
  EXPECT_EQ(status.st_gid, c.group < 0 ? runnerGroup : static_cast<gid_t>(c.group));
  EXPECT_EQ(after.at("outside/protected.dat"), "protected\n");
}

// A file of `owner`:`group` with mode 0640.
void GiveTo(const fs::path& path, uid_t owner, gid_t group) {
  if (::chown(path.c_str(), owner, group) != 0 || ::chmod(path.c_str(), 0640) != 0) {
    throw std::runtime_error("chown " + path.string());
  }
}

const std::vector<TargetCase> TargetCases = {
    {"LiveLinkToAFileElsewhere", Medians, "fof2_f107_03.dat", false,
     [](const fs::path& work, const fs::path& outside, const OrdinaryUser&) {
       fs::remove(work / "fof2_f107_03.dat");
       fs::create_symlink(outside / "protected.dat", work / "fof2_f107_03.dat");
     },
     1, "fof2_f107_03.dat: is a symbolic link to /"},
    {"DanglingLink", Medians, "fof2_f107_12.dat", false,
     [](const fs::path& work, const fs::path& outside, const OrdinaryUser&) {
       fs::remove(work / "fof2_f107_12.dat");
       fs::create_symlink(outside / "new.dat", work / "fof2_f107_12.dat");
     },
     1, "/outside/new.dat; a rebuild does not write through a link"},
    {"TableLinkedToAMonthlyFile", Regression, "ABCf2.dat", false,
     [](const fs::path& work, const fs::path&, const OrdinaryUser&) {
       fs::remove(work / "ABCf2.dat");
       fs::create_symlink("fof2_f107_01.dat", work / "ABCf2.dat");
     },
     1, "ABCf2.dat: is a symbolic link to fof2_f107_01.dat;"},
    // In a folder everyone may write to, another user plants a link to root's file.
    {"LinkPlantedByAnotherUser", Medians, "fof2_f107_05.dat", false,
     [](const fs::path& work, const fs::path& outside, const OrdinaryUser& user) {
       fs::permissions(work, fs::perms(01777));
       fs::remove(work / "fof2_f107_05.dat");
       fs::create_symlink(outside / "protected.dat", work / "fof2_f107_05.dat");
       if (::lchown((work / "fof2_f107_05.dat").c_str(), user.uid, user.gid) != 0) {
         throw std::runtime_error("lchown");
       }
     },
     1, "fof2_f107_05.dat: is a symbolic link to /"},
    {"FileOfAnotherOwnerAndGroupRebuiltByRoot", Medians, "fof2_f107_02.dat", false,
     [](const fs::path& work, const fs::path&, const OrdinaryUser& user) {
       GiveTo(work / "fof2_f107_02.dat", user.uid, 4);
     },
     0, "", -2, 4},
    {"TableOfAnotherGroupRebuiltByRoot", Regression, "ABCf2.dat", false,
     [](const fs::path& work, const fs::path&, const OrdinaryUser&) {
       GiveTo(work / "ABCf2.dat", 0, 4);
     },
     0, "", 0, 4},
    // An ordinary user may not give a file away, nor to a group of which he is not a member.
    {"FileOfAnotherOwnerRebuiltByAnOrdinaryUser", Medians, "fof2_f107_04.dat", true,
     [](const fs::path& work, const fs::path&, const OrdinaryUser&) {
       GiveTo(work / "fof2_f107_04.dat", 0, 0);
     },
     0,
     "warning: fof2_f107_04.dat: the new file belongs to nobody, not to root as the file it "
     "replaces (Operation not permitted)"},
    {"FileOfAnotherGroupRebuiltByAnOrdinaryUser", Regression, "ABCf2.dat", true,
     [](const fs::path& work, const fs::path&, const OrdinaryUser& user) {
       GiveTo(work / "ABCf2.dat", user.uid, 4);
     },
     0,
     "warning: ABCf2.dat: the new file has the group nogroup, not adm as the file it replaces "
     "(Operation not permitted)"},
};

INSTANTIATE_TEST_SUITE_P(Targets, RebuildTarget, ::testing::ValuesIn(TargetCases),
                         [](const auto& info) { return info.param.name; });

// A rename refused part-way, for a real reason: July's file immutable (where chattr works), or,
// in a sticky folder, belonging to another user than the one who rebuilds. The files renamed
// before it are put back: all twelve stay as they were.
TEST(SharedFolder, ARenameRefusedPartWayChangesNoneOfTheTwelve) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file and chattr need root";
  std::string why;
  const std::optional<OrdinaryUser> user = FindOrdinaryUser(why);
  for (const bool sticky : {false, true}) {
    if (sticky && !user) {
      ADD_FAILURE() << why;
      continue;
    }
    const TempDir root;
    const fs::path work = root.path() / "work";
    const ArchiveRoots roots = WriteArchive(root.path() / "archive", 1, 0);
    CopySampleFiles(work);
    const fs::path july = work / MedianFileName(7);
    if (sticky) {
      HandOver(root.path(), *user);
      // The folder and July to December are root's; the rebuild runs as nobody.
      ASSERT_EQ(::chown(work.c_str(), 0, 0), 0);
      fs::permissions(work, fs::perms(01777));
      for (int month = 7; month <= 12; ++month) {
        ASSERT_EQ(::chown((work / MedianFileName(month)).c_str(), 0, 0), 0);
        fs::permissions(work / MedianFileName(month), fs::perms(0666));
      }
    } else if (std::system(("chattr +i '" + july.string() + "' 2>/dev/null").c_str()) != 0) {
      std::fprintf(stderr, "chattr +i does not work here; the immutable case is skipped\n");
      continue;
    }
    const Snapshot before = TakeSnapshot(work);
    const ProgramRun run = RunProgram({"-C", work.string(), Medians}, Environment(roots),
                                      sticky ? user->wrapper : std::vector<std::string>{});
    if (!sticky && std::system(("chattr -i '" + july.string() + "'").c_str()) != 0) {
      ADD_FAILURE() << "chattr -i failed";
    }
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("fof2_f107_07.dat: could not be replaced (Operation not permitted); "
                           "none of the files was changed"),
              std::string::npos)
        << run.err;
    const Snapshot after = TakeSnapshot(work);
    EXPECT_TRUE(after == before) << (sticky ? "sticky:" : "immutable:")
                                 << Differences(before, after);
  }
}

// A log that cannot be written (a full disk; a pipe whose reader has gone, SIGPIPE ignored) stops
// a rebuild or an import before the files are replaced: status 1 means that nothing changed.
TEST(SharedFolder, ALogThatCannotBeWrittenChangesNothing) {
  const TempDir root;
  const fs::path work = root.path() / "work";
  const ArchiveRoots roots = WriteArchive(root.path() / "archive", 1, 0);
  CopySampleFiles(work);
  // A year the archive lacks, for import-gfz.
  WriteFile(root.path() / "list.txt", IndexRow(1961, 1, 1, 100) + IndexRow(1961, 1, 2, 110));
  const Snapshot before = TakeSnapshot(root.path());
  const struct {
    const char* name;
    std::vector<std::string> wrapper;
    const char* reason;
  } outputs[] = {
      {"full disk", {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full"}, "No space left on device"},
      {"closed pipe",
       {"/usr/bin/python3", "-c",
        "import os, signal, sys\n"
        "read, write = os.pipe()\n"
        "os.close(read)\n"
        "signal.signal(signal.SIGPIPE, signal.SIG_IGN)\n"
        "os.dup2(write, 1)\n"
        "os.execv(sys.argv[1], sys.argv[1:])\n"},
       "Broken pipe"},
  };
  const struct {
    std::vector<std::string> command;
    const char* unchanged;
  } commands[] = {
      {{Medians}, "the monthly median files were not changed"},
      {{Regression}, "ABCf2.dat was not changed"},
      {{"import-gfz", (root.path() / "list.txt").string()}, "the year files were not changed"}};
  for (const auto& output : outputs) {
    for (const auto& command : commands) {
      for (const char* format : {"", "--ops"}) {
        std::vector<std::string> args = {"-C", work.string()};
        args.insert(args.end(), command.command.begin(), command.command.end());
        if (*format != '\0') args.push_back(format);
        const std::string what = std::string(output.name) + " " + command.command[0] + " " + format;
        const ProgramRun run = RunProgram(args, Environment(roots), output.wrapper);
        ASSERT_TRUE(run.exited) << what;
        EXPECT_EQ(run.status, 1) << what;
        EXPECT_NE(run.err.find(output.reason), std::string::npos) << what << ": " << run.err;
        // With --ops the error is a line of the output, which cannot be written either.
        if (*format == '\0') {
          EXPECT_NE(run.err.find(command.unchanged), std::string::npos) << what << ": " << run.err;
        }
        const Snapshot after = TakeSnapshot(root.path());
        EXPECT_TRUE(after == before) << what << Differences(before, after);
      }
    }
  }
}

}  // namespace
}  // namespace fof2::test
