// The trend map dialog over the core's map, its panels and the cells' own points.
#include "app/trend_map_dialog.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <thread>

#include "app/heat_map_figure.h"
#include "data/study_config.h"
#include "views/trend_map/map_files.h"

namespace fof2 {

namespace {

QString Number(double value, int decimals) {
  return IsAvailable(value) ? QString::number(value, 'f', decimals)
                            : QCoreApplication::translate("Window", "н/д");
}

constexpr MapMeasure Measures[] = {MapMeasure::Slope, MapMeasure::SlopePercent, MapMeasure::R2,
                                   MapMeasure::P};

QCPGraph* Series(QCustomPlot* plot, int index, QColor colour, bool line) {
  while (plot->graphCount() <= index) plot->addGraph();
  QCPGraph* graph = plot->graph(index);
  graph->data()->clear();
  graph->setPen(QPen(colour, line ? 2 : 1));
  graph->setLineStyle(line ? QCPGraph::lsLine : QCPGraph::lsNone);
  graph->setScatterStyle(line ? QCPScatterStyle() : QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
  return graph;
}

}  // namespace

TrendMapDialog::TrendMapDialog(const std::string& folder, QWidget* parent)
    : QDialog(parent),
      proxy_(new QComboBox(this)),
      model_(new QComboBox(this)),
      measure_(new QComboBox(this)),
      map_(new QCustomPlot(this)),
      scatter_(new QCustomPlot(this)),
      residuals_(new QCustomPlot(this)),
      cellLabel_(new QLabel(this)) {
  setObjectName(QStringLiteral("TrendMapDialog"));
  setWindowTitle(QCoreApplication::translate("Window", "Карта трендов"));
  inputs_ = std::make_unique<TrendMapInputs>(ReadTrendMapInputs(folder, 10, 20));
  TrendMapRequest request;
  request.proxies = DefaultProxies(*inputs_);
  request.models = {RegressionModel::Linear, RegressionModel::Quadratic};
  if (inputs_->Index(ApIndexName) != nullptr) request.models.push_back(RegressionModel::Ap);
  for (int t = 0; t < static_cast<int>(MapPeriods().size()); ++t) request.periods.push_back(t);
  for (int h = 0; h < 24; ++h) request.hours.push_back(h);
  const QString conf = QString::fromStdString(folder) + QStringLiteral("/") +
                       QString::fromLatin1(StudyConfigName.data(), StudyConfigName.size());
  request.years =
      QFileInfo::exists(conf) ? ReadStudyConfig(folder).years : inputs_->medians.years();
  request.workers = std::max(1u, std::thread::hardware_concurrency());
  trendMap_ = std::make_unique<TrendMap>(ComputeTrendMap(*inputs_, request));

  proxy_->setObjectName(QStringLiteral("MapProxy"));
  model_->setObjectName(QStringLiteral("MapModel"));
  measure_->setObjectName(QStringLiteral("MapMeasure"));
  map_->setObjectName(QStringLiteral("MapChart"));
  scatter_->setObjectName(QStringLiteral("CellScatter"));
  residuals_->setObjectName(QStringLiteral("CellResiduals"));
  for (const std::string& name : request.proxies) proxy_->addItem(QString::fromStdString(name));
  for (const RegressionModel model : request.models) {
    model_->addItem(QString::fromLatin1(Describe(model).name.data(),
                                        static_cast<qsizetype>(Describe(model).name.size())));
  }
  measure_->addItems({QCoreApplication::translate("Window", "тренд, кГц/год"),
                      QCoreApplication::translate("Window", "тренд, %/год"), QStringLiteral("R2"),
                      QCoreApplication::translate("Window", "p тренда")});

  auto* choices = new QHBoxLayout;
  for (auto [label, box] : {std::pair{QCoreApplication::translate("Window", "Индекс:"), proxy_},
                            {QCoreApplication::translate("Window", "Модель:"), model_},
                            {QCoreApplication::translate("Window", "Величина:"), measure_}}) {
    choices->addWidget(new QLabel(label, this));
    choices->addWidget(box);
  }
  choices->addStretch();
  auto* cell = new QHBoxLayout;
  cell->addWidget(scatter_);
  cell->addWidget(residuals_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(map_, 3);
  cellLabel_->setText(QCoreApplication::translate(
      "Window", "Щелчок по клетке показывает её точки и тренд остатков."));
  cellLabel_->setWordWrap(true);
  layout->addWidget(cellLabel_);
  layout->addLayout(cell, 2);
  resize(1000, 820);

  for (QComboBox* box : {proxy_, model_, measure_}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  }
  map_->setMouseTracking(true);
  connect(map_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
    int column = 0, row = 0;
    const QPoint at = event->position().toPoint();
    if (CellAt(at, column, row)) {
      QToolTip::showText(map_->mapToGlobal(at), CellText(column, row), map_);
    } else {
      QToolTip::hideText();
    }
  });
  connect(map_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    int column = 0, row = 0;
    if (CellAt(event->position().toPoint(), column, row)) ShowCell(column, row);
  });
  Redraw();
}

TrendMapDialog::~TrendMapDialog() = default;

void TrendMapDialog::Redraw() {
  const auto measure = Measures[std::max(0, measure_->currentIndex())];
  DrawHeatMap(map_, TrendMapPanel(*trendMap_, static_cast<std::size_t>(proxy_->currentIndex()),
                                  static_cast<std::size_t>(model_->currentIndex()), measure));
}

bool TrendMapDialog::CellAt(const QPoint& pixel, int& column, int& row) const {
  if (map_->xAxis == nullptr) return false;
  column = static_cast<int>(std::lround(map_->xAxis->pixelToCoord(pixel.x())));
  row = static_cast<int>(std::lround(map_->yAxis->pixelToCoord(pixel.y())));
  return map_->axisRect()->rect().contains(pixel) && column >= 0 &&
         column < static_cast<int>(trendMap_->request.hours.size()) && row >= 0 &&
         row < static_cast<int>(trendMap_->request.periods.size());
}

QString TrendMapDialog::CellText(int column, int row) const {
  const TrendMapRequest& request = trendMap_->request;
  const CellTrend& cell = trendMap_
                              ->At(static_cast<std::size_t>(proxy_->currentIndex()),
                                   static_cast<std::size_t>(model_->currentIndex()),
                                   static_cast<std::size_t>(row), static_cast<std::size_t>(column))
                              .whole;
  const QString where =
      QString::fromLatin1(
          MapPeriods()[static_cast<std::size_t>(request.periods[row])].name.data()) +
      QStringLiteral(", ") + QString::number(request.hours[static_cast<std::size_t>(column)]) +
      QCoreApplication::translate("Window", " ч");
  if (!cell.error.empty()) {
    return where + QStringLiteral(": n = ") + QString::number(cell.n) + QStringLiteral(", ") +
           QString::fromStdString(cell.error);
  }
  return where + QStringLiteral(" (") + QString::number(cell.firstYear) + QStringLiteral("–") +
         QString::number(cell.lastYear) + QStringLiteral(", n = ") + QString::number(cell.n) +
         QStringLiteral(")\n") + QCoreApplication::translate("Window", "тренд ") +
         Number(cell.trend.ols.slope, 2) +
         QCoreApplication::translate("Window", " кГц/год, 95% с учётом r1: ") +
         Number(cell.trend.serial.ciLow, 2) + QStringLiteral(" … ") +
         Number(cell.trend.serial.ciHigh, 2) + QStringLiteral("\n") +
         QCoreApplication::translate("Window", "Сен ") + Number(cell.trend.sen.slope, 2) +
         QStringLiteral(", p = ") + Number(cell.trend.ols.p, 4) +
         QCoreApplication::translate("Window", ", Манн–Кендалл p = ") + Number(cell.trend.mk.p, 4) +
         QStringLiteral("\nR2 = ") + Number(cell.fit.r2, 3) +
         QCoreApplication::translate("Window", ", совместная модель ") +
         Number(cell.joint.slope, 2) + QStringLiteral(" ± ") + Number(cell.joint.se, 2) +
         QCoreApplication::translate("Window", " кГц/год");
}

void TrendMapDialog::ShowCell(int column, int row) {
  const TrendMapRequest& request = trendMap_->request;
  const auto p = static_cast<std::size_t>(proxy_->currentIndex());
  const auto m = static_cast<std::size_t>(model_->currentIndex());
  const RegressionModel model = request.models[m];
  const CellTrend& cell =
      trendMap_->At(p, m, static_cast<std::size_t>(row), static_cast<std::size_t>(column)).whole;
  std::vector<RegressionPoint> points = CellPoints(
      inputs_->medians, *inputs_->Index(request.proxies[p]),
      model == RegressionModel::Ap ? inputs_->Index(ApIndexName) : nullptr,
      MapPeriods()[static_cast<std::size_t>(request.periods[static_cast<std::size_t>(row)])],
      request.hours[static_cast<std::size_t>(column)], request.years);
  cellLabel_->setText(CellText(column, row));
  QCPGraph* observed = Series(scatter_, 0, Qt::blue, false);
  QCPGraph* fitted = Series(scatter_, 1, Qt::red, true);
  QCPGraph* residual = Series(residuals_, 0, Qt::blue, false);
  QCPGraph* line = Series(residuals_, 1, Qt::red, true);
  if (cell.error.empty()) {
    // The points in year order, as the fit's residuals are.
    std::stable_sort(
        points.begin(), points.end(),
        [](const RegressionPoint& a, const RegressionPoint& b) { return a.year < b.year; });
    std::vector<std::pair<double, double>> fit;
    for (std::size_t i = 0; i < points.size(); ++i) {
      observed->addData(points[i].proxy, points[i].fof2);
      fit.emplace_back(points[i].proxy, points[i].fof2 - cell.fit.residualsKhz[i] / 1000);
      residual->addData(points[i].year, cell.fit.residualsKhz[i]);
    }
    std::sort(fit.begin(), fit.end());
    for (const auto& [x, y] : fit) fitted->addData(x, y);
    for (const double year : {points.front().year, points.back().year}) {
      line->addData(year, cell.trend.ols.intercept + cell.trend.ols.slope * year);
    }
  }
  scatter_->xAxis->setLabel(QString::fromStdString(request.proxies[p]));
  scatter_->yAxis->setLabel(QCoreApplication::translate("Window", "foF2, МГц"));
  residuals_->xAxis->setLabel(QCoreApplication::translate("Window", "год"));
  residuals_->yAxis->setLabel(QCoreApplication::translate("Window", "остаток, кГц"));
  for (QCustomPlot* plot : {scatter_, residuals_}) {
    plot->rescaleAxes();
    // The extreme points whole, not cut by the axes.
    plot->xAxis->scaleRange(1.1);
    plot->yAxis->scaleRange(1.1);
    plot->replot();
  }
}

}  // namespace fof2
