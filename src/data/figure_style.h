// A figure style: the looks of a figure for print (fonts, lines, colours, size, what it shows),
// read from a small "key = value" file. docs/figures.md describes every key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fof2 {

// How the charts of a view that draws several stand in the figure: Chart1 and Chart2 side by
// side above a Chart3 as wide as both (grid), one below the other (column), or in one row.
enum class FigureArrangement { Grid, Column, Row };

// Where the charts' legends go: none, below the chart's data or to its right, never over it.
enum class LegendPlace { None, Below, Right };

struct FigureStyle {
  std::string font = "DejaVu Sans";
  double fontSize = 8.0;     // pt: tick labels, axis titles, legends
  double titleSize = 8.0;    // pt: the charts' titles and the caption
  double lineWidth = 0.75;   // pt: the window's lines are a pixel wide
  double markerSize = 2.25;  // pt: the window's dots are 3 pixels across
  // Series i of every chart takes colours[i] (0xRRGGBB); a series beyond the list keeps the
  // view's colour.
  std::vector<std::uint32_t> colours;
  std::optional<double> widthMm;   // none: the charts' width in the window
  std::optional<double> heightMm;  // none: from the width and the arrangement
  int dpi = 192;                   // of a PNG: two pixels to a window pixel
  FigureArrangement arrangement = FigureArrangement::Grid;
  LegendPlace legend = LegendPlace::None;
  bool caption = true;      // the line above the charts naming what they show
  bool chartTitles = true;  // the charts' own titles
  bool axisTitles = true;
  bool grid = true;

  bool operator==(const FigureStyle&) const = default;
};

// The text of a style file: one "key = value" a line, a line whose first character other than a
// blank is "#" a comment, blank lines ignored; a key left out keeps its default above. An unknown
// key, a key given twice, a line without "=" or a bad value throws FileError naming `shownPath`
// and the line.
FigureStyle ParseFigureStyle(std::string_view text, const std::string& shownPath);

// Reads the style file at `path`; throws FileError naming it.
FigureStyle ReadFigureStyle(const std::string& path);

// The styles that come with the program (docs/styles), by name: "paper" and "slides".
struct ShippedStyle {
  std::string_view name;
  std::string_view text;  // the file's text, as ParseFigureStyle reads it
};
std::span<const ShippedStyle> ShippedStyles();

// A shipped style's name or a style file's path: a name without "/" and without "." that names a
// shipped style is that style, anything else a file. Throws FileError.
FigureStyle LoadFigureStyle(const std::string& nameOrPath);

// The style's keys, in the order the documentation lists them.
std::span<const std::string_view> FigureStyleKeys();

}  // namespace fof2
