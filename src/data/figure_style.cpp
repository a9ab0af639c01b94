// Reading figure styles: the keys, their values and units, the shipped styles.
#include "data/figure_style.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "data/settings_file.h"
#include "text/blanks.h"
#include "text/messages.h"

namespace fof2 {

// The text of docs/styles/*.style, compiled in by the build (shipped_styles.cpp).
extern const std::string_view ShippedPaperStyle;
extern const std::string_view ShippedSlidesStyle;

namespace {

// A style is a few lines; anything longer is not one.
constexpr std::size_t MaxStyleBytes = 65536;

[[noreturn]] void Bad(std::string_view value, std::string_view wanted) {
  throw std::invalid_argument(TrFormat("'{1}' is not {2}", {value, Tr(wanted)}));
}

// A number and what follows it, blanks between them allowed: "85 mm", "8", "0.5pt".
struct Quantity {
  double number;
  std::string_view unit;
};

std::optional<Quantity> QuantityOf(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || text.empty() || text.front() == '+' || text.front() == '-') {
    return std::nullopt;
  }
  return Quantity{number, TrimBlanks(text.substr(static_cast<std::size_t>(end - text.data())))};
}

// A size in points, "pt" written or not, within [low, high].
double Points(std::string_view value, double low, double high, std::string_view wanted) {
  const std::optional<Quantity> q = QuantityOf(value);
  if (!q || !(q->unit.empty() || q->unit == "pt") || !(q->number >= low && q->number <= high)) {
    Bad(value, wanted);
  }
  return q->number;
}

struct LengthUnit {
  std::string_view name;
  double mm;
};
constexpr LengthUnit LengthUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"pt", 25.4 / 72}};

// A figure's width or height, in mm, from 20 mm to 2 m.
double Millimetres(std::string_view value) {
  constexpr std::string_view wanted =
      "a length from 20 mm to 2000 mm with its unit (mm, cm, in, pt)";
  const std::optional<Quantity> q = QuantityOf(value);
  if (!q) Bad(value, wanted);
  for (const LengthUnit& unit : LengthUnits) {
    if (q->unit != unit.name) continue;
    const double mm = q->number * unit.mm;
    if (!(mm >= 20 && mm <= 2000)) Bad(value, wanted);
    return mm;
  }
  Bad(value, wanted);
}

bool OnOff(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  Bad(value, "on or off");
}

template <class Choice, std::size_t N>
Choice OneOf(std::string_view value, const std::pair<std::string_view, Choice> (&choices)[N],
             std::string_view wanted) {
  for (const auto& [name, choice] : choices) {
    if (value == name) return choice;
  }
  Bad(value, wanted);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0072B2, #D55E00, 009e73": six hex digits each, "#" before them allowed.
std::vector<std::uint32_t> Colours(std::string_view value) {
  constexpr std::string_view wanted = "a list of colours RRGGBB in hex, separated by commas";
  std::vector<std::uint32_t> colours;
  std::string_view rest = value;
  while (true) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    std::string_view colour = TrimBlanks(rest.substr(0, comma));
    if (!colour.empty() && colour.front() == '#') colour.remove_prefix(1);
    if (colour.size() != 6) Bad(value, wanted);
    std::uint32_t rgb = 0;
    for (const char c : colour) {
      const int digit = HexDigit(c);
      if (digit < 0) Bad(value, wanted);
      rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    colours.push_back(rgb);
    if (comma == rest.size()) break;
    rest.remove_prefix(comma + 1);
  }
  if (colours.size() > 9) Bad(value, wanted);
  return colours;
}

struct StyleKey {
  std::string_view name;
  void (*read)(FigureStyle& style, std::string_view value);
};

constexpr std::pair<std::string_view, FigureArrangement> Arrangements[] = {
    {"grid", FigureArrangement::Grid},
    {"column", FigureArrangement::Column},
    {"row", FigureArrangement::Row}};
constexpr std::pair<std::string_view, LegendPlace> LegendPlaces[] = {
    {"off", LegendPlace::None}, {"below", LegendPlace::Below}, {"right", LegendPlace::Right}};

constexpr StyleKey Keys[] = {
    {"font",
     [](FigureStyle& s, std::string_view v) {
       if (v.empty()) Bad(v, "a font family");
       s.font = std::string(v);
     }},
    {"font-size",
     [](FigureStyle& s, std::string_view v) {
       s.fontSize = Points(v, 4, 48, "a size from 4 to 48 pt");
     }},
    {"title-size",
     [](FigureStyle& s, std::string_view v) {
       s.titleSize = Points(v, 4, 48, "a size from 4 to 48 pt");
     }},
    {"line-width",
     [](FigureStyle& s, std::string_view v) {
       s.lineWidth = Points(v, 0.1, 10, "a width from 0.1 to 10 pt");
     }},
    {"marker-size",
     [](FigureStyle& s, std::string_view v) {
       s.markerSize = Points(v, 0.5, 20, "a size from 0.5 to 20 pt");
     }},
    {"colours", [](FigureStyle& s, std::string_view v) { s.colours = Colours(v); }},
    {"width", [](FigureStyle& s, std::string_view v) { s.widthMm = Millimetres(v); }},
    {"height", [](FigureStyle& s, std::string_view v) { s.heightMm = Millimetres(v); }},
    {"dpi",
     [](FigureStyle& s, std::string_view v) {
       const std::optional<Quantity> q = QuantityOf(v);
       if (!q || !q->unit.empty() || q->number != static_cast<int>(q->number) || q->number < 72 ||
           q->number > 2400) {
         Bad(v, "a whole number from 72 to 2400");
       }
       s.dpi = static_cast<int>(q->number);
     }},
    {"layout",
     [](FigureStyle& s, std::string_view v) {
       s.arrangement = OneOf(v, Arrangements, "grid, column or row");
     }},
    {"legend",
     [](FigureStyle& s, std::string_view v) {
       s.legend = OneOf(v, LegendPlaces, "off, below or right");
     }},
    {"caption", [](FigureStyle& s, std::string_view v) { s.caption = OnOff(v); }},
    {"chart-titles", [](FigureStyle& s, std::string_view v) { s.chartTitles = OnOff(v); }},
    {"axis-titles", [](FigureStyle& s, std::string_view v) { s.axisTitles = OnOff(v); }},
    {"grid", [](FigureStyle& s, std::string_view v) { s.grid = OnOff(v); }},
};

const std::array<std::string_view, std::size(Keys)> KeyNames = [] {
  std::array<std::string_view, std::size(Keys)> names{};
  for (std::size_t i = 0; i < std::size(Keys); ++i) names[i] = Keys[i].name;
  return names;
}();

const ShippedStyle Shipped[] = {{"paper", ShippedPaperStyle}, {"slides", ShippedSlidesStyle}};

}  // namespace

FigureStyle ParseFigureStyle(std::string_view text, const std::string& shownPath) {
  FigureStyle style;
  ReadSettings(text, shownPath, {}, KeyNames,
               [&](std::size_t key, std::string_view value) { Keys[key].read(style, value); });
  return style;
}

FigureStyle ReadFigureStyle(const std::string& path) {
  return ParseFigureStyle(
      ReadSettingsText(path, MaxStyleBytes, "is longer than {1} bytes: not a figure style"), path);
}

std::span<const ShippedStyle> ShippedStyles() { return Shipped; }

FigureStyle LoadFigureStyle(const std::string& nameOrPath) {
  if (nameOrPath.find_first_of("/.") == std::string::npos) {
    for (const ShippedStyle& style : Shipped) {
      if (style.name == nameOrPath) return ParseFigureStyle(style.text, nameOrPath);
    }
  }
  return ReadFigureStyle(nameOrPath);
}

std::span<const std::string_view> FigureStyleKeys() { return KeyNames; }

}  // namespace fof2
