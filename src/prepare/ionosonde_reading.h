// Reading a whole ionosonde series (any number of files, plain or gzip, in any order) into the
// slot table of the daily records or the hour table of the hourly medians: the files are cut into
// pieces of whole lines that worker threads parse and select from while the next pieces are read
// (records of many lines are read in file order). Every row of every file is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ionosonde/ionosonde_format.h"
#include "prepare/hour_selection.h"
#include "prepare/slot_selection.h"

namespace fof2 {

// What is wrong with the input as a whole rather than at one place of a file.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct IonosondeSeriesRequest {
  const IonosondeFormat* format = nullptr;
  std::vector<std::string> files;
  std::string station;  // take only the rows of this station; empty: the input must hold one
  SelectionRules rules;
  std::string dropQualifiers;       // URSI qualifying letters whose values are not taken
  int firstYear = 1938;             // two-digit years name firstYear to firstYear + 99
  Micros sourceOffset = 0;          // aswfc: the hours are UT + sourceOffset
  unsigned workers = 0;             // parsing threads; 0: the usable CPUs, at most 8
  std::size_t pieceSize = 1 << 20;  // bytes handed to a worker at a time
};

template <class Table>
struct BasicSeries {
  Table table;
  std::vector<std::string> stations;       // the station codes the input named, sorted
  std::int64_t rows = 0;                   // rows read (of the chosen station)
  std::int64_t samples = 0;                // of them, those holding a fof2 value above 0
  std::int64_t droppedByLetter = 0;        // of those, the ones with a qualifying letter dropped
  std::int64_t otherRecords = 0;           // lines of another characteristic, skipped
  std::int64_t timesOfManyValues = 0;      // times (UT) holding samples of different values
  std::vector<PublishedMedian> published;  // of the chosen station, in the order read
};
using IonosondeSeries = BasicSeries<SlotTable>;
using HourlySeries = BasicSeries<HourTable>;

// Throws FileError naming the file, and the line for a row or header that cannot be read; the
// first such place in the order of the files and their lines is the one reported, also when
// several stations are named without `station`. Throws InputError for a `station` the input does
// not name and for an input without any row.
IonosondeSeries ReadIonosondeSeries(const IonosondeSeriesRequest& request);

// The same reading into the hour table; a sample whose value has more decimals than the table
// holds exactly stops it as a row that cannot be read.
HourlySeries ReadHourlySeries(const IonosondeSeriesRequest& request);

}  // namespace fof2
