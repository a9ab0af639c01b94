// The standard error display and its full-stop rule.
#include "app/error_display.h"

#include <QMessageBox>
#include <new>

#include "text/messages.h"

namespace fof2 {

std::string ErrorMessage(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return std::string(Tr("Out of memory"));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

QString WithFullStop(const QString& message) {
  if (message.isEmpty() || message.back().unicode() <= u'.') return message;
  return message + u'.';
}

void ShowStandardError(QWidget* parent, std::exception_ptr error) {
  const QString text = WithFullStop(QString::fromStdString(ErrorMessage(error)));
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ProgramName), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

}  // namespace fof2
