// Writing record files: a failure after the last record is written (the import log's digests are
// taken then) takes back what the run created, as a failed write does.
#include "prepare/record_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/folder_lock.h"
#include "support/files.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

namespace fs = std::filesystem;

RecordFile Record(const std::string& folder, int year, int month, int day) {
  RecordFile file;
  char name[16];
  std::snprintf(name, sizeof name, "%d%02d%02d.dbi", year, month, day);
  file.path = folder + "/" + std::to_string(year) + "/" + name;
  file.record.Year = static_cast<std::int16_t>(year);
  file.record.Month = static_cast<std::int16_t>(month);
  file.record.Day = static_cast<std::int16_t>(day);
  file.record.Fof2Values = {5500, 5600, 5700, 5800, 5900};
  return file;
}

TEST(RecordFiles, AFailureOnceWrittenTakesBackWhatTheRunCreated) {
  test::TempDir dir;
  const std::string records = dir / "dbi";
  const std::string replaced = records + "/1960/19600102.dbi";
  test::WriteFile(replaced, test::RecordBytes(1960, 1, 2, {1, 2, 3, 4, 5}));
  const std::vector<RecordFile> files = {Record(records, 1960, 1, 1), Record(records, 1960, 1, 2),
                                         Record(records, 1961, 3, 4)};
  int calls = 0;
  const FolderLock lock(records);
  EXPECT_THROW(WriteRecordFiles(records, files, 2,
                                [&] {
                                  ++calls;
                                  EXPECT_TRUE(fs::exists(files[2].path)) << "called before all";
                                  throw std::runtime_error("the digest failed");
                                }),
               std::runtime_error);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fs::exists(files[0].path));
  EXPECT_FALSE(fs::exists(records + "/1961")) << "a folder the run created";
  // A replaced record stays replaced, whole.
  const std::string bytes = test::ReadFile(replaced);
  const auto expected = ImportedRecordBytes(files[1].record);
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected.data()), expected.size()));
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(records)) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"1960", "19600102.dbi"})) << "no temporaries left";
}

}  // namespace
}  // namespace fof2
