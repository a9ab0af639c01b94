// The functions each command's file defines and its row in the command table names; see
// command_table.h for what each kind does.
#pragma once

#include <span>
#include <string_view>

#include "cli/command_table.h"
#include "cli/invocation.h"
#include "views/chart_sink.h"
#include "views/month_trend.h"
#include "views/series_table.h"

namespace fof2 {

// trend_command.cpp; DrawTrendValue returns the value it drew, for what a figure says of it.
void DrawTrendView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
MonthTrend DrawTrendValue(const Invocation& invocation, ChartSink& sink,
                          const NameIndex& nameIndex);
SeriesContext TrendViewSeries(const Invocation& invocation);

// statistics_command.cpp: prints the rows to standard output. The exit status: 0 when every
// month's view ran to its end, 1 when one failed (its error is in its row, and standard error says
// how many), when the data folder or the output failed.
int RunStatistics(const Invocation& invocation);

// quality_command.cpp
void DrawQualityView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
SeriesContext QualityViewSeries(const Invocation& invocation);

// overview_command.cpp
void DrawOverviewView(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
SeriesContext OverviewViewSeries(const Invocation& invocation);

// build_medians_command.cpp
void RunBuildMedians(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);

// build_regression_command.cpp
void RunBuildRegression(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);

// import_gfz_command.cpp
void RunImportGfz(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
void TakeGfzList(Invocation& invocation, std::span<const std::string_view> operands,
                 const GivenOptions& given);

// import_ionosonde_command.cpp
void RunImportIonosonde(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
void TakeIonosondeFiles(Invocation& invocation, std::span<const std::string_view> operands,
                        const GivenOptions& given);

// hourly_medians_command.cpp; --window is this many minutes unless given.
inline constexpr int HourlyMediansWindowMinutes = 30;
void RunHourlyMedians(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
void TakeHourlySeries(Invocation& invocation, std::span<const std::string_view> operands,
                      const GivenOptions& given);

// index_commands.cpp: import-index merges the files into the working directory's indices.csv and
// reports each file's rows and indices, then the table's days; indices prints the monthly table
// (exit status 0, or 1 when the table cannot be read or the output written).
void RunImportIndex(const Invocation& invocation, ChartSink& sink, const NameIndex& nameIndex);
void TakeIndexFiles(Invocation& invocation, std::span<const std::string_view> operands,
                    const GivenOptions& given);
int RunIndicesCommand(const Invocation& invocation);

// trend_map_command.cpp, trend_span_command.cpp: exit status 0, or 1 with the message on standard
// error: a missing or bad file, a proxy or Ap the folder lacks, a split outside the years, an
// output that cannot be written. A cell's own error (too few years) is in its row and is no
// failure of the command.
int RunTrendMap(const Invocation& invocation);
int RunTrendSpan(const Invocation& invocation);
// Their --plot: per proxy and model the trend's map and R2's (and with --period and --hour the
// proxies' trends there); the triangle of the spans.
MapFigure TrendMapFigure(const Invocation& invocation);
// --period and --hour of trend-map: both or neither, and only with --plot.
void CheckTrendMapOptions(Invocation& invocation, std::span<const std::string_view> operands,
                          const GivenOptions& given);
MapFigure TrendSpanFigure(const Invocation& invocation);

// help_text.cpp
int RunHelp(const Invocation& invocation);

}  // namespace fof2
