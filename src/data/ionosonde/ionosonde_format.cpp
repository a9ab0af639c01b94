// The table of ionosonde formats and the field readers they share.
#include "data/ionosonde/ionosonde_format.h"

#include <charconv>

#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

// The names are constants beside the formats: the command line's option table lists them before
// main, when the format objects of the other files may not be initialised yet.
struct NamedFormat {
  std::string_view name;
  const IonosondeFormat* format;
};
constexpr NamedFormat Formats[] = {{"giro", &GiroFormat},
                                   {"spidr", &SpidrFormat},
                                   {"csv", &CsvFormat},
                                   {"aswfc", &AswfcFormat},
                                   {"iiwg", &IiwgFormat}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const IonosondeFormat* FindIonosondeFormat(std::string_view name) {
  for (const NamedFormat& format : Formats) {
    if (format.name == name) return format.format;
  }
  return nullptr;
}

std::vector<std::string_view> IonosondeFormatNames() {
  std::vector<std::string_view> names;
  for (const NamedFormat& format : Formats) names.push_back(format.name);
  return names;
}

namespace ionosonde {

namespace {

// The common spelling of a fof2, up to two whole digits and up to three decimals ("5.125",
// "12.3", "7"), read at once: false for any other, and for one too large for a record, which the
// general reading then reads and words.
bool ReadPlainMegahertz(std::string_view field, IonosondeRow& row) {
  const std::size_t n = field.size();
  std::size_t i = 0;
  std::int64_t units = 0;
  const auto digit = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(field[at]) - '0');
  };
  for (; i < n && i < 3 && digit(i) <= 9; ++i) units = units * 10 + digit(i);
  if (i == 0 || i > 2) return false;
  int decimals = 0;
  if (i < n) {
    if (field[i] != '.' || n - i < 2 || n - i > 4) return false;
    for (++i; i < n; ++i, ++decimals) {
      if (digit(i) > 9) return false;
      units = units * 10 + digit(i);
    }
  }
  constexpr std::int64_t scale[] = {1000, 100, 10, 1};
  const std::int64_t khz = units * scale[decimals];
  if (khz > MaxKilohertz) return false;
  row.isSample = khz > 0;  // 0: no value, as in the records themselves
  if (!row.isSample) return true;
  row.kilohertz = static_cast<int>(khz);
  while (decimals > 0 && units % 10 == 0) {
    units /= 10;
    --decimals;
  }
  row.exact = {units, decimals};
  row.exactFits = true;
  return true;
}

}  // namespace

std::string ReadMegahertz(std::string_view field, IonosondeRow& row) {
  row.valueText = field;
  if (ReadPlainMegahertz(field, row)) return {};
  const std::optional<DecimalParts> parts = SplitDecimal(field);
  if (!parts) return TrFormat("fof2 '{1}' is not a number", {Excerpt(field)});
  const Thousandths khz = ToThousandths(*parts);
  if (khz.negative || khz.magnitude == 0) {
    row.isSample = false;  // 0 or below: no value, as in the records themselves
    return {};
  }
  if (khz.tooLarge || khz.magnitude > MaxKilohertz) {
    return TrFormat("fof2 {1} MHz is above 32.767 MHz, the most a record's 16-bit kHz field holds",
                    {field});
  }
  row.isSample = true;
  row.kilohertz = static_cast<int>(khz.magnitude);
  const std::optional<ScaledDecimal> exact = ScaledOf(*parts);
  row.exactFits = exact.has_value();
  if (exact) row.exact = *exact;
  return {};
}

bool ReadScore(std::string_view field, int& score) {
  const char* end = field.data() + field.size();
  const char* begin = field.data() + (field.starts_with('+') ? 1 : 0);
  const auto [stop, error] = std::from_chars(begin, end, score);
  return !field.empty() && error == std::errc{} && stop == end && score != NoScore;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

int YearInWindow(int twoDigits, int firstYear) {
  const int below = firstYear % 100;
  return firstYear - below + twoDigits + (twoDigits < below ? 100 : 0);
}

bool IsRealDate(const CivilDate& date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
         CivilFromDays(DaysFromCivil(date)) == date;
}

std::string ReadScaledMegahertz(int units, int decimals, IonosondeRow& row,
                                std::array<char, 8>& text) {
  row.isSample = units > 0;
  row.exactFits = true;
  if (!row.isSample) {
    row.kilohertz = 0;
    row.exact = {};
    row.valueText = {};
    return {};
  }
  const int scale = decimals == 1 ? 10 : 100;
  std::size_t n = 0;
  const std::string whole = std::to_string(units / scale);
  for (char c : whole) text[n++] = c;
  int fraction = units % scale;
  if (fraction != 0) {
    text[n++] = '.';
    if (decimals == 2) {
      text[n++] = static_cast<char>('0' + fraction / 10);
      fraction %= 10;
    }
    if (fraction != 0) text[n++] = static_cast<char>('0' + fraction);
  }
  row.valueText = std::string_view(text.data(), n);
  const std::int64_t khz = std::int64_t{units} * (decimals == 1 ? 100 : 10);
  if (khz > MaxKilohertz) {
    return TrFormat("fof2 {1} MHz is above 32.767 MHz, the most a record's 16-bit kHz field holds",
                    {row.valueText});
  }
  row.kilohertz = static_cast<int>(khz);
  ScaledDecimal exact{units, decimals};
  while (exact.decimals > 0 && exact.units % 10 == 0) {
    exact.units /= 10;
    --exact.decimals;
  }
  row.exact = exact;
  return {};
}

bool ReadFixedInteger(std::string_view field, std::optional<int>& value) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) {
    value.reset();
    return true;
  }
  const bool negative = field[i] == '-';
  if (negative || field[i] == '+') ++i;
  if (i == field.size()) return false;
  int number = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    number = number * 10 + (field[i] - '0');  // fields are at most a few digits wide
  }
  value = negative ? -number : number;
  return true;
}

std::string CodeAfter(std::string_view line, std::string_view label) {
  for (std::size_t at = 0; at + label.size() <= line.size(); ++at) {
    if (!StartsWithNoCase(line.substr(at), label)) continue;
    std::string_view rest = line.substr(at + label.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == ':' ||
                             rest.front() == '=')) {
      rest.remove_prefix(1);
    }
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != ',' &&
           rest[end] != ';' && rest[end] != '\r') {
      ++end;
    }
    return std::string(rest.substr(0, end));
  }
  return {};
}

}  // namespace ionosonde

}  // namespace fof2
