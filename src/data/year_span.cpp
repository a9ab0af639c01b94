// Reading and writing a span of years as "FIRST-LAST".
#include "data/year_span.h"

#include <charconv>
#include <stdexcept>

#include "data/median_file.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

static_assert(MaxSpanYears == MaxMedianRecords, "one record a year fits a monthly median file");

namespace {

bool ParseYear(std::string_view text, int& year) {
  if (text.empty() || text.size() > 4) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  return error == std::errc{} && stop == end;
}

}  // namespace

YearSpan ParseYearSpan(std::string_view text) {
  std::string shown = "'";
  shown.append(Excerpt(text)).append("'");
  const std::size_t dash = text.find('-');
  YearSpan span;
  if (dash == std::string_view::npos || !ParseYear(text.substr(0, dash), span.first) ||
      !ParseYear(text.substr(dash + 1), span.last)) {
    throw std::invalid_argument(
        TrFormat("{1} is not a span of years FIRST-LAST, e.g. 1957-2026", {shown}));
  }
  if (span.first < EarliestSpanYear || span.last > LatestSpanYear) {
    throw std::invalid_argument(
        TrFormat("{1} reaches outside {2} to {3}",
                 {shown, std::to_string(EarliestSpanYear), std::to_string(LatestSpanYear)}));
  }
  if (span.first > span.last) {
    throw std::invalid_argument(TrFormat("{1} ends before it begins", {shown}));
  }
  if (span.Count() > MaxSpanYears) {
    throw std::invalid_argument(
        TrFormat("{1} has {2} years; a monthly median file holds at most {3}",
                 {shown, std::to_string(span.Count()), std::to_string(MaxSpanYears)}));
  }
  return span;
}

std::string YearSpanText(const YearSpan& span) {
  return std::to_string(span.first) + "-" + std::to_string(span.last);
}

}  // namespace fof2
