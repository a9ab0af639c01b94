// The reading pipeline: this thread reads pieces and applies their header lines in file order
// (headers are few and change how the rows after them read); the workers read the rows
// (piece_rows.h). Records of many lines are read by this thread alone, in file order.
#include "prepare/ionosonde_reading.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include "data/line_chunks.h"
#include "data/year_span.h"
#include "prepare/piece_rows.h"
#include "prepare/reading_pieces.h"
#include "prepare/usable_cpu_count.h"
#include "storage/file_error.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace fof2 {

namespace {

constexpr unsigned MaxWorkers = 14;

using detail::CloseRun;
using detail::Header;
using detail::IsBlankLine;
using detail::LineAt;
using detail::LineNumberAt;
using detail::LongValueNumbers;
using detail::Piece;
using detail::Problem;
using detail::StationsSeen;
using detail::WorkerSamples;
using detail::WorkerState;

template <class Table>
class Pipeline final : RecordReceiver {
 public:
  // With `keepAllKeys` false the runs of samples keep only the keys of their end times, and Run()
  // may find that the count of the times of many values needs them all.
  Pipeline(const IonosondeSeriesRequest& request, bool keepAllKeys)
      : request_(request), keepAllKeys_(keepAllKeys), rows_(request, longValues_, keepAllKeys) {
    unsigned workers = request.workers;
    if (workers == 0) workers = std::min(UsableCpuCount(), MaxWorkers);
    workerStates_.resize(workers);
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this, i] { Work(i); });
  }

  ~Pipeline() { Finish(); }

  // None when the count of the times of many values needs every key and they were not kept.
  std::optional<BasicSeries<Table>> Run() {
    try {
      ReadAll();
    } catch (const LineTooLong& error) {
      // The line is the first of the piece that would have been read next.
      AddProblem(
          Problem{nextPiece_, 1, error.what(), request_.files[FileOfPiece(nextPiece_)], nullptr});
    } catch (const FileError&) {
      // Reported only when no earlier place of the input failed.
      AddProblem(Problem{nextPiece_, 0, {}, {}, std::current_exception()});
    }
    Finish();
    NoteRowStations();
    if (!problems_.empty()) ThrowFirstProblem();
    return Collect();
  }

 private:
  void ReadAll() {
    for (std::size_t f = 0; f < request_.files.size() && !Stopped(); ++f) {
      const std::string& path = request_.files[f];
      firstPieceOfFile_.push_back(nextPiece_);
      LineChunkReader reader(path, request_.pieceSize);
      SourceHeader initial = request_.format->initialHeader;
      initial.firstYear = request_.firstYear;
      initial.sourceOffset = request_.sourceOffset;
      auto header = std::make_shared<const SourceHeader>(initial);
      if (request_.format->newReader != nullptr) {
        if (!ReadRecords(f, reader, *header)) return;
        continue;
      }
      bool seenFirstLine = false;
      LineChunk text = TakeBuffer();
      while (!Stopped() && reader.Next(text)) {
        auto piece = std::make_unique<Piece>();
        piece->number = nextPiece_++;
        piece->file = f;
        piece->header = header;
        if (request_.format->applyHeader != nullptr &&
            !FindHeaderLines(*piece, text, header, seenFirstLine)) {
          return;
        }
        piece->text = std::move(text);
        text = TakeBuffer();
        Dispatch(std::move(piece));
      }
    }
  }

  // A file of records over many lines, read here in order; false when it cannot be read.
  bool ReadRecords(std::size_t file, LineChunkReader& reader, const SourceHeader& settings) {
    const std::unique_ptr<RecordReader> records = request_.format->newReader(settings);
    LineChunk text;
    std::int64_t line = 0;
    recordFile_ = file;
    useRecord_ = false;
    while (reader.Next(text)) {
      recordPiece_ = nextPiece_++;
      const std::size_t keysBefore = recordState_.instants.size();
      line = 0;
      for (std::size_t at = 0; at < text.size();) {
        const std::string_view whole = LineAt(text, at);
        at += whole.size() + 1;
        recordLine_ = ++line;
        std::string problem = whole.size() > MaxLineBytes ? LineTooLongText() : std::string();
        if (problem.empty()) problem = records->Line(whole, *this);
        if (!problem.empty()) {
          AddProblem(
              Problem{recordPiece_, line, std::move(problem), request_.files[file], nullptr});
          return false;
        }
      }
      SetLineCount(recordPiece_, line);
      CloseRun(recordState_, keysBefore, keepAllKeys_);
    }
    if (std::string problem = records->End(); !problem.empty()) {
      AddProblem(Problem{recordPiece_, line, std::move(problem), request_.files[file], nullptr});
      return false;
    }
    return true;
  }

  // RecordReceiver, on this thread.
  std::string Station(const std::string& station) override {
    useRecord_ = request_.station.empty() || station == request_.station;
    if (stations_.count(station) == 0 &&
        !NoteStation(station, recordPiece_, recordFile_, recordLine_)) {
      return problems_.back().message;
    }
    return {};
  }
  void Row(const IonosondeRow& row) override {
    if (std::string problem = rows_.OutsideYears(row); !problem.empty()) {
      AddProblem(Problem{recordPiece_, recordLine_, std::move(problem), request_.files[recordFile_],
                         nullptr});
      return;
    }
    if (!useRecord_) return;
    IonosondeRow copy = row;
    if (std::string problem = rows_.Take(copy, recordState_); !problem.empty()) {
      AddProblem(Problem{recordPiece_, recordLine_, std::move(problem), request_.files[recordFile_],
                         nullptr});
    }
  }
  void Published(const PublishedMedian& median) override {
    if (useRecord_) published_.push_back(median);
  }

  // Notes every header line of the piece and the header after it; false when one cannot be used.
  bool FindHeaderLines(Piece& piece, const LineChunk& text, Header& header, bool& seenFirstLine) {
    const std::size_t size = text.size();
    std::size_t at = 0;
    // The first line that is neither blank nor '#' may be a header (a CSV's line of names).
    while (!seenFirstLine && at < size) {
      const std::string_view line = LineAt(text, at);
      if (!IsBlankLine(line) && line.front() != '#') {
        seenFirstLine = true;
        if (request_.format->firstLineIsHeader(line)) piece.headerLines.emplace_back(at, header);
        break;
      }
      at += line.size() + 1;
    }
    for (std::size_t from = 0; from < size;) {
      const void* hash = std::memchr(text.data() + from, '#', size - from);
      if (hash == nullptr) break;
      const auto start = static_cast<std::size_t>(static_cast<const char*>(hash) - text.data());
      const std::string_view line = LineAt(text, start);
      from = start + line.size() + 1;
      if (start != 0 && text[start - 1] != '\n') continue;  // a '#' inside a row
      SourceHeader next = *header;
      std::string problem = line.size() > MaxLineBytes ? LineTooLongText() : std::string();
      if (problem.empty()) problem = request_.format->applyHeader(line, next);
      if (!problem.empty()) {
        AddProblem(Problem{piece.number, LineNumberAt(text, start), std::move(problem),
                           request_.files[piece.file], nullptr});
        return false;
      }
      if (next.station != header->station && !next.station.empty()) {
        if (!NoteStation(next.station, piece.number, piece.file, LineNumberAt(text, start))) {
          return false;
        }
      }
      header = std::make_shared<const SourceHeader>(std::move(next));
      piece.headerLines.emplace_back(start, header);
    }
    std::stable_sort(piece.headerLines.begin(), piece.headerLines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
  }

  // Touched by this thread only (the workers are done before the rows' stations are noted), so
  // read without the lock.
  bool NoteStation(const std::string& station, std::size_t piece, std::size_t file,
                   std::int64_t line) {
    stations_.insert(station);
    if (!request_.station.empty() || stations_.size() < 2) return true;
    AddProblem(Problem{piece, line,
                       TrFormat("names station {1} after another: the input holds stations {2}; "
                                "choose one with --station",
                                {Excerpt(station), JoinedStations()}),
                       request_.files[file], nullptr});
    return false;
  }

  // The stations the rows of a format named, piece by piece in input order.
  void NoteRowStations() {
    for (std::size_t piece = 0; piece < pieceStations_.size(); ++piece) {
      for (const auto& [station, line] : pieceStations_[piece]) {
        if (stations_.count(station)) continue;
        if (!NoteStation(station, piece, FileOfPiece(piece), line)) return;
      }
    }
  }

  std::size_t FileOfPiece(std::size_t piece) const {
    std::size_t file = 0;
    while (file + 1 < firstPieceOfFile_.size() && firstPieceOfFile_[file + 1] <= piece) ++file;
    return file;
  }

  void SetLineCount(std::size_t piece, std::int64_t lines) {
    std::lock_guard lock(mutex_);
    lineCounts_.resize(std::max(lineCounts_.size(), piece + 1));
    lineCounts_[piece] = lines;
  }

  std::optional<std::int64_t> CountTimesOfManyValues() const {
    std::vector<WorkerSamples> workers;
    for (const WorkerState<Table>& state : workerStates_) {
      workers.push_back({&state.instants, &state.runs});
    }
    return detail::CountTimesOfManyValues(workers);
  }

  std::string JoinedStations() const {
    std::string names;
    for (const std::string& s : stations_) names += (names.empty() ? "" : ", ") + Excerpt(s);
    return names;
  }

  void Dispatch(std::unique_ptr<Piece> piece) {
    std::unique_lock lock(mutex_);
    spaceFree_.wait(lock, [&] { return queue_.size() < 2 * threads_.size() || stopped_; });
    if (stopped_) return;
    queue_.push_back(std::move(piece));
    workAvailable_.notify_one();
  }

  // A buffer a worker is done with (its memory stays mapped), or a new one.
  LineChunk TakeBuffer() {
    std::lock_guard lock(mutex_);
    if (spareBuffers_.empty()) return {};
    LineChunk buffer = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
    return buffer;
  }

  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

  void AddProblem(Problem problem) {
    std::lock_guard lock(mutex_);
    problems_.push_back(std::move(problem));
    stopped_ = true;
    spaceFree_.notify_all();
  }

  void Work(unsigned index) {
    for (;;) {
      std::unique_ptr<Piece> piece;
      {
        std::unique_lock lock(mutex_);
        workAvailable_.wait(lock, [&] { return !queue_.empty() || finished_; });
        if (queue_.empty()) return;
        piece = std::move(queue_.front());
        queue_.pop_front();
        spaceFree_.notify_one();
      }
      std::optional<Problem> problem = rows_.Read(*piece, workerStates_[index]);
      if (problem) AddProblem(std::move(*problem));
      std::lock_guard lock(mutex_);
      lineCounts_.resize(std::max(lineCounts_.size(), piece->number + 1));
      lineCounts_[piece->number] = piece->lines;
      if (!piece->stations.empty()) {
        pieceStations_.resize(std::max(pieceStations_.size(), piece->number + 1));
        pieceStations_[piece->number] = std::move(piece->stations);
      }
      piece->text.clear();
      spareBuffers_.push_back(std::move(piece->text));
    }
  }

  void Finish() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
      workAvailable_.notify_all();
      spaceFree_.notify_all();
    }
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
  }

  [[noreturn]] void ThrowFirstProblem() {
    std::size_t first = 0;
    for (std::size_t i = 1; i < problems_.size(); ++i) {
      if (problems_[i] < problems_[first]) first = i;
    }
    const Problem& problem = problems_[first];
    if (problem.thrown) std::rethrow_exception(problem.thrown);
    // The lines of the pieces of its file before it.
    const std::size_t file = FileOfPiece(problem.piece);
    std::int64_t line = problem.localLine;
    for (std::size_t p = firstPieceOfFile_[file]; p < problem.piece; ++p) line += lineCounts_[p];
    throw FileError(problem.file, TrFormat("line {1}: ", {std::to_string(line)}) + problem.message);
  }

  std::optional<BasicSeries<Table>> Collect() {
    BasicSeries<Table> series;
    workerStates_.push_back(std::move(recordState_));
    const std::optional<std::int64_t> timesOfManyValues = CountTimesOfManyValues();
    if (!timesOfManyValues) return std::nullopt;
    series.timesOfManyValues = *timesOfManyValues;
    for (const WorkerState<Table>& state : workerStates_) {
      series.table.Merge(state.table);
      series.rows += state.rows;
      series.samples += state.samples;
      series.droppedByLetter += state.droppedByLetter;
      series.otherRecords += state.otherRecords;
    }
    series.published = std::move(published_);
    series.stations.assign(stations_.begin(), stations_.end());
    if (!request_.station.empty() && !stations_.count(request_.station)) {
      throw InputError(stations_.empty()
                           ? TrFormat("no header of the input names station {1} (it names none)",
                                      {Excerpt(request_.station)})
                           : TrFormat("no header of the input names station {1} (it names {2})",
                                      {Excerpt(request_.station), JoinedStations()}));
    }
    if (series.rows == 0) throw InputError(std::string(Tr("the input holds no rows of fof2")));
    return series;
  }

  const IonosondeSeriesRequest& request_;
  const bool keepAllKeys_;
  std::vector<std::thread> threads_;
  std::vector<WorkerState<Table>> workerStates_;

  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable spaceFree_;
  std::deque<std::unique_ptr<Piece>> queue_;
  bool stopped_ = false;
  bool finished_ = false;
  std::vector<Problem> problems_;
  std::vector<LineChunk> spareBuffers_;
  std::vector<std::int64_t> lineCounts_;
  std::vector<StationsSeen> pieceStations_;
  LongValueNumbers longValues_;    // values of 16 bytes or more
  detail::PieceRows<Table> rows_;  // what the workers do with a piece

  // Touched by this thread only.
  std::set<std::string> stations_;
  std::size_t nextPiece_ = 0;
  std::vector<std::size_t> firstPieceOfFile_;
  // The records read on this thread: where the reading is, and what it found.
  WorkerState<Table> recordState_;
  std::vector<PublishedMedian> published_;
  std::size_t recordPiece_ = 0;
  std::size_t recordFile_ = 0;
  std::int64_t recordLine_ = 0;
  bool useRecord_ = false;
};

}  // namespace

namespace {

// A series in time order is read once, its runs of samples keeping only their end times' keys
// (the keys of every sample took a third of the reading). Runs that overlap further (an input
// out of time order, two files of the same days) are read again keeping every key.
template <class Table>
BasicSeries<Table> ReadSeries(const IonosondeSeriesRequest& request) {
  if (std::optional<BasicSeries<Table>> series = Pipeline<Table>(request, false).Run()) {
    return std::move(*series);
  }
  return std::move(*Pipeline<Table>(request, true).Run());
}

}  // namespace

IonosondeSeries ReadIonosondeSeries(const IonosondeSeriesRequest& request) {
  return ReadSeries<SlotTable>(request);
}

HourlySeries ReadHourlySeries(const IonosondeSeriesRequest& request) {
  return ReadSeries<HourTable>(request);
}

}  // namespace fof2
