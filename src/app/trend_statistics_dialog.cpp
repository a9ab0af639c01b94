// The trend statistics dialog and the Chart3 title's line, over the core's statistics and texts.
#include "app/trend_statistics_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/chart_export.h"
#include "text/messages.h"
#include "views/trend_statistics_format.h"

namespace fof2 {

namespace {

QString NotAvailableText() { return QCoreApplication::translate("Window", "н/д"); }
const QColor SelectedMonthColour(0xFF, 0xF2, 0xB3);

QString Cell(const std::string& text) {
  return text.empty() ? NotAvailableText() : QString::fromUtf8(text).trimmed();
}

}  // namespace

TrendStatisticsDialog::TrendStatisticsDialog(std::vector<MonthTrendStatistics> rows,
                                             int selectedMonth, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), table_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("TrendStatisticsDialog"));
  const QString regression =
      rows_.empty() ? QString() : QString::fromLatin1(RegressionName(rows_.front().regression));
  setWindowTitle(QCoreApplication::translate("Window", "Статистика тренда: регрессия ") +
                 regression);

  auto* heading =
      new QLabel(QCoreApplication::translate(
                     "Window",
                     "Отклонения Dfof2 (Chart3) по месяцам: наклоны и 95% интервалы в кГц/год. "
                     "* — p < 0.05: тест отвергает «тренда нет» на уровне 5%."),
                 this);
  heading->setWordWrap(true);

  // What a month's view warned of (a file read only in part), once each: its row stands on what
  // was read.
  QStringList warnings;
  for (const MonthTrendStatistics& row : rows_) {
    for (const std::string& warning : row.warnings) {
      const QString text = QString::fromUtf8(warning);
      if (!warnings.contains(text)) warnings << text;
    }
  }
  auto* warned = new QLabel(warnings.join(QLatin1Char('\n')), this);
  warned->setObjectName(QStringLiteral("WarningsLabel"));
  warned->setWordWrap(true);
  warned->setVisible(!warnings.isEmpty());

  const auto columns = StatisticsColumns();
  table_->setObjectName(QStringLiteral("StatisticsTable"));
  table_->setColumnCount(static_cast<int>(columns.size()));
  table_->setRowCount(static_cast<int>(rows_.size()));
  QStringList headers;
  for (const StatisticsColumn& column : columns) {
    const std::string_view header = Tr(column.windowHeader);
    headers << QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
  }
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->setVisible(false);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const MonthTrendStatistics& row = rows_[r];
    const int at = static_cast<int>(r);
    // A row with an error: its month and regression, then the message across the rest.
    const std::size_t filled = row.error.empty() ? columns.size() : 2;
    for (std::size_t c = 0; c < filled; ++c) {
      auto* item = new QTableWidgetItem(Cell(columns[c].text(row)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(at, static_cast<int>(c), item);
    }
    if (!row.error.empty()) {
      table_->setItem(at, 2, new QTableWidgetItem(QString::fromUtf8(row.error)));
      table_->setSpan(at, 2, 1, static_cast<int>(columns.size()) - 2);
    }
    if (row.month == selectedMonth) {
      for (int c = 0; c < table_->columnCount(); ++c) {
        if (QTableWidgetItem* item = table_->item(at, c)) {
          item->setBackground(SelectedMonthColour);
          QFont font = item->font();
          font.setBold(true);
          item->setFont(font);
        }
      }
      table_->selectRow(at);
    }
  }
  table_->resizeColumnsToContents();

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QCoreApplication::translate("Window", "Закрыть"),
                     QDialogButtonBox::RejectRole);
  QPushButton* copy = buttons->addButton(QCoreApplication::translate("Window", "Копировать"),
                                         QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("CopyButton"));
  QPushButton* save = buttons->addButton(QCoreApplication::translate("Window", "Сохранить CSV…"),
                                         QDialogButtonBox::ActionRole);
  save->setObjectName(QStringLiteral("SaveButton"));
  connect(copy, &QPushButton::clicked, this, &TrendStatisticsDialog::Copy);
  connect(save, &QPushButton::clicked, this, &TrendStatisticsDialog::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(warned);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  // Sized to the whole table without scrolling; the window shows it shrunk to the screen.
  const int frame = 2 * table_->frameWidth();
  table_->setMinimumSize(
      table_->verticalScrollBar()->sizeHint().width() + table_->horizontalHeader()->length() +
          frame,
      table_->horizontalHeader()->sizeHint().height() + table_->verticalHeader()->length() + frame);
  resize(sizeHint());
  table_->setMinimumSize(0, 0);
  for (const MonthTrendStatistics& row : rows_) {
    if (row.month == selectedMonth) {
      table_->scrollToItem(table_->item(static_cast<int>(&row - rows_.data()), 0));
    }
  }
}

QString TrendStatisticsDialog::TabSeparatedText() const {
  QString text;
  for (int c = 0; c < table_->columnCount(); ++c) {
    text += (c == 0 ? QString() : QStringLiteral("\t")) + table_->horizontalHeaderItem(c)->text();
  }
  text += QLatin1Char('\n');
  for (int r = 0; r < table_->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table_->columnCount(); ++c) {
      // A spanned error stands in its first cell only.
      const QTableWidgetItem* item = table_->item(r, c);
      if (item != nullptr) cells << item->text();
    }
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

QString TrendStatisticsDialog::SaveCsv(const QString& path) const {
  const std::string csv = TrendStatisticsCsv(rows_);
  // The old file stays whole unless the new one is written to its end.
  try {
    WriteExportFile(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
  } catch (const ExportError& error) {
    return QString::fromUtf8(error.what());
  }
  return {};
}

void TrendStatisticsDialog::Copy() { QApplication::clipboard()->setText(TabSeparatedText()); }

void TrendStatisticsDialog::Save() {
  const QString regression =
      rows_.empty() ? QString() : QString::fromLatin1(RegressionName(rows_.front().regression));
  const QString path = QFileDialog::getSaveFileName(
      this, QCoreApplication::translate("Window", "Сохранить статистику тренда"),
      QStringLiteral("trend_statistics_%1.csv").arg(regression), QStringLiteral("CSV (*.csv)"));
  if (path.isEmpty()) return;
  const QString error = SaveCsv(path);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

QString TrendStatisticsTooltip(const MonthTrendStatistics& row) {
  if (!row.error.empty()) {
    return QCoreApplication::translate("Window", "Статистика тренда недоступна: ") +
           QString::fromUtf8(row.error);
  }
  const SenSlope& sen = row.statistics.sen;
  const QString interval = Cell(IntervalText(sen.ciLow, sen.ciHigh));
  return QCoreApplication::translate(
             "Window",
             "Наклон Сена %1 кГц/год, 95% интервал %2; p Манна–Кендалла %3, "
             "p Хамеда–Рао %4")
      .arg(Cell(SlopeText(sen.slope)), interval, Cell(PValueText(row.statistics.mk.p)),
           Cell(PValueText(row.statistics.hr.p)));
}

}  // namespace fof2
