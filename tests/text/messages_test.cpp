// The message tables and their look-up: every row of a language keeps its placeholders and is in
// that language, Format fills what it names and nothing else, and the language in force decides.
#include "text/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fof2 {
namespace {

// The placeholders of a text in order of appearance: {1} … {9} and printf conversions such as
// %5.2f (a % followed by anything else, "95 % intervals", is text).
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(
      R"(\{[1-9]\}|%[-+#0]*[0-9]*(\.[0-9]+)?(ll|l|h|L)?[diouxXeEfFgGaAcsp%])");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
       it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

// Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1.
bool HasCyrillic(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == 0xD0 || byte == 0xD1;
  });
}

struct TableCase {
  const char* name;
  Language language;
  bool defaultIsRussian;  // the keys are Russian defaults, the translations English
};

class MessageTables : public testing::TestWithParam<TableCase> {};

TEST_P(MessageTables, EveryRowKeepsItsPlaceholdersAndIsInItsLanguage) {
  const TableCase& c = GetParam();
  const auto table = MessageTable(c.language);
  ASSERT_FALSE(table.empty());
  std::set<std::string_view> keys;
  for (const MessageRow& row : table) {
    SCOPED_TRACE(std::string(row.text));
    EXPECT_TRUE(keys.insert(row.text).second) << "given twice";
    EXPECT_FALSE(row.translation.empty());
    EXPECT_NE(row.text, row.translation);
    // A {1} left out or a %5.2f turned into %5.1f would print wrong values, or none.
    std::vector<std::string> from = Placeholders(std::string(row.text));
    std::vector<std::string> to = Placeholders(std::string(row.translation));
    std::sort(from.begin(), from.end());
    std::sort(to.begin(), to.end());
    EXPECT_EQ(from, to) << row.translation;
    // A row in the wrong table would never be looked up by the texts it is meant for. (A
    // Russian default may be Latin letters with a decimal comma: "F10,7".)
    if (!c.defaultIsRussian) {
      EXPECT_FALSE(HasCyrillic(row.text));
    }
    EXPECT_EQ(HasCyrillic(row.translation), !c.defaultIsRussian) << row.translation;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageTables,
                         testing::Values(TableCase{"English", Language::English, true},
                                         TableCase{"Russian", Language::Russian, false}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(MessageTables, DefaultHasNoTable) { EXPECT_TRUE(MessageTable(Language::Default).empty()); }

// The language in force for one test; Default again after it.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(Language language) { SetLanguage(language); }
  ~ScopedLanguage() { SetLanguage(Language::Default); }
};

TEST(Tr, TheLanguageInForceChoosesTheText) {
  const struct {
    Language language;
    const char* text;
    const char* expected;
  } cases[] = {
      {Language::Default, "Линейный тренд %5.2f кГц/год", "Линейный тренд %5.2f кГц/год"},
      {Language::Default, "Cancelled: the files were not changed",
       "Cancelled: the files were not changed"},
      {Language::English, "Линейный тренд %5.2f кГц/год", "Linear trend %5.2f kHz/year"},
      {Language::English, "Cancelled: the files were not changed",
       "Cancelled: the files were not changed"},
      {Language::Russian, "Cancelled: the files were not changed", "Отменено: файлы не изменены"},
      {Language::Russian, "Линейный тренд %5.2f кГц/год", "Линейный тренд %5.2f кГц/год"},
      // A text no table holds is shown as it is.
      {Language::English, "not in any table", "not in any table"},
      {Language::Russian, "not in any table", "not in any table"},
  };
  for (const auto& c : cases) {
    const ScopedLanguage language(c.language);
    EXPECT_EQ(Tr(c.text), c.expected) << static_cast<int>(c.language) << " " << c.text;
  }
}

TEST(Tr, TranslationsEndInAZeroForWhatCallers) {
  // what() hands Tr's text on as a C string: it must end where the view ends.
  for (const Language language : {Language::English, Language::Russian}) {
    for (const MessageRow& row : MessageTable(language)) {
      EXPECT_EQ(row.translation.data()[row.translation.size()], '\0') << row.text;
    }
  }
}

TEST(Format, FillsTheNumberedPlaceholdersOnly) {
  const struct {
    const char* pattern;
    std::vector<std::string_view> arguments;
    const char* expected;
  } cases[] = {
      {"{1} of {2}: {3}", {"F10.7", "1957-03-01", "bad"}, "F10.7 of 1957-03-01: bad"},
      {"{2} before {1}", {"a", "b"}, "b before a"},
      {"{1} and {1}", {"x"}, "x and x"},
      {"no placeholder", {"x"}, "no placeholder"},
      // Not placeholders, or with no argument: kept as they are.
      {"{3} {0} {} {x} {1", {"a", "b"}, "{3} {0} {} {x} {1"},
      {"%5.2f {1}%", {"7"}, "%5.2f 7%"},
      // An argument is never read for placeholders itself.
      {"{1}{2}", {"{2}", "z"}, "{2}z"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    std::string got;
    switch (c.arguments.size()) {
      case 0:
        got = Format(c.pattern, {});
        break;
      case 1:
        got = Format(c.pattern, {c.arguments[0]});
        break;
      case 2:
        got = Format(c.pattern, {c.arguments[0], c.arguments[1]});
        break;
      default:
        got = Format(c.pattern, {c.arguments[0], c.arguments[1], c.arguments[2]});
        break;
    }
    EXPECT_EQ(got, c.expected) << c.pattern;
  }
}

TEST(LanguageNamed, TakesTheTwoNamesInAnyCase) {
  const struct {
    const char* name;
    std::optional<Language> expected;
  } cases[] = {
      {"en", Language::English}, {"EN", Language::English}, {"ru", Language::Russian},
      {"Ru", Language::Russian}, {"", std::nullopt},        {"eng", std::nullopt},
      {"de", std::nullopt},      {"en ", std::nullopt},     {"default", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageNamed(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace fof2
