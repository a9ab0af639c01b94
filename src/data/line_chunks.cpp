// Pieces of whole lines from a plain file or a gzip stream (zlib, any number of members).
#include "data/line_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/input_file.h"
#include "storage/file_error.h"
#include "text/messages.h"

namespace fof2 {

namespace {

constexpr std::size_t CompressedBufferSize = 1 << 18;

bool EndsWithGz(const std::string& path) {
  return path.size() >= 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
}

}  // namespace

// Delivers the decoded bytes of the file.
struct LineChunkReader::Source {
  FileHandle file;
  bool gzip = false;
  z_stream stream{};
  bool streamOpen = false;
  bool memberEnded = false;  // the last gzip member has ended and no other began yet
  std::vector<unsigned char> input;
  std::string path;

  ~Source() {
    if (streamOpen) inflateEnd(&stream);
  }

  std::size_t ReadFile(void* into, std::size_t size) {
    const std::size_t got = std::fread(into, 1, size, file.get());
    if (got < size && std::ferror(file.get()))
      throw FileError(path, std::string(Tr("could not be read")));
    return got;
  }

  // Fills up to `size` bytes; 0 only at the end of the file's content.
  std::size_t Read(char* into, std::size_t size) {
    if (!gzip) return ReadFile(into, size);
    stream.next_out = reinterpret_cast<Bytef*>(into);
    stream.avail_out = static_cast<uInt>(size);
    while (stream.avail_out == size) {
      if (stream.avail_in == 0) {
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(ReadFile(input.data(), input.size()));
        if (stream.avail_in == 0) {
          if (!memberEnded)
            throw FileError(path, std::string(Tr("is cut short: its gzip stream ends early")));
          return 0;
        }
      }
      if (memberEnded) {  // another member follows, as `cat a.gz b.gz` makes
        inflateReset(&stream);
        memberEnded = false;
      }
      const int status = inflate(&stream, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        memberEnded = true;
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        throw FileError(path, TrFormat("is not a readable gzip file ({1})",
                                       {stream.msg ? stream.msg : Tr("data error")}));
      }
    }
    return size - stream.avail_out;
  }
};

LineChunkReader::LineChunkReader(const std::string& path, std::size_t chunkSize)
    : source_(std::make_unique<Source>()),
      path_(path),
      chunkSize_(std::max<std::size_t>(chunkSize, 2)) {
  OpenedInput in = OpenInputFile(path);
  if (!in.file) throw FileError(path, in.problem);
  source_->file = std::move(in.file);
  source_->path = path;
  source_->input.resize(CompressedBufferSize);
  const std::size_t head = source_->ReadFile(source_->input.data(), 2);
  source_->gzip = head == 2 && source_->input[0] == 0x1f && source_->input[1] == 0x8b;
  if (!source_->gzip && EndsWithGz(path)) {
    throw FileError(path, std::string(Tr("is named .gz but is not gzip-compressed")));
  }
  if (source_->gzip) {
    if (inflateInit2(&source_->stream, 15 + 16) != Z_OK) {
      throw FileError(path, std::string(Tr("could not be decompressed (zlib could not start)")));
    }
    source_->streamOpen = true;
    source_->stream.next_in = source_->input.data();
    source_->stream.avail_in = 2;
  } else {
    carry_.assign(source_->input.begin(), source_->input.begin() + static_cast<long>(head));
  }
}

LineChunkReader::~LineChunkReader() = default;

bool LineChunkReader::compressed() const { return source_->gzip; }

std::string LineTooLongText() {
  return TrFormat("is longer than {1} bytes, longer than any row can be",
                  {std::to_string(MaxLineBytes)});
}

bool LineChunkReader::Next(LineChunk& chunk) {
  if (ended_) return false;
  chunk.assign(carry_.begin(), carry_.end());
  carry_.clear();
  std::size_t searchedTo = 0;  // no line break before this offset
  for (;;) {
    const std::size_t have = chunk.size();
    const std::size_t want = std::max(chunkSize_, have + chunkSize_ / 2);
    chunk.resize(want);
    const std::size_t got = source_->Read(chunk.data() + have, want - have);
    chunk.resize(have + got);
    if (!started_ && (chunk.size() >= 3 || got == 0)) {
      started_ = true;
      if (chunk.size() >= 3 && std::memcmp(chunk.data(), "\xEF\xBB\xBF", 3) == 0) {
        chunk.erase(chunk.begin(), chunk.begin() + 3);
        searchedTo = 0;
      }
    }
    if (got == 0) {  // the end: the last line may lack its break
      ended_ = true;
      if (chunk.size() > MaxLineBytes && std::find(chunk.begin(), chunk.end(), '\n') == chunk.end())
        throw LineTooLong();
      return !chunk.empty();
    }
    const auto from = chunk.rbegin();
    const auto to = chunk.rend() - static_cast<long>(searchedTo);
    const auto lastBreak = std::find(from, to, '\n');
    if (lastBreak != to) {
      const auto keep = static_cast<std::size_t>(chunk.rend() - lastBreak);
      carry_.assign(chunk.begin() + static_cast<long>(keep), chunk.end());
      chunk.resize(keep);
      return true;
    }
    // No break yet: the piece is one line, the first of those not yet delivered.
    if (chunk.size() > MaxLineBytes) throw LineTooLong();
    searchedTo = chunk.size();
  }
}

}  // namespace fof2
