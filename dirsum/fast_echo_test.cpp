#include "fast_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.h"
#include "line_rule.h"

namespace dos {
namespace {

// Where the fast echo takes the line at the start of ahead, it gives the
// line rule's line and end, shown as the console shows it (in UTF-8 and
// without) and a line break. Returns whether it took it.
bool agreesWithTheRules(std::string_view ahead) {
  std::string out(kPlainLineRoom, '\0');
  const PlainLine plain = copyPlainLine(ahead, out.data());
  if (plain.next == 0) return false;
  const LineSpan span = findLine(ahead, false);
  EXPECT_EQ(span.kind, LineSpan::Kind::line);
  EXPECT_EQ(plain.length, span.length);
  EXPECT_EQ(plain.next, span.next);
  const std::string_view line = ahead.substr(0, span.length);
  for (const bool utf8 : {true, false}) {
    const Console console(-1, {.utf8 = utf8});
    EXPECT_EQ(out.substr(0, plain.length + 1), std::string(console.shownText(line).from(0)) + "\n");
  }
  return true;
}

// Enough bytes behind a line for the copy's last block.
const std::string kMore(16, 'm');

TEST(FastEcho, TakesPlainLinesAndLeavesEveryOtherToTheRules) {
  struct Case {
    std::string ahead;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"ABC.ZIP          1.44  17-05-94  12:00\r\n" + kMore, true},
      {"ABC.ZIP          1.44\n" + kMore, true},
      {"ENDE\r\n" + kMore, true},
      {"\r\n" + kMore, true},
      {"\n", true},
      {"0123456789abcde\r\n" + kMore, true},
      {"0123456789abcdef\n" + kMore, true},
      {std::string(kLongestPlainLine, 'x') + "\n", true},
      // Bytes the console shows otherwise, and ends the rule treats apart.
      {"A\tB\r\n" + kMore, false},
      {"\x8E"
       "BER.TXT          1\r\n" +
           kMore,
       false},
      {"DEL\x7F\r\n" + kMore, false},
      {std::string("NUL\0\r\n", 6) + kMore, false},
      {"EOF\x1A\r\n" + kMore, false},
      {"a\rb\r\n" + kMore, false},
      {"a\r\r\n" + kMore, false},
      {"\x1B[2J\r\n" + kMore, false},
      // A line end beyond the bytes at hand, or too few of them for a block.
      {"ABC.ZIP          1.44", false},
      {"ABC.ZIP          1.44\r", false},
      {"ENDE\r\n", false},
      {std::string(kLongestPlainLine + 1, 'x') + "\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(agreesWithTheRules(c.ahead), c.taken) << '"' << c.ahead.substr(0, 40) << '"';
  }
}

// The bytes at hand cut anywhere: a line is taken only once its end is at
// hand, always as the rules give it, and a plain one once a block's bytes
// follow it.
TEST(FastEcho, AgreesWhereverTheBytesAtHandEnd) {
  struct Case {
    std::string text;
    bool plain;  // its first line
  };
  const std::vector<Case> cases = {
      {"SHORT.TXT\r\nNEXT.TXT       2\r\n", true},
      {"LONG.NAME        1.44  17-05-94  12:00\r\nX\r\n" + kMore, true},
      {"\r\n\r\nA\n", true},
      {"TAB\tLINE\r\nNEXT\r\n" + kMore, false},
  };
  for (const Case& c : cases) {
    const std::size_t next = findLine(c.text, true).next;
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      SCOPED_TRACE("\"" + c.text.substr(0, cut) + "\"");
      const bool taken = agreesWithTheRules(std::string_view(c.text).substr(0, cut));
      EXPECT_FALSE(taken && (cut < next || !c.plain)) << "taken";
      EXPECT_FALSE(!taken && c.plain && cut >= next + 16) << "left to the rules";
    }
  }
}

}  // namespace
}  // namespace dos
