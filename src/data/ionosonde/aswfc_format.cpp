// The yearly files of scaled hourly values of the Australian Space Weather Forecasting Centre's
// World Data Centre (SSSSPP.YY): one record of 132 characters per station, characteristic and
// day: the station number, the URSI code of the characteristic, YYMMDD, then the 24 hours from
// 0 UT as fields of five characters, QVVVD (qualifying letter, three digits, descriptive letter).
// fof2 (code 00) is in units of 0.1 MHz; the records of other characteristics are skipped.
#include <string>

#include "data/ionosonde/ionosonde_format.h"
#include "text/messages.h"

namespace fof2 {

namespace {

constexpr std::size_t RecordLength = 132;
constexpr std::size_t FirstHourAt = 12;  // 0-based: characters 13 to 17 hold hour 0
constexpr std::size_t FieldWidth = 5;
constexpr std::string_view Fof2Code = "00";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrBlank(char c) { return c == ' ' || (c >= 'A' && c <= 'Z'); }

std::string Column(std::size_t first, std::size_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// Two digits of the date at `at`; -1 when they are not digits.
int TwoDigits(std::string_view text, std::size_t at) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool FirstLineIsHeader(std::string_view) { return false; }

// The hourly value of one field (QVVVD) into the row and its MHz text ("12.3").
std::string ReadField(std::string_view field, std::size_t hour, IonosondeRow& row,
                      std::array<char, 8>& text) {
  const auto where = [&] {
    const std::size_t first = FirstHourAt + hour * FieldWidth + 1;
    return TrFormat("hour {1} (characters {2})",
                    {std::to_string(hour), Column(first, first + FieldWidth - 1)});
  };
  if (!IsLetterOrBlank(field[0]) || !IsLetterOrBlank(field[4])) {
    return TrFormat(
        "{1}: '{2}' is not a field QVVVD (a letter or a blank on each side of the value)",
        {where(), field});
  }
  const std::string_view digits = field.substr(1, 3);
  std::size_t first = 0;
  while (first < 3 && digits[first] == ' ') ++first;
  int tenths = 0;
  for (std::size_t i = first; i < 3; ++i) {
    if (!IsDigit(digits[i])) {
      return TrFormat("{1}: '{2}' is not a value of three digits (leading blanks or zeros)",
                      {where(), field});
    }
    tenths = tenths * 10 + (digits[i] - '0');
  }
  row.qualifier = field[0];
  // No digits (a letter alone) or 0: no value.
  return ionosonde::ReadScaledMegahertz(first < 3 ? tenths : 0, 1, row, text);
}

std::string ReadLine(std::string_view line, const SourceHeader& header, LineRows& rows) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  if (line.size() > RecordLength) {
    return TrFormat("is {1} characters long: a record has 132 at most",
                    {std::to_string(line.size())});
  }
  std::array<char, RecordLength> padded;
  padded.fill(' ');
  std::copy(line.begin(), line.end(), padded.begin());
  const std::string_view record(padded.data(), padded.size());

  rows.count = 0;
  rows.otherCharacteristic = false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!IsDigit(record[i])) {
      return TrFormat("station number '{1}' (characters 1-4) is not four digits",
                      {record.substr(0, 4)});
    }
  }
  rows.station = line.substr(0, 4);
  const std::string_view code = record.substr(4, 2);
  if (code[0] == ' ' || code[1] == ' ') {
    return TrFormat("URSI code '{1}' (characters 5-6) is not two characters", {code});
  }
  if (code != Fof2Code) {
    rows.otherCharacteristic = true;  // skipped unread
    return {};
  }
  const int yy = TwoDigits(record, 6), mm = TwoDigits(record, 8), dd = TwoDigits(record, 10);
  const CivilDate date{yy < 0 ? 0 : ionosonde::YearInWindow(yy, header.firstYear), mm, dd};
  if (yy < 0 || !ionosonde::IsRealDate(date)) {
    return TrFormat("date '{1}' (characters 7-12) is not a date YYMMDD", {record.substr(6, 6)});
  }
  const Micros dayStart = DaysFromCivil(date) * MicrosPerDay - header.sourceOffset;
  for (std::size_t hour = 0; hour < MaxRowsPerLine; ++hour) {
    IonosondeRow& row = rows.rows[hour];
    const std::string_view field = record.substr(FirstHourAt + hour * FieldWidth, FieldWidth);
    if (std::string problem = ReadField(field, hour, row, rows.texts[hour]); !problem.empty()) {
      return problem;
    }
    row.time = dayStart + static_cast<Micros>(hour) * MicrosPerHour;
    row.score = NoScore;
  }
  rows.count = MaxRowsPerLine;
  return {};
}

}  // namespace

const IonosondeFormat AswfcFormat = {SourceHeader{}, FirstLineIsHeader, nullptr,
                                     nullptr,        ReadLine,          nullptr};

}  // namespace fof2
