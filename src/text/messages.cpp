// The language in force and the look-up in its table.
#include "text/messages.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>

namespace fof2 {

std::span<const MessageRow> RussianMessages();
std::span<const MessageRow> EnglishMessages();

namespace {

std::atomic<Language> current{Language::Default};

using Index = std::unordered_map<std::string_view, std::string_view>;

Index MakeIndex(std::span<const MessageRow> rows) {
  Index index;
  for (const MessageRow& row : rows) index.emplace(row.text, row.translation);
  return index;
}

const Index& IndexOf(Language language) {
  static const Index none;
  static const Index russian = MakeIndex(RussianMessages());
  static const Index english = MakeIndex(EnglishMessages());
  switch (language) {
    case Language::Russian:
      return russian;
    case Language::English:
      return english;
    case Language::Default:
      break;
  }
  return none;
}

}  // namespace

std::optional<Language> LanguageNamed(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (lower == "ru") return Language::Russian;
  if (lower == "en") return Language::English;
  return std::nullopt;
}

void SetLanguage(Language language) { current.store(language); }

Language CurrentLanguage() { return current.load(); }

std::span<const MessageRow> MessageTable(Language language) {
  switch (language) {
    case Language::Russian:
      return RussianMessages();
    case Language::English:
      return EnglishMessages();
    case Language::Default:
      break;
  }
  return {};
}

std::string_view Tr(std::string_view text) {
  const Index& index = IndexOf(CurrentLanguage());
  const auto found = index.find(text);
  return found == index.end() ? text : found->second;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9' && pattern[i + 2] == '}') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < arguments.size()) {
        text += *(arguments.begin() + n);
        i += 2;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

std::string TrFormat(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  return Format(Tr(pattern), arguments);
}

}  // namespace fof2
