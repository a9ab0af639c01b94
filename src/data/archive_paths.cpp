// The archive paths below the two drive roots, and the roots taken from the environment.
#include "data/archive_paths.h"

#include <cstdio>
#include <cstdlib>

namespace fof2 {

namespace {

// Trailing "/" are dropped so that the joined paths (which the logs show) have single separators;
// "/" itself stays the root folder.
std::string WithoutTrailingSlashes(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root == "/" ? std::string() : root;
}

// A root from the environment; unset or empty keeps the default.
std::string RootFromEnvironment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return WithoutTrailingSlashes(value);
}

// printf-style formatting of integer arguments only, so the locale plays no part.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(size), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

}  // namespace

ArchiveRoots ArchiveRoots::FromEnvironment() {
  const ArchiveRoots defaults;
  return {RootFromEnvironment(DriveFVariable, defaults.driveF),
          RootFromEnvironment(DriveDVariable, defaults.driveD)};
}

ArchiveRoots ArchiveRoots::FromOptions(const std::optional<std::string>& driveF,
                                       const std::optional<std::string>& driveD) {
  ArchiveRoots roots = FromEnvironment();
  if (driveF && !driveF->empty()) roots.driveF = WithoutTrailingSlashes(*driveF);
  if (driveD && !driveD->empty()) roots.driveD = WithoutTrailingSlashes(*driveD);
  return roots;
}

std::string DailyRecordFolder(const ArchiveRoots& roots) { return roots.driveF + "/d-disk/dbi"; }

std::string StationFolder(const ArchiveRoots& roots) {
  return roots.driveD + "/2024/zelvar.v53/ggf/Canada";
}

std::string DailyRecordPath(const ArchiveRoots& roots, int year, int month, int day) {
  return roots.driveF + Format("/d-disk/dbi/%d/%d%02d%02d.dbi", year, year, month, day);
}

std::string DailyRecordListPath(const ArchiveRoots& roots, int year) {
  return roots.driveF + Format("/d-disk/dbi/%d/*.dbi", year);
}

std::string DailyRecordListedPath(const ArchiveRoots& roots, int year, const std::string& name) {
  return roots.driveF + Format("/d-disk/dbi/%d/", year) + name;
}

std::string IndexFilePath(const ArchiveRoots& roots, int year) {
  return roots.driveD + Format("/2024/zelvar.v53/ggf/gfz/gfz_%d.dat", year);
}

std::string StationFilePath(const ArchiveRoots& roots, int year) {
  return roots.driveD + Format("/2024/zelvar.v53/ggf/Canada/ca_%d.dat", year);
}

}  // namespace fof2
