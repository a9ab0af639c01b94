// The program's own texts in the language chosen at start: one table per language, keyed by the
// text as the program prints it by default (UTF-8). Qt-free, for the core and the batch front end.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fof2 {

// Default: every text as it always was (Russian captions and chart texts, English messages);
// Russian and English: every text in that language.
enum class Language { Default, Russian, English };

// "ru" or "en" (any case); nothing for another name.
std::optional<Language> LanguageNamed(std::string_view name);

// Set once at start, before any thread runs; Default until then.
void SetLanguage(Language language);
Language CurrentLanguage();

// One row of a language's table: the default text and the same text in that language. Both hold
// the same placeholders ({1}, {2}, … and printf conversions such as %5.2f).
struct MessageRow {
  std::string_view text;
  std::string_view translation;
};

// The table of a language; empty for Default.
std::span<const MessageRow> MessageTable(Language language);

// `text` in the current language: its translation, or `text` itself when the table has none.
std::string_view Tr(std::string_view text);

// The pattern with {1} … {9} replaced by the arguments in order; other text is kept as it is.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// Tr, then Format: the usual way to build a message with values in it.
std::string TrFormat(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace fof2
