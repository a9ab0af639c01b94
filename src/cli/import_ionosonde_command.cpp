// import-ionosonde: an ionosonde fof2 series written as daily record files.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "cli/hourly_medians_command.h"
#include "cli/import_summary.h"
#include "prepare/ionosonde_import.h"
#include "text/messages.h"

namespace fof2 {

void RunImportIonosonde(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  IonosondeImportRequest request = invocation.ionosonde;
  request.roots = ArchiveRootsOf(invocation);
  request.force = invocation.force;
  request.commandLine = invocation.commandLine;
  // The report goes out before the first record: one that cannot be written leaves none.
  request.beforeWriting = [&](const IonosondeImportResult& result) {
    for (const std::string& note : invocation.inputNotes) sink.AppendLog(note);
    for (const std::string& line : ImportSummaryLines(result, request)) sink.AppendLog(line);
    for (const std::string& line :
         WdcReadingLines(request.series, result.otherRecords, result.droppedByLetter)) {
      sink.AppendLog(line);
    }
    EnsureOutputWritten("no record was written");
  };
  ImportIonosonde(request);
}

void TakeIonosondeFiles(Invocation& invocation, std::span<const std::string_view> operands,
                        const GivenOptions& given) {
  IonosondeImportRequest& request = invocation.ionosonde;
  // A file named twice (by two paths or a link) is read once: its rows twice would be the same
  // samples, and a user means it once.
  struct Seen {
    dev_t device;
    ino_t inode;
    std::string path;
  };
  std::vector<Seen> seen;
  for (const std::string_view operand : operands) {
    const std::string path(operand);
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0) {
      const auto same = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) {
        return s.device == file.st_dev && s.inode == file.st_ino;
      });
      if (same != seen.end()) {
        invocation.inputNotes.push_back(
            TrFormat("{1} is the file {2} given again: read once", {path, same->path}));
        continue;
      }
      seen.push_back({file.st_dev, file.st_ino, path});
    }
    request.series.files.push_back(path);
  }
  // What the options allow only together.
  const auto& hours = request.series.rules.hours;
  if (request.overviewHour &&
      std::find(hours.begin(), hours.end(), *request.overviewHour) == hours.end()) {
    throw UsageError(TrFormat("--overview-hour {1} is not one of the hours of --hours",
                              {std::to_string(*request.overviewHour)}));
  }
  if (!request.series.station.empty() && request.series.format == &CsvFormat) {
    throw UsageError(
        std::string(Tr("--station does not apply to --format csv, which names no station")));
  }
  // The options that only the World Data Centres' formats read.
  const IonosondeSeriesRequest& series = request.series;
  const bool wdc = series.format == &AswfcFormat || series.format == &IiwgFormat;
  for (std::string_view option : {"--drop-qualifiers", "--first-year"}) {
    if (given.count(option) && !wdc) {
      throw UsageError(TrFormat(
          "{1} applies to --format aswfc and iiwg only, whose values carry URSI letters and "
          "whose years may have two digits",
          {option}));
    }
  }
  if (given.count("--source-offset") && series.format != &AswfcFormat) {
    throw UsageError(std::string(
        Tr("--source-offset applies to --format aswfc only (an iiwg record names its own time)")));
  }
}

}  // namespace fof2
