// Where the daily archives live. The archives were kept on two Windows drives, f: (the record
// files under d-disk\dbi) and d: (the index and station files under 2024\zelvar.v53\ggf); each
// drive maps to one root folder here, and below it the folders and names stay as they were.
#pragma once

#include <optional>
#include <string>

namespace fof2 {

// The variables that name the roots, as --drive-f and --drive-d do.
inline constexpr const char* DriveFVariable = "FOF2TREND_DRIVE_F";
inline constexpr const char* DriveDVariable = "FOF2TREND_DRIVE_D";

struct ArchiveRoots {
  std::string driveF = "/mnt/f";  // holds d-disk/dbi
  std::string driveD = "/mnt/d";  // holds 2024/zelvar.v53/ggf

  // The roots from FOF2TREND_DRIVE_F and FOF2TREND_DRIVE_D, each defaulting as above.
  static ArchiveRoots FromEnvironment();
  // FromEnvironment, with a root given on the command line (--drive-f, --drive-d) in its place.
  static ArchiveRoots FromOptions(const std::optional<std::string>& driveF,
                                  const std::optional<std::string>& driveD);
};

// driveF + "/d-disk/dbi": the folder that holds one folder of record files per year.
std::string DailyRecordFolder(const ArchiveRoots& roots);
// driveD + "/2024/zelvar.v53/ggf/Canada": the folder of the station files.
std::string StationFolder(const ArchiveRoots& roots);
// driveF + "/d-disk/dbi/%d/%d%02d%02d.dbi" with year, year, month, day.
std::string DailyRecordPath(const ArchiveRoots& roots, int year, int month, int day);
// driveF + "/d-disk/dbi/%d/*.dbi": the pattern the listing matches, as shown in the log.
std::string DailyRecordListPath(const ArchiveRoots& roots, int year);
// driveF + "/d-disk/dbi/%d/%s" with the year and a listed file name.
std::string DailyRecordListedPath(const ArchiveRoots& roots, int year, const std::string& name);
// driveD + "/2024/zelvar.v53/ggf/gfz/gfz_%d.dat".
std::string IndexFilePath(const ArchiveRoots& roots, int year);
// driveD + "/2024/zelvar.v53/ggf/Canada/ca_%d.dat".
std::string StationFilePath(const ArchiveRoots& roots, int year);

}  // namespace fof2
