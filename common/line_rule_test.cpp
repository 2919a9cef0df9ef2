#include "line_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dos {
namespace {

using Kind = LineSpan::Kind;

struct RuleCase {
  const char* name;
  std::string bytes;
  bool toEndOfFile;
  Kind kind;
  std::size_t length;
  std::size_t next;
};

TEST(FindLine, EndsALineAtLfEofCharacterOrTheEndOfTheFile) {
  const std::string longLine(100'000, 'x');
  const std::vector<RuleCase> cases = {
      {"CR LF", "abc\r\ndef", false, Kind::line, 3, 5},
      {"LF", "abc\ndef", false, Kind::line, 3, 4},
      {"CR CR LF keeps one CR", "abc\r\r\n", false, Kind::line, 4, 6},
      {"an empty line", "\r\nabc", false, Kind::line, 0, 2},
      {"an LF at the start", "\nabc", false, Kind::line, 0, 1},
      {"a long line", longLine + "\r\n", false, Kind::line, 100'000, 100'002},
      {"no line end yet", "abc", false, Kind::needMore, 0, 0},
      {"a CR that may precede an LF", "abc\r", false, Kind::needMore, 0, 0},
      {"nothing yet", "", false, Kind::needMore, 0, 0},
      {"last line without line end", "abc", true, Kind::line, 3, 3},
      {"CR at the end of the file", "abc\r", true, Kind::line, 3, 4},
      {"nothing left", "", true, Kind::endOfText, 0, 0},
      {"0x1A first", "\x1A" "abc\r\n", false, Kind::endOfText, 0, 0},
      {"0x1A ends a line and stays", "ab\x1A\ncd", false, Kind::line, 2, 2},
      {"CR before 0x1A", "ab\r\x1A", false, Kind::line, 2, 3},
      {"0x1A needs no more bytes", "ab\x1A", false, Kind::line, 2, 2},
      {"0x1A after the LF belongs to a later line", "ab\ncd\x1A", false, Kind::line, 2, 3},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineSpan span = findLine(c.bytes, c.toEndOfFile);
    EXPECT_EQ(span.kind, c.kind);
    if (c.kind == Kind::line) {
      EXPECT_EQ(span.length, c.length);
      EXPECT_EQ(span.next, c.next);
    }
  }
}

}  // namespace
}  // namespace dos
