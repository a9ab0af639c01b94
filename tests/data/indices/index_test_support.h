// Reading index files in the tests of their readers: the fixtures of tests/support/indices, a
// column's values as one line of text, the message of a failed reading.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <string_view>

#include "data/indices/index_date.h"
#include "data/indices/index_format.h"
#include "data/indices/index_reading.h"
#include "support/files.h"

namespace fof2::test {

inline std::string IndexFixture(const std::string& name) {
  return ReadFile(SourcePath("tests/support/indices/" + name));
}

inline IndexFileReading ReadIndexText(std::string_view format, std::string_view text,
                                      const std::string& name = "mgii") {
  return FindIndexFormat(format)->read(text, "in.txt", name);
}

// "2003-06-18 122.9, 2003-06-19 124" for the column's days from `first` to `last` (all by
// default); "no column" when the reading has none of that name.
inline std::string ValuesOf(const IndexFileReading& reading, std::string_view column,
                            std::string_view first = "0001-01-01",
                            std::string_view last = "9999-12-31") {
  for (const IndexColumn& c : reading.columns) {
    if (c.name != column) continue;
    std::string text;
    for (const auto& [day, value] : c.values) {
      if (DayText(day) < first || DayText(day) > last) continue;
      text += (text.empty() ? "" : ", ") + DayText(day) + " " + value;
    }
    return text;
  }
  return "no column";
}

// The message of the exception `read` throws; "no error" when it throws none.
inline std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace fof2::test
