// Pieces of whole lines from plain and gzip files: together they are the file's text, each ends
// at a line break (but the last line of a file without one), whatever the piece size.
#include "data/line_chunks.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "storage/file_error.h"
#include "support/temp_dir.h"

namespace fof2 {
namespace {

std::string Gzip(const std::string& text) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::vector<std::string> Pieces(const std::string& path, std::size_t size) {
  LineChunkReader reader(path, size);
  std::vector<std::string> pieces;
  LineChunk chunk;
  while (reader.Next(chunk)) pieces.emplace_back(chunk.begin(), chunk.end());
  return pieces;
}

TEST(LineChunks, PiecesAreWholeLinesOfThePlainOrDecompressedText) {
  std::string many;
  for (int i = 0; i < 500; ++i)
    many += "row " + std::to_string(i) + std::string(i % 37, 'x') + "\n";
  const std::string texts[] = {
      "",
      "\n",
      "one line without a break",
      "a\nb\n",
      "a\nb",
      "\r\n\r\n",
      many,
      many + "a last line without a break",
      std::string(300, 'y') + "\nshort\n",
  };
  test::TempDir dir;
  for (const std::string& text : texts) {
    const std::string plain = dir.Write("plain.txt", text);
    const std::string gz = dir.Write("packed.txt.gz", Gzip(text));
    const std::string gzNoSuffix = dir.Write("packed.dat", Gzip(text));
    for (const std::string& path : {plain, gz, gzNoSuffix}) {
      for (std::size_t size : {2u, 7u, 64u, 1u << 20}) {
        SCOPED_TRACE(path + " piece size " + std::to_string(size) + " text of " +
                     std::to_string(text.size()));
        const std::vector<std::string> pieces = Pieces(path, size);
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
          EXPECT_FALSE(pieces[i].empty());
          if (i + 1 < pieces.size()) {
            EXPECT_EQ(pieces[i].back(), '\n');
          }
          // Only the line that reaches past the size makes a piece longer than needed.
          if (size > 100) {
            EXPECT_LE(pieces[i].size(), std::max<std::size_t>(size, 300) * 2);
          }
          joined += pieces[i];
        }
        EXPECT_EQ(joined, text);
      }
    }
    EXPECT_FALSE(LineChunkReader(plain).compressed());
    EXPECT_TRUE(LineChunkReader(gzNoSuffix).compressed());
  }
}

TEST(LineChunks, ConcatenatedGzipMembersReadAsOneText) {
  test::TempDir dir;
  const std::string path =
      dir.Write("parts.gz", Gzip("part one\nstill one") + Gzip("\npart two\n"));
  std::string joined;
  for (const std::string& piece : Pieces(path, 4)) joined += piece;
  EXPECT_EQ(joined, "part one\nstill one\npart two\n");
}

TEST(LineChunks, RefusesBrokenGzipAndWhatIsNotAFile) {
  test::TempDir dir;
  std::string rows;
  for (unsigned i = 0, x = 1; i < 400; ++i, x = x * 1103515245u + 12345u) {
    rows += std::to_string(x) + "\n";
  }
  const std::string packed = Gzip(rows);
  ASSERT_GT(packed.size(), 1000u);
  struct Case {
    std::string name;
    std::string content;
    const char* problem;
  };
  const Case cases[] = {
      {"cut.gz", packed.substr(0, packed.size() / 2), "cut short"},
      {"trailer.gz", packed + "not gzip", "not a readable gzip file"},
      {"corrupt.gz", packed.substr(0, 100) + std::string(40, '\x7f') + packed.substr(140),
       "not a readable gzip file"},
      {"plain.txt.gz", "2019-01-01T00:00Z 90 4.5 //\n", "named .gz but is not gzip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, c.content);
    try {
      Pieces(path, 1 << 20);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), path);
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(LineChunkReader(dir / "missing.txt"), FileError);
  EXPECT_THROW(LineChunkReader(dir.path().string()), FileError);
}

}  // namespace
}  // namespace fof2
