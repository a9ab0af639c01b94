// The command line of fof2trend: which command runs and with which settings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/invocation.h"
#include "text/messages.h"

namespace fof2 {

// The language of the run, before the command line is parsed (so that its errors are in it too):
// --lang's value, else `environment` (FOF2TREND_LANG's value, may be null or empty), else none.
// Throws UsageError for a value that names no language; a variable that names none is ignored,
// with the reason in `warning`, when --lang decides or the run only prints --version.
std::optional<Language> LanguageOf(std::span<const std::string_view> args, const char* environment,
                                   std::string* warning = nullptr);

// Parses the arguments after the program name. Options may stand before or after the command.
Invocation ParseCommandLine(std::span<const std::string_view> args);

}  // namespace fof2
