// CSV fields as a spreadsheet reads them back: quoted only where a reader would split or end the
// field, quotes inside doubled.
#include "text/csv_field.h"

#include <gtest/gtest.h>

#include <string>

namespace fof2 {
namespace {

TEST(CsvField, QuotesOnlyWhatAReaderWouldSplitAndDoublesQuotes) {
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"", ""},
      {"fof2 наблюдаемая, МГц", "\"fof2 наблюдаемая, МГц\""},
      {"plain text; with semicolons", "plain text; with semicolons"},
      {"the \"year\" file", "\"the \"\"year\"\" file\""},
      {"\"", "\"\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"carriage\rreturn", "\"carriage\rreturn\""},
      {"a tab\tstays", "a tab\tstays"},
      {"'single quotes'", "'single quotes'"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace fof2
