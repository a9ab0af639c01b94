// import-ionosonde: an ionosonde fof2 series written as daily record files.
#include <algorithm>
#include <string>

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
  request.series.files.assign(operands.begin(), operands.end());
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
