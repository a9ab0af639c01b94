// The standard error display: the message box that shows an error which ended a handler.
#pragma once

#include <QString>
#include <exception>
#include <string>

class QWidget;

namespace fof2 {

// The caption of every message box of the window.
inline constexpr const char* ProgramName = "fof2trend";

// The text of an error: what() of a standard exception, "Out of memory" for a failed allocation,
// empty for anything else.
std::string ErrorMessage(std::exception_ptr error);

// The message as the box shows it: a full stop is appended when the message is not empty and its
// last character has a higher code than ".".
QString WithFullStop(const QString& message);

// A modal critical box with OK, captioned with the program's name; returns when it is closed.
void ShowStandardError(QWidget* parent, std::exception_ptr error);

}  // namespace fof2
