// The window's trend map: the maps of a study folder with the choice of proxy, model and measure;
// a cell's numbers on hover, and on a click its scatter with the fit and its residual trend.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "views/trend_map/map_figure.h"
#include "views/trend_map/map_inputs.h"

class QComboBox;
class QCustomPlot;
class QLabel;

namespace fof2 {

class TrendMapDialog : public QDialog {
  Q_OBJECT

 public:
  // Computes the map of `folder` (hourly_medians.csv, indices.csv, its study.conf's years, else
  // the medians'): every proxy, period and hour, the linear and quadratic models and the Ap
  // model when the folder has Ap. Throws FileError or std::invalid_argument as trend-map fails.
  explicit TrendMapDialog(const std::string& folder, QWidget* parent = nullptr);
  ~TrendMapDialog() override;

  QComboBox* Proxy() const { return proxy_; }
  QComboBox* Model() const { return model_; }
  QComboBox* Measure() const { return measure_; }
  QCustomPlot* Map() const { return map_; }
  QCustomPlot* Scatter() const { return scatter_; }
  QCustomPlot* Residuals() const { return residuals_; }
  const TrendMap& Computed() const { return *trendMap_; }

  // The numbers of the cell at the map's column and row (the hover's text).
  QString CellText(int column, int row) const;
  // Shows the cell's scatter with its fit and its residual trend with its line.
  void ShowCell(int column, int row);

 private:
  void Redraw();
  bool CellAt(const QPoint& pixel, int& column, int& row) const;

  std::unique_ptr<TrendMapInputs> inputs_;
  std::unique_ptr<TrendMap> trendMap_;
  QComboBox* proxy_;
  QComboBox* model_;
  QComboBox* measure_;
  QCustomPlot* map_;
  QCustomPlot* scatter_;
  QCustomPlot* residuals_;
  QLabel* cellLabel_;
};

}  // namespace fof2
