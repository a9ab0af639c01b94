#include "storage/run_names.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <utility>

namespace fof2 {

namespace fs = std::filesystem;

std::string RunId() {
  std::random_device random;
  char id[48];
  std::snprintf(id, sizeof id, "%ld-%08x", static_cast<long>(::getpid()),
                static_cast<unsigned>(random()));
  return id;
}

std::string Beside(const std::string& path, const std::string& name) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? name : (folder / name).string();
}

bool IsLeftoverOf(const std::string& entry, const std::string& targetName) {
  const std::string prefix = "." + targetName + ".";
  if (!entry.starts_with(prefix)) return false;
  std::string rest = entry.substr(prefix.size());
  if (rest == "partial") return true;
  if (!rest.ends_with(".new") && !rest.ends_with(".old")) return false;
  rest.resize(rest.size() - 4);
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != 8) return false;
  return rest.find_first_not_of("0123456789") >= dash &&
         rest.find_first_not_of("0123456789abcdef", dash + 1) == std::string::npos;
}

void RemoveLeftovers(std::span<const std::string> targets) {
  std::set<std::string> folders;
  std::set<std::pair<std::string, std::string>> named;
  for (const std::string& target : targets) {
    const fs::path parent = fs::path(target).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    folders.insert(folder);
    named.insert({folder, fs::path(target).filename().string()});
  }
  for (const std::string& folder : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      for (const auto& [targetFolder, targetName] : named) {
        if (targetFolder == folder && IsLeftoverOf(name, targetName)) {
          ::unlink(it->path().c_str());
        }
      }
    }
  }
}

}  // namespace fof2
