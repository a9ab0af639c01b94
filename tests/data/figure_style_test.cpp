// Figure styles: every key with its units, the errors naming the file and the line, the shipped
// styles as their files say, and every key documented.
#include "data/figure_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "storage/file_error.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

TEST(FigureStyle, ReadsEachKeyItsUnitsAndComments) {
  const FigureStyle defaults;
  struct Case {
    const char* text;
    bool (*holds)(const FigureStyle&);
  };
  const Case cases[] = {
      {"font = Liberation Serif",
       [](const FigureStyle& s) { return s.font == "Liberation Serif"; }},
      {"font-size = 7.5", [](const FigureStyle& s) { return s.fontSize == 7.5; }},
      {"font-size=9pt", [](const FigureStyle& s) { return s.fontSize == 9; }},
      {"title-size = 10 pt", [](const FigureStyle& s) { return s.titleSize == 10; }},
      {"line-width = 0.5", [](const FigureStyle& s) { return s.lineWidth == 0.5; }},
      {"marker-size = 4", [](const FigureStyle& s) { return s.markerSize == 4; }},
      {"width = 85 mm", [](const FigureStyle& s) { return s.widthMm == 85.0; }},
      {"width = 8.5cm", [](const FigureStyle& s) { return s.widthMm == 85.0; }},
      {"width = 3.5 in", [](const FigureStyle& s) { return s.widthMm == 3.5 * 25.4; }},
      {"height = 144 pt",
       [](const FigureStyle& s) { return std::abs(*s.heightMm - 50.8) < 1e-12; }},
      {"dpi = 600", [](const FigureStyle& s) { return s.dpi == 600; }},
      {"layout = column",
       [](const FigureStyle& s) { return s.arrangement == FigureArrangement::Column; }},
      {"layout = row",
       [](const FigureStyle& s) { return s.arrangement == FigureArrangement::Row; }},
      {"legend = below", [](const FigureStyle& s) { return s.legend == LegendPlace::Below; }},
      {"legend = right", [](const FigureStyle& s) { return s.legend == LegendPlace::Right; }},
      {"caption = off", [](const FigureStyle& s) { return !s.caption; }},
      {"chart-titles = off", [](const FigureStyle& s) { return !s.chartTitles; }},
      {"axis-titles = off", [](const FigureStyle& s) { return !s.axisTitles; }},
      {"grid = off", [](const FigureStyle& s) { return !s.grid; }},
      {"colours = 0072B2, #d55e00,009E73",
       [](const FigureStyle& s) {
         return s.colours == std::vector<std::uint32_t>{0x0072B2, 0xD55E00, 0x009E73};
       }},
      {"# a comment\n\n  # another, indented\r\n\tgrid\t=\toff\r\n",
       [](const FigureStyle& s) { return !s.grid && s.font == "DejaVu Sans"; }},
  };
  for (const Case& c : cases) {
    const FigureStyle style = ParseFigureStyle(c.text, "s.style");
    EXPECT_TRUE(c.holds(style)) << c.text;
    EXPECT_NE(style, defaults) << c.text;
  }
  EXPECT_EQ(ParseFigureStyle("", "s.style"), defaults);
  EXPECT_EQ(ParseFigureStyle("# nothing\n", "s.style"), defaults);
}

TEST(FigureStyle, RefusesABadLineNamingTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"grid = off\nfont-szie = 8\n", "s.style: line 2: unknown key 'font-szie' (known: font,"},
      {"\nwidth 85 mm\n", "s.style: line 2: 'width 85 mm' is not key = value"},
      {"grid = off\ngrid = on\n", "s.style: line 2: grid is given twice"},
      {"width = 85\n", "s.style: line 1: width: '85' is not a length from 20 mm"},
      {"width = 85 furlongs\n", "s.style: line 1: width: '85 furlongs' is not a length"},
      {"width = 10 mm\n", "s.style: line 1: width: '10 mm' is not a length"},
      {"height = -60 mm\n", "s.style: line 1: height: '-60 mm' is not a length"},
      {"font-size = 8 px\n", "s.style: line 1: font-size: '8 px' is not a size from 4 to 48 pt"},
      {"font-size = 80\n", "s.style: line 1: font-size: '80' is not a size"},
      {"font-size = 8,5\n", "s.style: line 1: font-size: '8,5' is not a size"},
      {"line-width = nan\n", "s.style: line 1: line-width: 'nan' is not a width"},
      {"line-width = 0\n", "s.style: line 1: line-width: '0' is not a width"},
      {"dpi = 300.5\n", "s.style: line 1: dpi: '300.5' is not a whole number from 72 to 2400"},
      {"layout = stacked\n", "s.style: line 1: layout: 'stacked' is not grid, column or row"},
      {"legend = inside\n", "s.style: line 1: legend: 'inside' is not off, below or right"},
      {"caption = yes\n", "s.style: line 1: caption: 'yes' is not on or off"},
      {"font =\n", "s.style: line 1: font: '' is not a font family"},
      {"colours = 0072B2, red\n", "s.style: line 1: colours: '0072B2, red' is not a list"},
      {"colours = 0072B2,\n", "s.style: line 1: colours: '0072B2,' is not a list"},
      {"colours = 12345G\n", "s.style: line 1: colours: '12345G' is not a list"},
  };
  for (const Case& c : cases) {
    try {
      ParseFigureStyle(c.text, "s.style");
      ADD_FAILURE() << c.text << " was taken";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), "s.style");
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

// paper is the single column of a journal: 85 mm, 8 pt, lines of 1 pt; slides larger throughout.
TEST(FigureStyle, TheShippedStylesAreTheirFiles) {
  ASSERT_EQ(ShippedStyles().size(), 2u);
  for (const ShippedStyle& shipped : ShippedStyles()) {
    const std::string file = "docs/styles/" + std::string(shipped.name) + ".style";
    EXPECT_EQ(shipped.text, test::ReadFile(test::SourcePath(file))) << file;
    EXPECT_EQ(LoadFigureStyle(std::string(shipped.name)), ReadFigureStyle(test::SourcePath(file)));
  }
  const FigureStyle paper = LoadFigureStyle("paper");
  EXPECT_EQ(paper.widthMm, 85.0);
  EXPECT_EQ(paper.fontSize, 8.0);
  EXPECT_EQ(paper.lineWidth, 1.0);
  const FigureStyle slides = LoadFigureStyle("slides");
  EXPECT_GT(*slides.widthMm, *paper.widthMm);
  EXPECT_GT(slides.fontSize, paper.fontSize);
  EXPECT_GT(slides.lineWidth, paper.lineWidth);
}

TEST(FigureStyle, ANameWithAPathOrAnExtensionIsAFile) {
  test::TempDir dir;
  dir.Write("paper.style", "font-size = 11\n");
  EXPECT_EQ(LoadFigureStyle((dir / "paper.style")).fontSize, 11.0);
  for (const std::string& missing : {std::string("./paper"), std::string("paper.style"),
                                     std::string("journal"), dir / "none.style"}) {
    try {
      LoadFigureStyle(missing);
      ADD_FAILURE() << missing << " was taken";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), missing);
    }
  }
  dir.Write("long.style", std::string(70000, '#'));
  EXPECT_THROW(LoadFigureStyle(dir / "long.style"), FileError);
}

TEST(FigureStyle, EveryKeyIsDocumented) {
  const std::string docs = test::ReadFile(test::SourcePath("docs/figures.md"));
  for (const std::string_view key : FigureStyleKeys()) {
    EXPECT_NE(docs.find("| `" + std::string(key) + "` |"), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace fof2
