// The few chart operations a view issues. The window applies them to its charts, the batch front
// end prints them, the tests record them.
#pragma once

#include <cstdint>
#include <string_view>

namespace fof2 {

enum class Chart { Chart1, Chart2, Chart3, Chart4 };

// "Chart1" to "Chart4".
const char* ChartName(Chart chart);

// A VCL colour value: byte order blue, green, red.
using Colour = std::uint32_t;
inline constexpr Colour Blue = 0xFF0000;
inline constexpr Colour Red = 0x0000FF;
inline constexpr Colour Green = 0x008000;
inline constexpr Colour Yellow = 0x00FFFF;

class ChartSink {
 public:
  virtual ~ChartSink() = default;
  // The series (its index within the chart) holds no points afterwards.
  virtual void ClearSeries(Chart chart, int series) = 0;
  // The point takes its place by ascending x, after every point of equal x, drawn in `colour`.
  virtual void AddPoint(Chart chart, int series, double x, double y, std::string_view label,
                        Colour colour) = 0;
  // Replaces the chart's whole title with one line of UTF-8 text.
  virtual void SetTitle(Chart chart, std::string_view text) = 0;
  // Appends one line to the log.
  virtual void AppendLog(std::string_view line) = 0;
  // A problem that did not end the run but makes its result doubtful (a file read only in part).
  // Not a chart operation: the window shows it in a box once the charts are drawn, the batch
  // front end on standard error.
  virtual void Warn(std::string_view message) = 0;
};

}  // namespace fof2
