// Fuzzes the reader of iiwg station-month records: any text is read to its end or refused with a
// message, every row it hands on is a value of its record's month, and a published median names
// an hour of the day.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ionosonde/ionosonde_format.h"

namespace {

class Checks final : public fof2::RecordReceiver {
 public:
  std::string Station(const std::string& station) override {
    if (station.empty()) __builtin_trap();
    return {};
  }
  void Row(const fof2::IonosondeRow& row) override {
    if (row.isSample && (row.kilohertz <= 0 || row.kilohertz > fof2::MaxKilohertz)) {
      __builtin_trap();
    }
  }
  void Published(const fof2::PublishedMedian& median) override {
    if (median.hour < 0 || median.hour > 23 || median.month < 1 || median.month > 12) {
      __builtin_trap();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fof2::SourceHeader settings;
  const auto reader = fof2::IiwgFormat.newReader(settings);
  Checks checks;
  bool refused = false;
  while (!text.empty() && !refused) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    refused = !reader->Line(text.substr(0, end), checks).empty();
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  if (!refused) reader->End();
  return 0;
}
