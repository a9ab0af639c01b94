// Entry point: the window without a command, a batch command otherwise.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_output.h"
#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/import_destination.h"
#include "version_info.h"
#include "window_part.h"

#ifdef FOF2_HAVE_WINDOW
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace {

#ifdef FOF2_HAVE_WINDOW
// The module beside the program (the build tree) or in its libexec folder (an installation),
// found from the program's own path, never from the environment.
std::string WindowPartPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fof2::WindowPartFileName;
  const std::filesystem::path folder = program.parent_path();
  const std::filesystem::path beside = folder / fof2::WindowPartFileName;
  if (std::filesystem::is_regular_file(beside, error)) return beside.string();
  return (folder / FOF2_WINDOW_PART_FROM_BIN / fof2::WindowPartFileName)
      .lexically_normal()
      .string();
}

int RunWindowPart(fof2::WindowTask task, char* program, const fof2::Invocation& invocation) {
  const std::string path = WindowPartPath();
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entry = module == nullptr ? nullptr : ::dlsym(module, fof2::WindowPartEntryName);
  if (entry == nullptr) {
    const char* problem = ::dlerror();
    std::fprintf(stderr, "fof2trend: the window's part %s cannot be loaded (%s)\n", path.c_str(),
                 problem != nullptr ? problem : "no entry");
    return 1;
  }
  return reinterpret_cast<fof2::WindowPartEntry>(entry)(task, program, invocation);
}
#else
int RunWindowPart(fof2::WindowTask task, char*, const fof2::Invocation&) {
  std::fputs(task == fof2::WindowTask::OpenWindow
                 ? "fof2trend: built without the window; see fof2trend --help for the commands\n"
                 : "fof2trend: built without the window, which --plot draws with\n",
             stderr);
  return 1;
}
#endif

// The project's version and, built in a git checkout, its commit.
int PrintVersion() {
  constexpr std::string_view commit = FOF2_COMMIT;
  if (commit.empty()) {
    std::fputs("fof2trend " FOF2_VERSION "\n", stdout);
  } else {
    std::fputs("fof2trend " FOF2_VERSION " (commit " FOF2_COMMIT ")\n", stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Messages follow the user's locale; every number is printed and read locale-independently.
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  fof2::Invocation invocation;
  try {
    std::string ignored;
    fof2::SetLanguage(fof2::LanguageOf(args, std::getenv("FOF2TREND_LANG"), &ignored)
                          .value_or(fof2::Language::Default));
    if (!ignored.empty()) fof2::PrintWarning(stderr, ignored);
    invocation = fof2::ParseCommandLine(args);
    fof2::RequireImportDestination(invocation, [](const char* name) { return std::getenv(name); });
  } catch (const fof2::UsageError& e) {
    fof2::PrintError(stderr, e.what());
    std::fprintf(stderr, "%s\n", std::string(fof2::Tr("Try 'fof2trend --help'.")).c_str());
    return 2;
  }
  if (invocation.version) return PrintVersion();
  if (invocation.command == nullptr)
    return RunWindowPart(fof2::WindowTask::OpenWindow, argv[0], invocation);
  if (invocation.plot || invocation.plotMonths)
    return RunWindowPart(fof2::WindowTask::SavePlot, argv[0], invocation);
  return fof2::RunCommand(invocation);
}
