// A window that fits: the controls stretched from their layout to any client size, and the window
// placed and sized to fit the screen's available area.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <vector>

class QWidget;

namespace fof2 {

// The smallest client area below which the controls would overlap.
inline constexpr QSize MinimumClientSize(768, 400);

// Where the controls of a layout go in a client area of another size than the layout's.
// The charts share the extra width in the proportions of the left column (Chart1, Chart3) and the
// right one (Chart2, Chart4), and each column's extra height in the proportions of its charts;
// the controls above the charts keep their places, the others move with their column, keeping
// their size. At the layout's size every rectangle is the layout's own. In a window narrower than
// the layout, a chart of the right column that starts beside the selectors starts below them.
class StretchPlan {
 public:
  // `charts`: the charts' rectangles in the layout, whose client area is `base`.
  StretchPlan(const std::vector<QRect>& charts, QSize base);
  QRect Place(QRect layout, bool isChart, QSize client) const;

 private:
  struct Span {
    int start, end;  // stretched in proportion to its length; the gaps between keep theirs
  };
  struct Column {
    Span x;
    std::vector<Span> rows;
  };
  static double Map(const std::vector<Span>& spans, double extra, double v);
  std::vector<Span> ColumnSpans() const;
  std::vector<Span> RowSpans(std::size_t column, bool narrow) const;
  std::size_t ColumnOf(const QRect& rect) const;

  QSize base_;
  std::vector<Column> columns_;  // left to right
  int topOfCharts_ = 0;          // the selectors stand above the left column's first chart
};

// Keeps the window's child controls stretched to its client area as it is resized; `base` is
// the client size their present geometries were laid out for.
class LayoutStretch : public QObject {
 public:
  LayoutStretch(QWidget* window, QSize base);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Control {
    QWidget* widget;
    QRect layout;
    bool isChart;
  };
  void Apply(QSize client);

  std::vector<Control> controls_;
  StretchPlan plan_;
};

// The window's frame moved, and shrunk if need be (down to `minimum`), to lie within the screen's
// `available` area; unchanged when it already does.
QRect FitFrame(QRect frame, QRect available, QSize minimum);

// Places the window so that it fits the available area of its screen: at its position and size
// when they fit, else moved and if need be shrunk. The frame's margins are the window system's
// once known, else an estimate of a title bar.
void FitToScreen(QWidget* window);

}  // namespace fof2
