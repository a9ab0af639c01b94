// The parser of the command line over the command and option tables.
#include "cli/command_line.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_table.h"
#include "cli/option_table.h"
#include "cli/option_values.h"
#include "prepare/import_log.h"

namespace fof2 {

namespace {

struct GivenOption {
  const OptionEntry* entry;
  std::string value;
};

bool Given(const std::vector<GivenOption>& given, std::string_view name) {
  return std::any_of(given.begin(), given.end(),
                     [&](const GivenOption& g) { return g.entry->name == name; });
}

// --help anywhere explains the command it stands with; "help COMMAND" explains COMMAND.
Invocation HelpInvocation(const CommandEntry* command, std::span<const std::string_view> operands) {
  const CommandEntry& help = HelpCommand();
  Invocation invocation;
  invocation.command = &help;
  if (command != &help) {
    invocation.helpTopic = command;
    return invocation;
  }
  if (operands.size() > 1) throw UsageError(std::string(Tr("help takes one command at most")));
  if (!operands.empty()) {
    invocation.helpTopic = FindCommand(operands.front());
    if (invocation.helpTopic == nullptr) {
      throw UsageError(TrFormat("unknown command '{1}'", {operands.front()}));
    }
  }
  return invocation;
}

// The options of a figure for print, with each other and with the outputs.
void CheckFigureOptions(const Invocation& invocation) {
  if (invocation.style && !invocation.plot && !invocation.plotMonths) {
    throw UsageError(std::string(Tr("--style needs --plot or --plot-months")));
  }
  if (invocation.sameScale && !invocation.plotMonths) {
    throw UsageError(std::string(Tr("--same-scale needs --plot-months")));
  }
  if (invocation.plotMonths && (invocation.plot || invocation.format != OutputFormat::Table)) {
    throw UsageError(std::string(Tr("--plot-months excludes --plot, --csv and --ops")));
  }
}

}  // namespace

std::optional<Language> LanguageOf(std::span<const std::string_view> args, const char* environment,
                                   std::string* warning) {
  std::optional<Language> option;
  bool version = false;
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--version") version = true;
    if (option) continue;
    if (args[i] == "--lang" && i + 1 < args.size()) option = ParseLanguage("--lang", args[i + 1]);
    if (args[i].starts_with("--lang=")) option = ParseLanguage("--lang", args[i].substr(7));
  }
  std::optional<Language> language;
  if (environment != nullptr && *environment != '\0') {
    try {
      language = ParseLanguage("FOF2TREND_LANG", environment);
    } catch (const UsageError& error) {
      // A setting of the session should not stop a run that says what it wants.
      if (!option && !version) throw;
      if (warning != nullptr) *warning = TrFormat("{1}; ignored", {error.what()});
    }
  }
  return option ? option : language;
}

Invocation ParseCommandLine(std::span<const std::string_view> args) {
  const CommandEntry* command = nullptr;
  std::vector<GivenOption> given;
  std::vector<std::string_view> operands;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
    if (!isOption) {
      if (command == nullptr) {
        command = FindCommand(arg);
        if (command == nullptr) throw UsageError(TrFormat("unknown command '{1}'", {arg}));
      } else {
        operands.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionEntry* option = FindOption(name);
    if (option == nullptr) throw UsageError(TrFormat("unknown option '{1}'", {name}));
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string_view::npos) {
        throw UsageError(TrFormat("{1} takes no value", {option->name}));
      }
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw UsageError(TrFormat("{1} needs a value ({2})", {option->name, option->value}));
    }
    given.push_back({option, std::move(value)});
  }

  if (Given(given, "--help") || (command != nullptr && command == &HelpCommand())) {
    return HelpInvocation(command, operands);
  }
  // --version anywhere prints the version and nothing else.
  if (Given(given, "--version")) {
    Invocation version;
    version.version = true;
    return version;
  }

  Invocation invocation;
  invocation.command = command;
  std::vector<std::string_view> words = {"fof2trend"};
  words.insert(words.end(), args.begin(), args.end());
  invocation.commandLine = CommandLineText(words);
  const std::string where =
      command == nullptr ? std::string(Tr("the window")) : std::string(command->name);
  std::set<std::string_view> seen;
  for (const GivenOption& option : given) {
    if (!Allows(command, option.entry->name)) {
      throw UsageError(TrFormat("{1} does not apply to {2}", {option.entry->name, where}));
    }
    if (option.entry->name != "-C" && !seen.insert(option.entry->name).second) {
      throw UsageError(TrFormat("{1} is given more than once", {option.entry->name}));
    }
    if (option.entry->name == "--csv" || option.entry->name == "--ops") {
      if (seen.count("--csv") && seen.count("--ops")) {
        throw UsageError(std::string(Tr("--csv and --ops exclude each other")));
      }
    }
    EntryFor(*option.entry, where).apply(invocation, option.value);
  }
  if (invocation.plotSize && !invocation.plot && !invocation.plotMonths) {
    throw UsageError(std::string(Tr("--size needs --plot")));
  }
  if (invocation.plot && invocation.format != OutputFormat::Table) {
    throw UsageError(std::string(Tr("--plot excludes --csv and --ops")));
  }
  CheckFigureOptions(invocation);
  if (command == nullptr) return invocation;  // the window: the first operand names a command
  for (std::string_view required : command->required) {
    if (!seen.count(required)) throw UsageError(TrFormat("{1} needs {2}", {where, required}));
  }
  const std::string_view positional = command->positional;
  const bool manyOperands = positional.ends_with("...");
  if (!manyOperands && operands.size() > (positional.empty() ? 0u : 1u)) {
    throw UsageError(TrFormat("unexpected argument '{1}'", {operands.back()}));
  }
  if (!positional.empty() && operands.empty()) {
    throw UsageError(TrFormat("{1} needs {2}", {where, positional}));
  }
  if (command->finish != nullptr) command->finish(invocation, operands, seen);
  return invocation;
}

}  // namespace fof2
