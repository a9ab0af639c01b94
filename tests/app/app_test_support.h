// Shared pieces of the window tests: the application object, a working directory with fixture
// files, catching the message boxes a handler shows, and a started window.
#pragma once

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tform1.h"

class QCustomPlot;

namespace fof2::test {

// Created on first use, so that listing the tests needs no display. The settings of the program
// (QSettings) are kept in a temporary folder of the test run.
QApplication& TestApplication();

// A temporary working directory for the duration of a test; the previous one comes back after.
class WorkingDirectory {
 public:
  WorkingDirectory();
  ~WorkingDirectory();
  // Writes `text` into `name` in the directory.
  void Write(const QString& name, const std::string& text) const;
  QString Path(const QString& name) const;
  std::string Read(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// What a message box showed.
struct ShownBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
};

// Runs `action`; every message box that opens meanwhile is recorded and closed with its default
// button. Returns the boxes in the order shown. `shown`, when given, sees each box while it is
// open.
std::vector<ShownBox> CatchBoxes(const std::function<void()>& action,
                                 const std::function<void(QMessageBox&)>& shown = {});

// For CatchBoxes: answers the question before a median rebuild with Заменить; other boxes are left
// to be closed.
void ClickReplace(QMessageBox& box);

// The sample's monthly January file and both tables, as a window needs them to start.
void WriteSampleStart(const WorkingDirectory& dir);
// All twelve monthly files of the sample and both tables.
void WriteSampleAll(const WorkingDirectory& dir);
// A file of the shipped sample.
std::string ReadSample(const std::string& name);

// The window started on the sample's twelve months and tables, and shown.
struct StartedWindow {
  StartedWindow();
  QCustomPlot* Plot(const char* name);

  QApplication& application = TestApplication();  // before any widget
  WorkingDirectory dir;
  TForm1 form;
};

}  // namespace fof2::test
