/*
 * Checks readCommandTail with a table of word lists and the tails expected from them.
 */
#include "command_tail.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct TailCase {
  std::vector<std::string_view> words;
  std::string expected;
};

TEST(ReadCommandTail, JoinsArgumentsAndDropsOnlyLeadingBlanks) {
  // {"", "x"} first joins to " x" and is then trimmed to "x"; the blank inside "b c" is kept as it
  // is.
  const std::vector<TailCase> cases = {
      {{}, ""},
      {{"   "}, ""},
      {{"   file.txt  "}, "file.txt  "},
      {{"\tname"}, "\tname"},
      {{"a", "b c"}, "a b c"},
      {{"", "x"}, "x"},
      {{"2 "}, "2 "},
      {{"Mixed.Case"}, "Mixed.Case"},
  };
  for (const TailCase& c : cases) EXPECT_EQ(readCommandTail(c.words), c.expected);
}

}  // namespace
}  // namespace dos
