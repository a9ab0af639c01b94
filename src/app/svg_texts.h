// The texts of an SVG written by Qt, where each run of one script (a word in Latin letters
// beside one in Cyrillic) stands as a text element of its own.
#pragma once

#include <QByteArray>

namespace fof2 {

// The SVG with each label one text element: neighbouring text elements of the same font,
// colour and baseline, the second starting where the first ends, joined into the first.
QByteArray JoinSvgTexts(const QByteArray& svg);

}  // namespace fof2
