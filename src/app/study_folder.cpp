// The study as the window shows it, and the list of recent study folders.
#include "app/study_folder.h"

#include <QCoreApplication>
#include <QSettings>
#include <algorithm>

#include "analysis/harmonic_smoothing.h"
#include "qcustomplot.h"
#include "text/messages.h"

namespace fof2 {

namespace {

const QString RecentKey = QStringLiteral("study/recentFolders");

}  // namespace

QString StudyCaption(const Study& study, const QString& folderName) {
  const std::string_view label = Tr(Describe(study.index).label);
  QString caption = QCoreApplication::translate("Window", "Тренды fof2 и солнечная активность ") +
                    QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  if (!folderName.isEmpty()) caption += QStringLiteral(" — ") + folderName;
  return caption;
}

void ShowStudyIndex(QCustomPlot& chart2, const Study& study) {
  const std::string_view label = Tr(Describe(study.index).label);
  chart2.xAxis->setLabel(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
}

// The smoothing of order k fits windows of the span divided by k, each of two years at least.
int TrendOrderCount(const YearSpan& years) {
  return std::clamp(years.Count() / 2, LowestTrendOrder, HighestTrendOrder);
}

QStringList RecentStudyFolders() {
  QStringList folders = QSettings().value(RecentKey).toStringList();
  folders.removeAll(QString());
  return folders.mid(0, RecentFolderCount);
}

void RememberStudyFolder(const QString& folder) {
  QStringList folders = RecentStudyFolders();
  folders.removeAll(folder);
  folders.prepend(folder);
  QSettings().setValue(RecentKey, folders.mid(0, RecentFolderCount));
}

}  // namespace fof2
