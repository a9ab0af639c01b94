// hourly-medians: the monthly median of fof2 for every local hour into hourly_medians.csv, with its
// report.
#include "cli/hourly_medians_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_context.h"
#include "cli/command_functions.h"
#include "cli/import_summary.h"
#include "text/messages.h"

namespace fof2 {

namespace {

std::string MonthText(int year, int month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", year, month);
  return text;
}

// An offset of whole or fractional hours as UT+5, UT-4.5, UT.
std::string TimeText(Micros offset) {
  if (offset == 0) return "UT";
  const Micros magnitude = offset < 0 ? -offset : offset;
  std::string hours = std::to_string(magnitude / MicrosPerHour);
  if (const Micros rest = magnitude % MicrosPerHour; rest != 0) {
    // Minutes are the finest a meridian time or an offset of the command line is given in.
    const ScaledDecimal fraction{rest * 100 / MicrosPerHour, 2};
    const std::string digits = ShortestText(fraction);  // "0.5", "0.75"
    hours += digits.substr(1);
  }
  return std::string(offset < 0 ? "UT-" : "UT+") + hours;
}

}  // namespace

std::vector<std::string> WdcReadingLines(const IonosondeSeriesRequest& request,
                                         std::int64_t otherRecords, std::int64_t droppedByLetter) {
  std::vector<std::string> lines;
  const bool aswfc = request.format == &AswfcFormat;
  if (!aswfc && request.format != &IiwgFormat) return lines;
  lines.push_back(
      TrFormat("two-digit years read as {1} to {2}",
               {std::to_string(request.firstYear), std::to_string(request.firstYear + 99)}));
  if (aswfc) {
    lines.push_back(
        TrFormat("skipped {1} records of other characteristics (URSI code other than 00)",
                 {std::to_string(otherRecords)}));
    if (request.sourceOffset != 0) {
      lines.push_back(TrFormat("the files' hours read as {1}", {TimeText(request.sourceOffset)}));
    }
  }
  if (request.dropQualifiers.empty()) {
    lines.push_back(std::string(Tr("every qualifying letter kept (no --drop-qualifiers)")));
  } else {
    lines.push_back(TrFormat("dropped {1} values by their qualifying letter ({2})",
                             {std::to_string(droppedByLetter), request.dropQualifiers}));
  }
  return lines;
}

std::vector<std::string> HourlyMediansReport(const HourlyMediansResult& result,
                                             const HourlyMediansRequest& request) {
  std::vector<std::string> lines;
  lines.push_back(RowsReadLine(result.rows, result.samples, request.series.files.size()));
  AddManyValuesLine(lines, result.timesOfManyValues);
  for (std::string& line :
       WdcReadingLines(request.series, result.otherRecords, result.droppedByLetter)) {
    lines.push_back(std::move(line));
  }
  lines.push_back(TrFormat("refused {1} samples by score within an hour's window",
                           {std::to_string(result.droppedByScore)}));
  lines.push_back(
      TrFormat("took {1} hourly values into the medians", {std::to_string(result.valuesUsed)}));
  if (result.cells.empty()) {
    lines.push_back(TrFormat("wrote {1}: no cell, no local hour has a value", {result.path}));
  } else {
    const HourCell& first = result.cells.front();
    const HourCell& last = result.cells.back();
    lines.push_back(
        TrFormat("wrote {1}: {2} cells (month and hour), {3} to {4}",
                 {result.path, std::to_string(result.cells.size()),
                  MonthText(first.year, first.month), MonthText(last.year, last.month)}));
  }
  if (!result.sourcePublishes) return lines;
  const PublishedComparison& comparison = result.comparison;
  if (comparison.compared > 0 || comparison.recordsInOtherTime == 0) {
    lines.push_back(
        TrFormat("{1} of {2} published hourly medians equal",
                 {std::to_string(comparison.equal), std::to_string(comparison.compared)}));
  }
  if (comparison.recordsInOtherTime > 0) {
    lines.push_back(TrFormat(
        "{1} station-months not compared with their published medians: their hours are {2}, "
        "the run's local hours (--utc-offset) {3}",
        {std::to_string(comparison.recordsInOtherTime), TimeText(comparison.otherOffset),
         TimeText(request.series.rules.utcOffset)}));
  }
  if (!request.comparePath.empty()) {
    if (result.compareWritten) {
      const std::size_t count = comparison.differences.size();
      lines.push_back(
          TrFormat(count == 1 ? "wrote 1 difference to {2}" : "wrote {1} differences to {2}",
                   {std::to_string(count), request.comparePath}));
    } else {
      lines.push_back(TrFormat("wrote nothing to {1}: no published median was compared",
                               {request.comparePath}));
    }
  }
  return lines;
}

// Builds the file from the invocation's series in the working directory and reports through
// `sink` before the file is put in place: a report that cannot be written leaves it as it was.
void RunHourlyMedians(const Invocation& invocation, ChartSink& sink, const NameIndex&) {
  HourlyMediansRequest request;
  request.series = invocation.ionosonde.series;
  request.comparePath = invocation.comparePath;
  BuildHourlyMedians(request, Warn, [&](const HourlyMediansResult& result) {
    for (const std::string& note : invocation.inputNotes) sink.AppendLog(note);
    for (const std::string& line : HourlyMediansReport(result, request)) sink.AppendLog(line);
    EnsureOutputWritten("hourly_medians.csv was not changed");
  });
}

void TakeHourlySeries(Invocation& invocation, std::span<const std::string_view> operands,
                      const GivenOptions& given) {
  TakeIonosondeFiles(invocation, operands, given);
  if (!given.count("--window")) {
    invocation.ionosonde.series.rules.window = HourlyMediansWindowMinutes * MicrosPerMinute;
  }
  if (!invocation.comparePath.empty() && invocation.ionosonde.series.format != &IiwgFormat) {
    throw UsageError(
        std::string(Tr("--compare applies to --format iiwg only, which publishes medians")));
  }
}

}  // namespace fof2
