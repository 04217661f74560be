// Lines split from a stream that arrives in pieces of any size, and output
// gathered into large writes that stop at the first failure.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "cli/line_reader.h"
#include "cli/output_buffer.h"

namespace tallyvon {
namespace {

// Gives `input` in pieces of at most `piece` bytes, then `errorAtEnd` (0:
// the end of input).
LineReader::Source piecesOf(const std::string& input, std::size_t piece, int errorAtEnd = 0) {
  return
      [input, piece, errorAtEnd, at = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
        if (at == input.size()) return io::Transfer{0, errorAtEnd};
        const std::size_t n = std::min({piece, capacity, input.size() - at});
        input.copy(buffer, n, at);
        at += n;
        return io::Transfer{n, 0};
      };
}

std::vector<std::string> allLines(LineReader& reader) {
  std::vector<std::string> lines;
  while (const auto line = reader.next()) lines.emplace_back(*line);
  return lines;
}

struct SplitCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

const SplitCase kSplitCases[] = {
    {"Empty", "", {}},
    {"OneLineWithLf", "1+1\n", {"1+1"}},
    {"LastLineWithoutLf", "1\n2", {"1", "2"}},
    {"Crlf", "1\r\n2\r\n", {"1", "2"}},
    {"EmptyLines", "\n\n1\n\n", {"", "", "1", ""}},
    {"OnlyCr", "\r", {""}},
    {"CrInsideStays", "1\r2\n", {"1\r2"}},
    {"TwoCrOneGoes", "1\r\r\n", {"1\r"}},
    {"Nul", std::string{'1', '\0', '2', '\n'}, {std::string{'1', '\0', '2'}}},
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

// Every piece size, down to one byte: a CRLF or a line may straddle reads.
TEST_P(SplitTable, SameLinesWhateverThePieces) {
  for (const std::size_t piece : {1, 2, 3, 7, 1 << 20}) {
    for (const std::size_t block : {1, 4, 1 << 16}) {
      LineReader reader(piecesOf(GetParam().input, piece), block);
      EXPECT_EQ(allLines(reader), GetParam().lines) << "piece " << piece << ", block " << block;
      EXPECT_EQ(reader.error(), 0);
    }
  }
  LineReader whole(GetParam().input);
  EXPECT_EQ(allLines(whole), GetParam().lines) << "whole";
}

INSTANTIATE_TEST_SUITE_P(Inputs, SplitTable, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineReader, LineFarLongerThanTheBlock) {
  const std::string longLine(3'000'000, '7');
  LineReader reader(piecesOf("1\n" + longLine + "\r\n2", 65536), 1024);
  EXPECT_EQ(allLines(reader), (std::vector<std::string>{"1", longLine, "2"}));
}

TEST(LineReader, ReadErrorEndsTheInputAndDropsTheCutLine) {
  LineReader reader(piecesOf("1\n2\n3", 2, EISDIR));
  EXPECT_EQ(allLines(reader), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(reader.error(), EISDIR);
  EXPECT_FALSE(reader.next());
}

struct Sink {
  std::vector<std::string> writes;
  std::size_t failFrom = SIZE_MAX;  // index of the first write that fails
  OutputBuffer::Sink function() {
    return [this](const char* data, std::size_t size) {
      if (writes.size() >= failFrom) return io::Transfer{0, ENOSPC};
      writes.emplace_back(data, size);
      return io::Transfer{size, 0};
    };
  }
};

TEST(OutputBuffer, GathersSmallPiecesIntoFullWrites) {
  Sink sink;
  OutputBuffer out(sink.function(), 8);
  for (int i = 0; i < 5; ++i) out.append("abc");
  out.append('\n');
  EXPECT_EQ(sink.writes, (std::vector<std::string>{"abcabc", "abcabc"}));
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(sink.writes.back(), "abc\n");
  out.append(std::string(20, 'x'));  // larger than the buffer: written through
  EXPECT_EQ(sink.writes.back(), std::string(20, 'x'));
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(sink.writes.size(), 4u);  // nothing left to write
}

TEST(OutputBuffer, FailureIsKeptAndLaterOutputDropped) {
  Sink sink;
  sink.failFrom = 1;
  OutputBuffer out(sink.function(), 4);
  out.append("1234");
  EXPECT_TRUE(out.flush());
  out.append("5");
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(out.error(), ENOSPC);
  sink.failFrom = SIZE_MAX;
  out.append("678");
  out.append('9');
  EXPECT_FALSE(out.flush());
  EXPECT_EQ(sink.writes, (std::vector<std::string>{"1234"}));
}

}  // namespace
}  // namespace tallyvon
