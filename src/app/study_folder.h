// What the window shows of the study it has open: the caption, the index on Chart2's axis, the
// trend orders offered, and the folders opened before (kept in the user's settings).
#pragma once

#include <QString>
#include <QStringList>

#include "data/study_config.h"

class QCustomPlot;

namespace fof2 {

// The layout's caption with the study's index in place of "F10,7", and the folder's name after
// it when one is given; the default study without a folder keeps the layout's caption.
QString StudyCaption(const Study& study, const QString& folderName);

// Chart2's bottom axis names the study's index.
void ShowStudyIndex(QCustomPlot& chart2, const Study& study);

// How many trend orders the selector offers, from the lowest: all, fewer for a span of less than
// twice the highest order's years (order k needs 2k years).
int TrendOrderCount(const YearSpan& years);

// The study folders opened in the window, the most recent first (at most RecentFolderCount).
inline constexpr int RecentFolderCount = 8;
QStringList RecentStudyFolders();
// Puts `folder` (an absolute path) first in the list.
void RememberStudyFolder(const QString& folder);

}  // namespace fof2
