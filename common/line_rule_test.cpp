/*
 * Checks the line rule on plain byte strings, without files or buffers: where findLine ends a line
 * and starts the next, and where textEndIn finds the end of the text. The two are tested apart, so
 * findLine is simply told by a flag whether its bytes reach that end.
 */
#include "line_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dos {
namespace {

using Kind = LineSpan::Kind;

struct RuleCase {
  const char* name;
  std::string bytes;
  bool textEnds;
  Kind kind;
  std::size_t length;
  std::size_t next;
};

// The same bytes can give different answers by the flag. "abc\r" needs more while an LF may
// follow, but at the end of the text it is a line of length 3 with next 4. In "abc\r\r\n" the LF
// is at 5 and only the CR at 4 is dropped, giving length 4 and next 6.
TEST(FindLine, EndsALineAtLfOrTheEndOfTheText) {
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
      {"CR at the end of the text", "abc\r", true, Kind::line, 3, 4},
      {"nothing left", "", true, Kind::endOfText, 0, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineSpan span = findLine(c.bytes, c.textEnds);
    EXPECT_EQ(span.kind, c.kind);
    // length and next carry meaning only for a line, so the zeros in the other rows are not
    // compared.
    if (c.kind == Kind::line) {
      EXPECT_EQ(span.length, c.length);
      EXPECT_EQ(span.next, c.next);
    }
  }
}

TEST(TextEndIn, IsTheFirstEofCharacter) {
  // Without a 0x1A the result is the size, as for "abc\r\n" with 5; with two of them the first
  // counts.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"abc\r\n", 5},
      {"\x1A"
       "abc",
       0},
      {"ab\x1A\ncd\x1A", 2},
      {"ab\r\ncd\x1A", 6},
  };
  for (const auto& [bytes, end] : cases) EXPECT_EQ(textEndIn(bytes), end) << bytes;
}

}  // namespace
}  // namespace dos
