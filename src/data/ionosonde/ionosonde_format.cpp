// The table of ionosonde formats and the field readers they share.
#include "data/ionosonde/ionosonde_format.h"

#include <charconv>

#include "text/messages.h"

namespace fof2 {

namespace {

// The names are constants beside the formats: the command line's option table lists them before
// main, when the format objects of the other files may not be initialised yet.
struct NamedFormat {
  std::string_view name;
  const IonosondeFormat* format;
};
constexpr NamedFormat Formats[] = {
    {"giro", &GiroFormat}, {"spidr", &SpidrFormat}, {"csv", &CsvFormat}};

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

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string ReadMegahertz(std::string_view field, IonosondeRow& row) {
  row.valueText = field;
  const std::optional<DecimalParts> parts = SplitDecimal(field);
  if (!parts) return TrFormat("fof2 '{1}' is not a number", {field});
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
