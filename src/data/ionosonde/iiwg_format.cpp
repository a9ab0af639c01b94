// The station-month records of the URSI Ionospheric Informatics Working Group's format, as the
// UK Solar System Data Centre distributes them: a header line (name, code, meridian time, ...),
// then groups of fixed-width items, each group a stream running on from line to line (120
// characters a line) that starts on a line of its own: the counts (30I4), the names and
// dimensions of the characteristics (12A10), their URSI codes (60A2), every day's sample times
// (20(3I2), HHMMSS in the meridian time), and per characteristic the values of each day that
// has any (24(I3,A2)) followed by six lines of published hourly statistics.
#include <string>
#include <vector>

#include "data/ionosonde/ionosonde_format.h"
#include "text/blanks.h"
#include "text/messages.h"

namespace fof2 {

namespace {

constexpr std::size_t HeaderLength = 99;  // A30 A5 I4 F5.1 F5.1 A10 A10 A30
constexpr std::string_view Fof2Code = "00";
constexpr int SummaryLines = 6;  // medians, counts and range, quartiles, deciles
constexpr int MaxCharacteristics = 1000;

enum class Group { Header, Counts, Names, Dimensions, Codes, Times, Values, Summary };

// A group's items: their width and how many a line holds.
struct Layout {
  std::size_t width;
  std::size_t perLine;
  const char* format;
};
Layout LayoutOf(Group group) {
  switch (group) {
    case Group::Counts:
      return {4, 30, "30I4"};
    case Group::Names:
    case Group::Dimensions:
      return {10, 12, "12A10"};
    case Group::Codes:
      return {2, 60, "60A2"};
    case Group::Times:
      return {6, 20, "20(3I2)"};
    case Group::Header:
    case Group::Values:
    case Group::Summary:
      break;
  }
  return {5, 24, "24(I3,A2)"};
}

bool IsLetterOrBlank(char c) { return c == ' ' || (c >= 'A' && c <= 'Z'); }

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// "0.1 MHz", ".1 MHZ", "0.01MHz": the decimals of the unit, case and blanks aside; 0 for another.
int DecimalsOfDimension(std::string_view dimension) {
  std::string squeezed;
  for (char c : dimension) {
    if (c == ' ') continue;
    squeezed += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (squeezed == "0.1mhz" || squeezed == ".1mhz") return 1;
  if (squeezed == "0.01mhz" || squeezed == ".01mhz") return 2;
  return 0;
}

class IiwgReader final : public RecordReader {
 public:
  explicit IiwgReader(const SourceHeader& settings) : settings_(settings) {}

  std::string Line(std::string_view line, RecordReceiver& receiver) override {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    receiver_ = &receiver;
    if (group_ == Group::Header) return line.empty() ? std::string() : ReadHeader(line);
    const Layout layout = LayoutOf(group_);
    const std::size_t room = layout.width * layout.perLine;
    if (line.size() > room) {
      return TrFormat("is {1} characters long: a line of {2} has {3} at most",
                      {std::to_string(line.size()), GroupName(), std::to_string(room)});
    }
    std::string padded(line);
    padded.resize(room, ' ');
    // The count of days, read on the first line of the counts, lengthens the group as it goes.
    std::size_t onLine = 0;
    for (std::size_t i = 0; i < layout.perLine && remaining_ > 0; ++i, ++onLine) {
      const std::string_view item = std::string_view(padded).substr(i * layout.width, layout.width);
      if (std::string problem = ReadItem(item); !problem.empty()) {
        return TrFormat(
            "{1}, item {2} (characters {3}-{4}): {5}",
            {GroupName(), std::to_string(done_ + 1), std::to_string(i * layout.width + 1),
             std::to_string((i + 1) * layout.width), problem});
      }
      ++done_;
      --remaining_;
    }
    if (padded.find_first_not_of(' ', onLine * layout.width) != std::string::npos) {
      return TrFormat(
          "{1}: more than the {2} items of the group; its next group starts on a line of "
          "its own",
          {GroupName(), std::to_string(done_)});
    }
    if (remaining_ == 0) return NextGroup();
    return {};
  }

  std::string End() override {
    if (group_ == Group::Header) return {};
    return TrFormat("the file ends inside the record of station {1} for {2}: {3} is missing",
                    {station_, MonthText(), GroupName()});
  }

 private:
  std::string MonthText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", year_, month_);
    return year_ > 0 ? std::string(text) : std::string(Tr("its month"));
  }

  std::string GroupName() const {
    const char* format = LayoutOf(group_).format;
    switch (group_) {
      case Group::Counts:
        return TrFormat("the counts ({1})", {format});
      case Group::Names:
        return TrFormat("the names of the characteristics ({1})", {format});
      case Group::Dimensions:
        return TrFormat("the dimensions ({1})", {format});
      case Group::Codes:
        return TrFormat("the URSI codes ({1})", {format});
      case Group::Times:
        return TrFormat("the sample times ({1})", {format});
      case Group::Values:
        return TrFormat("the values of characteristic {1} on day {2} ({3})",
                        {std::to_string(characteristic_ + 1), std::to_string(day_ + 1), format});
      case Group::Summary:
        return TrFormat(
            "the hourly {1} of characteristic {2} ({3})",
            {std::string(Tr(SummaryNames[summaryLine_])), std::to_string(characteristic_ + 1),
             summaryLine_ == 1 ? "24(I2,I3)" : format});
      case Group::Header:
        break;
    }
    return std::string(Tr("the header line"));
  }

  static constexpr const char* SummaryNames[SummaryLines] = {"medians",         "counts and ranges",
                                                             "upper quartiles", "lower quartiles",
                                                             "upper deciles",   "lower deciles"};

  std::string ReadHeader(std::string_view line) {
    if (line.size() > HeaderLength) {
      return TrFormat(
          "the header line is {1} characters long: it has 99 at most (A30, A5, I4, "
          "F5.1, F5.1, A10, A10, A30)",
          {std::to_string(line.size())});
    }
    std::string padded(line);
    padded.resize(HeaderLength, ' ');
    const std::string_view header(padded);
    RecordReceiver* receiver = receiver_;
    *this = IiwgReader(settings_);  // a new record: nothing of the last one holds
    receiver_ = receiver;
    station_ = Trimmed(header.substr(30, 5));
    if (station_.empty()) {
      return std::string(Tr("the header line names no station code (characters 31-35)"));
    }
    std::optional<int> meridian;
    if (!ionosonde::ReadFixedInteger(header.substr(35, 4), meridian) || !meridian ||
        *meridian < -180 || *meridian > 360) {
      return TrFormat(
          "the meridian time '{1}' (characters 36-39) is not degrees east from -180 to 360",
          {header.substr(35, 4)});
    }
    meridianOffset_ = (*meridian > 180 ? *meridian - 360 : *meridian) * 4 * MicrosPerMinute;
    for (std::size_t at : {39u, 44u}) {
      const std::string_view field = TrimBlanks(header.substr(at, 5));
      if (!field.empty() && !SplitDecimal(field)) {
        return TrFormat("the {1} '{2}' (characters {3}-{4}) is not a number",
                        {at == 39 ? Tr("latitude") : Tr("longitude"), header.substr(at, 5),
                         std::to_string(at + 1), std::to_string(at + 5)});
      }
    }
    if (std::string problem = receiver_->Station(station_); !problem.empty()) return problem;
    group_ = Group::Counts;
    remaining_ = 5;  // until the number of days is read
    return {};
  }

  std::string ReadCount(std::string_view item) {
    std::optional<int> value;
    if (!ionosonde::ReadFixedInteger(item, value) || !value) {
      return TrFormat("'{1}' is not a whole number", {item});
    }
    const int v = *value;
    switch (done_) {
      case 0:
        year_ = v >= 0 && v < 100 ? ionosonde::YearInWindow(v, settings_.firstYear) : v;
        if (year_ < 1 || year_ > 9999) return TrFormat("the year {1} is not a year", {item});
        return {};
      case 1:
        month_ = v;
        if (v < 1 || v > 12) return TrFormat("the month {1} is not 1 to 12", {item});
        return {};
      case 2: {
        const int days = static_cast<int>(
            DaysFromCivil({month_ == 12 ? year_ + 1 : year_, month_ == 12 ? 1 : month_ + 1, 1}) -
            DaysFromCivil({year_, month_, 1}));
        if (v != days) {
          return TrFormat("the number of days {1} is not the {2} days of {3}",
                          {item, std::to_string(days), MonthText()});
        }
        dayCounts_.assign(static_cast<std::size_t>(v), 0);
        remaining_ += static_cast<std::size_t>(v);
        return {};
      }
      case 3:
        if (v < 0 || v > MaxCharacteristics) {
          return TrFormat("the number of characteristics {1} is not 0 to 1000", {item});
        }
        characteristics_ = static_cast<std::size_t>(v);
        return {};
      case 4:
        if (v < 0) return TrFormat("the number of measurements {1} is below 0", {item});
        measurements_ = static_cast<std::size_t>(v);
        return {};
      default:
        if (v < 0) return TrFormat("the number of measurements {1} is below 0", {item});
        dayCounts_[done_ - 5] = static_cast<std::size_t>(v);
        return {};
    }
  }

  // I3 and the two letters (qualifying, descriptive) of a value; fof2 values become rows.
  std::string ReadValue(std::string_view item, std::optional<int>& value) {
    if (!ionosonde::ReadFixedInteger(item.substr(0, 3), value)) {
      return TrFormat("'{1}' is not a value I3 (a whole number, blank for none)", {item});
    }
    if (!IsLetterOrBlank(item[3]) || !IsLetterOrBlank(item[4])) {
      return TrFormat("'{1}' has other than letters or blanks after its value (A2)", {item});
    }
    return {};
  }

  std::string ReadItem(std::string_view item) {
    switch (group_) {
      case Group::Counts:
        return ReadCount(item);
      case Group::Names:
        return {};
      case Group::Dimensions:
        dimensions_.push_back(Trimmed(item));
        return {};
      case Group::Codes:
        if (Trimmed(item) == Fof2Code) {
          if (fof2_ >= 0) return std::string(Tr("a second characteristic with URSI code 00"));
          fof2_ = static_cast<int>(done_);
        }
        return {};
      case Group::Times: {
        std::optional<int> parts[3];
        for (std::size_t k = 0; k < 3; ++k) {
          if (!ionosonde::ReadFixedInteger(item.substr(2 * k, 2), parts[k]) || !parts[k]) {
            return TrFormat("'{1}' is not a time HHMMSS", {item});
          }
        }
        if (*parts[0] < 0 || *parts[0] > 23 || *parts[1] < 0 || *parts[1] > 59 || *parts[2] < 0 ||
            *parts[2] > 59) {
          return TrFormat("'{1}' is not a time HHMMSS from 000000 to 235959", {item});
        }
        times_.push_back(*parts[0] * MicrosPerHour + *parts[1] * MicrosPerMinute +
                         *parts[2] * MicrosPerSecond);
        return {};
      }
      case Group::Values: {
        std::optional<int> value;
        if (std::string problem = ReadValue(item, value); !problem.empty()) return problem;
        if (static_cast<int>(characteristic_) != fof2_) return {};
        IonosondeRow row;
        row.qualifier = item[3];
        row.score = NoScore;
        const Micros local =
            DaysFromCivil({year_, month_, static_cast<int>(day_) + 1}) * MicrosPerDay +
            times_[firstTimeOfDay_ + done_];
        row.time = local - meridianOffset_;
        std::array<char, 8> text;
        if (std::string problem =
                ionosonde::ReadScaledMegahertz(value.value_or(0), decimals_, row, text);
            !problem.empty()) {
          return problem;
        }
        receiver_->Row(row);
        return {};
      }
      case Group::Summary:
        return ReadSummaryItem(item);
      case Group::Header:
        break;
    }
    return {};
  }

  std::string ReadSummaryItem(std::string_view item) {
    std::optional<int> value;
    if (summaryLine_ == 1) {
      std::optional<int> range;
      if (!ionosonde::ReadFixedInteger(item.substr(0, 2), value) ||
          !ionosonde::ReadFixedInteger(item.substr(2, 3), range)) {
        return TrFormat("'{1}' is not a count I2 and a range I3", {item});
      }
      if (static_cast<int>(characteristic_) == fof2_) {
        PublishedMedian& median = published_[done_];
        median.count = value.value_or(0);
        receiver_->Published(median);
      }
      return {};
    }
    if (std::string problem = ReadValue(item, value); !problem.empty()) return problem;
    if (summaryLine_ == 0 && static_cast<int>(characteristic_) == fof2_) {
      PublishedMedian& median = published_[done_];
      median.station = station_;
      median.year = year_;
      median.month = month_;
      median.hour = static_cast<int>(done_);
      median.sourceOffset = meridianOffset_;
      if (value && *value > 0) {
        ScaledDecimal exact{*value, decimals_};
        while (exact.decimals > 0 && exact.units % 10 == 0) {
          exact.units /= 10;
          --exact.decimals;
        }
        median.median = exact;
      }
    }
    return {};
  }

  // The group after the one just finished (skipping groups without items).
  std::string NextGroup() {
    for (;;) {
      done_ = 0;
      switch (group_) {
        case Group::Counts: {
          std::size_t sum = 0;
          for (std::size_t n : dayCounts_) sum += n;
          if (sum != measurements_) {
            return TrFormat(
                "the counts: the days' measurements add up to {1}, not to the total {2}",
                {std::to_string(sum), std::to_string(measurements_)});
          }
          group_ = Group::Names;
          remaining_ = characteristics_;
          break;
        }
        case Group::Names:
          group_ = Group::Dimensions;
          remaining_ = characteristics_;
          break;
        case Group::Dimensions:
          group_ = Group::Codes;
          remaining_ = characteristics_;
          break;
        case Group::Codes:
          if (fof2_ >= 0) {
            decimals_ = DecimalsOfDimension(dimensions_[static_cast<std::size_t>(fof2_)]);
            if (decimals_ == 0) {
              return TrFormat(
                  "the dimension '{1}' of foF2 (URSI code 00) is neither 0.1 MHz nor "
                  "0.01 MHz",
                  {dimensions_[static_cast<std::size_t>(fof2_)]});
            }
          }
          group_ = Group::Times;
          remaining_ = measurements_;
          break;
        case Group::Times:
          characteristic_ = 0;
          if (characteristics_ == 0) return FinishRecord();
          StartCharacteristic();
          break;
        case Group::Values:
          firstTimeOfDay_ += dayCounts_[day_];
          if (!NextDayWithValues(day_ + 1)) {
            group_ = Group::Summary;
            summaryLine_ = 0;
          }
          break;
        case Group::Summary:
          if (++summaryLine_ < SummaryLines) break;
          if (++characteristic_ == characteristics_) return FinishRecord();
          StartCharacteristic();
          break;
        case Group::Header:
          return {};
      }
      if (group_ == Group::Summary) remaining_ = MaxRowsPerLine;
      if (remaining_ > 0) return {};
    }
  }

  void StartCharacteristic() {
    firstTimeOfDay_ = 0;
    if (NextDayWithValues(0)) return;
    group_ = Group::Summary;
    summaryLine_ = 0;
  }

  // Moves to the first day from `from` on with measurements; false when none is left.
  bool NextDayWithValues(std::size_t from) {
    for (day_ = from; day_ < dayCounts_.size(); ++day_) {
      if (dayCounts_[day_] > 0) {
        group_ = Group::Values;
        remaining_ = dayCounts_[day_];
        return true;
      }
      firstTimeOfDay_ += dayCounts_[day_];
    }
    return false;
  }

  std::string FinishRecord() {
    group_ = Group::Header;
    remaining_ = 0;
    return {};
  }

  SourceHeader settings_;
  RecordReceiver* receiver_ = nullptr;
  Group group_ = Group::Header;
  std::size_t done_ = 0;       // items of the group read
  std::size_t remaining_ = 0;  // items of the group to come
  std::string station_;
  Micros meridianOffset_ = 0;  // the record's time = UT + meridianOffset_
  int year_ = 0;
  int month_ = 0;
  std::size_t characteristics_ = 0;
  std::size_t measurements_ = 0;
  std::vector<std::size_t> dayCounts_;
  std::vector<std::string> dimensions_;
  std::vector<Micros> times_;  // of the day, in meridian time
  int fof2_ = -1;              // the characteristic with URSI code 00
  int decimals_ = 0;           // of fof2's unit
  std::size_t characteristic_ = 0;
  std::size_t day_ = 0;
  std::size_t firstTimeOfDay_ = 0;  // the day's first sample time in times_
  int summaryLine_ = 0;
  std::array<PublishedMedian, MaxRowsPerLine> published_;
};

bool FirstLineIsHeader(std::string_view) { return false; }

std::unique_ptr<RecordReader> NewReader(const SourceHeader& settings) {
  return std::make_unique<IiwgReader>(settings);
}

}  // namespace

const IonosondeFormat IiwgFormat = {SourceHeader{}, FirstLineIsHeader, nullptr,
                                    nullptr,        nullptr,           NewReader};

}  // namespace fof2
