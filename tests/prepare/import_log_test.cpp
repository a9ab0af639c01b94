// The import log's pieces: the digest of the inputs, the command line as a shell reads it back,
// rows appended to a log of this header only.
#include "prepare/import_log.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fof2 {
namespace {

std::string ErrorOf(std::string_view existing, const ImportRun& run) {
  try {
    AppendedImportLog(existing, run, "import-log.csv");
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

TEST(ImportLog, DigestAndCommandLine) {
  // FIPS 180-4's examples.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const std::string_view words[] = {"fof2trend", "-C", "my data", "--name=mgii", "it's", ""};
  EXPECT_EQ(CommandLineText(words), "fof2trend -C 'my data' --name=mgii 'it'\\''s' ''");
  EXPECT_EQ(UtcTimeText(951782400), "2000-02-29T00:00:00Z");
}

TEST(ImportLog, RowsPerInputAndIndexAppendedBelowTheHeader) {
  ImportRun run{951782400,
                "fof2trend -C d import-index --format csv --name x \"a,b.csv\"",
                7,
                "format=csv; name=x; replace=no",
                {}};
  run.inputs.push_back(
      {"a,b.csv", 120, std::string(64, 'e'), 9, {{"x", "2003-06-01", "2003-06-09", 7}}});
  run.inputs.push_back({"empty.csv", 10, std::string(64, 'f'), 0, {}});
  const std::string once = AppendedImportLog("", run, "import-log.csv");
  const std::string row =
      "2000-02-29T00:00:00Z,\"fof2trend -C d import-index --format csv --name x \"\"a,b.csv\"\"\",";
  EXPECT_EQ(once, std::string(ImportLogHeader) + "\n" + row + "\"a,b.csv\",120," +
                      std::string(64, 'e') +
                      ",9,7,format=csv; name=x; replace=no,x,2003-06-01,2003-06-09,7\n" + row +
                      "empty.csv,10," + std::string(64, 'f') +
                      ",0,7,format=csv; name=x; replace=no,,,,\n");
  const std::string twice = AppendedImportLog(once, run, "import-log.csv");
  EXPECT_EQ(twice, once + once.substr(ImportLogHeader.size() + 1));

  EXPECT_EQ(ErrorOf("time,command\n", run), "import-log.csv: does not begin with the header " +
                                                std::string(ImportLogHeader) +
                                                ": not an import log");
  EXPECT_EQ(ErrorOf(once.substr(0, once.size() - 1), run),
            "import-log.csv: does not end with a line break: it is cut short");
}

}  // namespace
}  // namespace fof2
