// Stretching the layout to the client area, and fitting the window to the screen.
#include "app/window_fit.h"

#include <qcustomplot.h>

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace fof2 {

namespace {

// Takes the geometry at the moment of the call, so it has to run while the charts still stand in
// their base layout.
std::vector<QRect> ChartRects(QWidget* window) {
  std::vector<QRect> charts;
  for (QCustomPlot* chart : window->findChildren<QCustomPlot*>(Qt::FindDirectChildrenOnly)) {
    charts.push_back(chart->geometry());
  }
  return charts;
}

// Edges as QRect keeps them: from the left to one past the right.
int End(const QRect& r, Qt::Orientation o) {
  // QRect::right() and bottom() are one less than this: for x 10 and width 100 the end is 110
  // while right() is 109.
  return o == Qt::Horizontal ? r.x() + r.width() : r.y() + r.height();
}

}  // namespace

// Leaves one or two columns, the left one first, and drops an empty side; with charts on the right
// only, index 0 is the right column. Without charts `columns_` is empty and Place() returns
// layouts unchanged.
StretchPlan::StretchPlan(const std::vector<QRect>& charts, QSize base) : base_(base) {
  // Charts left of the middle form the left column, the others the right one.
  for (const bool left : {true, false}) {
    Column column{{0, 0}, {}};
    bool first = true;
    for (const QRect& r : charts) {
      // With a base width of 800, a chart at x 10 and 380 wide has its centre at 199, below 400,
      // and goes left.
      if ((r.center().x() < base.width() / 2) != left) continue;
      // The first chart sets the span and later ones widen it; starting from the zeros would pull
      // the column's start to 0.
      column.x = first ? Span{r.x(), End(r, Qt::Horizontal)}
                       : Span{std::min(column.x.start, r.x()),
                              std::max(column.x.end, End(r, Qt::Horizontal))};
      column.rows.push_back({r.y(), End(r, Qt::Vertical)});
      first = false;
    }
    std::sort(column.rows.begin(), column.rows.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    if (!column.rows.empty()) columns_.push_back(column);
  }
  // Sorting has put the topmost chart in front. This is the top of the first column alone; a chart
  // of the second may start higher.
  if (!columns_.empty()) topOfCharts_ = columns_.front().rows.front().start;
}

// Shares `extra` among the spans by length and moves `v` by the shares of the spans before it,
// plus part of the one it lies in; gaps keep their width. With spans 0–100 and 120–220 and an
// extra of 50, each gains 25: 110 goes to 135, and 170 to 170 + 25 + 12.5 = 207.5.
double StretchPlan::Map(const std::vector<Span>& spans, double extra, double v) {
  double total = 0;
  for (const Span& s : spans) total += s.end - s.start;
  if (total <= 0) return v;
  double shift = 0;
  for (const Span& s : spans) {
    const double share = extra * (s.end - s.start) / total;
    if (v >= s.end) {
      shift += share;
    } else if (v > s.start) {
      // Here `v` lies strictly inside the span, so its length is above zero.
      shift += share * (v - s.start) / (s.end - s.start);
    }
  }
  return v + shift;
}

std::vector<StretchPlan::Span> StretchPlan::ColumnSpans() const {
  std::vector<Span> spans;
  for (const Column& c : columns_) spans.push_back(c.x);
  return spans;
}

// In a narrower window the second column moves left while the selectors above stay, so rows
// reaching above the first column's top are cut to start there. The cut is made on a copy.
std::vector<StretchPlan::Span> StretchPlan::RowSpans(std::size_t column, bool narrow) const {
  std::vector<Span> rows = columns_[column].rows;
  for (Span& row : rows) {
    if (narrow && row.start < topOfCharts_) row.start = topOfCharts_;
  }
  return rows;
}

std::size_t StretchPlan::ColumnOf(const QRect& rect) const {
  // The condition tests c before lowering it: with two columns only index 1 is tried, and whatever
  // lies left of its start falls to column 0.
  for (std::size_t c = columns_.size(); c-- > 1;) {
    if (rect.center().x() >= columns_[c].x.start) return c;
  }
  return 0;
}

// Works from the base layout on each call, so rounding does not add up over many resizes and the
// base size gives back the exact layout.
QRect StretchPlan::Place(QRect layout, bool isChart, QSize client) const {
  if (columns_.empty() || client == base_) return layout;
  const double extraWidth = client.width() - base_.width();
  const double extraHeight = client.height() - base_.height();
  const bool narrow = extraWidth < 0;
  const std::size_t column = ColumnOf(layout);
  const std::vector<Span> xs = ColumnSpans();
  const std::vector<Span> ys = RowSpans(column, narrow);
  auto x = [&](double v) { return static_cast<int>(std::lround(Map(xs, extraWidth, v))); };
  auto y = [&](double v) { return static_cast<int>(std::lround(Map(ys, extraHeight, v))); };
  if (isChart) {
    int top = layout.y();
    // The same cut as in RowSpans(), so the chart's top and its row's start map to the same place.
    if (narrow && top < topOfCharts_) top = topOfCharts_;
    const int left = x(layout.x());
    const int upper = y(top);
    // Each edge is mapped and rounded on its own and the size is their difference, so charts that
    // share an edge still meet.
    return QRect(left, upper, x(End(layout, Qt::Horizontal)) - left,
                 y(End(layout, Qt::Vertical)) - upper);
  }
  // The selectors above the charts keep their places.
  if (End(layout, Qt::Vertical) <= topOfCharts_) return layout;
  // Any other control keeps its size and its offset in its column, closer in a narrower one.
  const Span& span = columns_[column].x;
  // A column shrunk from 400 to 300 gives 0.75, so an offset of 40 becomes 30; in a wider column
  // the cap of 1 keeps it at 40.
  const double scale =
      std::min(1.0, (Map(xs, extraWidth, span.end) - Map(xs, extraWidth, span.start)) /
                        (span.end - span.start));
  const int left = x(span.start) + static_cast<int>(std::lround((layout.x() - span.start) * scale));
  return QRect(QPoint(left, y(layout.y())), layout.size());
}

// Must be created while the children stand in the layout that belongs to `base`; their geometry is
// recorded here once, and a child added later is not moved.
LayoutStretch::LayoutStretch(QWidget* window, QSize base)
    : QObject(window), plan_(ChartRects(window), base) {
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A child that is a window of its own, such as a dialog, has screen coordinates and is no part
    // of the layout.
    if (child->isWindow()) continue;
    controls_.push_back({child, child->geometry(), qobject_cast<QCustomPlot*>(child) != nullptr});
  }
  window->installEventFilter(this);
}

bool LayoutStretch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // Qt sends the resize event after the widget has taken its new size, so size() is already the
    // new one.
    Apply(static_cast<QWidget*>(watched)->size());
  }
  return QObject::eventFilter(watched, event);
}

void LayoutStretch::Apply(QSize client) {
  for (const Control& c : controls_) {
    const QRect place = plan_.Place(c.layout, c.isChart, client);
    if (c.widget->geometry() != place) c.widget->setGeometry(place);
  }
}

// The minimum is applied last and wins over the screen. On a screen area of 1280×720 at 0,0, a
// frame of 1000×800 at 600,100 with a smaller minimum becomes 1000×720 at 280,0. The outer max
// keeps the top left corner in view when the minimum is larger than the area.
QRect FitFrame(QRect frame, QRect available, QSize minimum) {
  QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
  QPoint at = frame.topLeft();
  at.setX(std::max(available.left(),
                   std::min(at.x(), available.left() + available.width() - size.width())));
  at.setY(std::max(available.top(),
                   std::min(at.y(), available.top() + available.height() - size.height())));
  return QRect(at, size);
}

void FitToScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (screen == nullptr) return;
  window->winId();  // the native window, which knows its frame once the window system tells
  QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
  if (frame.isNull()) {
    // Not yet known: a title bar as the style draws one.
    frame = QMargins(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
  }
  const QSize margins(frame.left() + frame.right(), frame.top() + frame.bottom());
  // For a window pos() includes the frame but size() does not, so the margins are added to get the
  // outer rectangle.
  const QRect wanted(window->pos(), window->size() + margins);
  const QRect fitted =
      FitFrame(wanted, screen->availableGeometry(), window->minimumSize() + margins);
  if (fitted == wanted) return;
  window->move(fitted.topLeft());
  // resize() takes the size without the frame, so the margins come off again.
  window->resize(fitted.size() - margins);
}

}  // namespace fof2
