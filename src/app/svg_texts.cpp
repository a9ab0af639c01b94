// Joining the runs of a label in an SVG back into one text element.
#include "app/svg_texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <optional>

namespace fof2 {

namespace {

// One <text> element as Qt's SVG generator writes it: its attributes around x and y, then the
// content on the next line.
const QRegularExpression TextElement(QStringLiteral(
    R"re(<text ([^>]*?) x="([-0-9.e]+)" y="([-0-9.e]+)" ([^>]*?)\s*>([^<]*)</text>\s*)re"));

const QRegularExpression Attribute(QStringLiteral(R"re(([a-z-]+)="([^"]*)")re"));

struct Run {
  qsizetype start = 0;
  qsizetype end = 0;
  QString before, after, content;
  double x = 0, y = 0;
  bool joined = false;
};

QString Unescaped(QString text) {
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&apos;"), QLatin1String("'"));
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

// The width of the run's text in the font its attributes name, in the SVG's units (pixels).
double Advance(const Run& run) {
  static const QImage device(1, 1, QImage::Format_RGB32);  // 96 dpi, as the SVG's pixels
  QFont font;
  for (const QRegularExpressionMatch& m : Attribute.globalMatch(run.after)) {
    if (m.captured(1) == QLatin1String("font-family")) font.setFamily(m.captured(2));
    if (m.captured(1) == QLatin1String("font-size"))
      font.setPointSizeF(m.captured(2).toDouble() * 0.75);
    if (m.captured(1) == QLatin1String("font-weight")) {
      font.setWeight(static_cast<QFont::Weight>(m.captured(2).toInt()));
    }
  }
  return QFontMetricsF(font, &device).horizontalAdvance(Unescaped(run.content));
}

double FontSize(const Run& run) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral(R"re(font-size="([0-9.]+)")re")).match(run.after);
  return m.hasMatch() ? m.captured(1).toDouble() : 10.0;
}

}  // namespace

QByteArray JoinSvgTexts(const QByteArray& svg) {
  const QString text = QString::fromUtf8(svg);
  QString out;
  out.reserve(text.size());
  qsizetype copied = 0;
  std::optional<Run> open;  // a text element being joined, not yet written
  auto flush = [&] {
    if (!open) return;
    if (!open->joined) {
      out += QStringView(text).mid(open->start, open->end - open->start);
    } else {
      out += QStringLiteral("<text %1 x=\"%2\" y=\"%3\" %4\n >%5</text>\n")
                 .arg(open->before, QString::number(open->x), QString::number(open->y), open->after,
                      open->content);
    }
    copied = open->end;
    open.reset();
  };
  for (const QRegularExpressionMatch& m : TextElement.globalMatch(text)) {
    Run run{m.capturedStart(),
            m.capturedEnd(),
            m.captured(1),
            m.captured(4),
            m.captured(5),
            m.captured(2).toDouble(),
            m.captured(3).toDouble(),
            false};
    if (open && run.start == open->end && run.before == open->before && run.after == open->after &&
        run.y == open->y && std::abs(open->x + Advance(*open) - run.x) < FontSize(run) * 0.2) {
      open->content += run.content;
      open->end = run.end;
      open->joined = true;
      continue;
    }
    flush();
    out += QStringView(text).mid(copied, run.start - copied);
    copied = run.start;
    open = run;
  }
  flush();
  out += QStringView(text).mid(copied);
  return out.toUtf8();
}

}  // namespace fof2
