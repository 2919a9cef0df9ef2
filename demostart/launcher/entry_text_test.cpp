#include "entry_text.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(UpperCaseEntry, RaisesAsciiAndTheSevenAccentedLetters) {
  EXPECT_EQ(upperCaseEntry("c:\\doom\\demo1.lmp"), "C:\\DOOM\\DEMO1.LMP");
  EXPECT_EQ(upperCaseEntry("\x84\x94\x81\x82\xA4\x86\x87"), "\x8E\x99\x9A\x90\xA5\x8F\x80");
  EXPECT_EQ(upperCaseEntry("\xE1\x91*?z"), "\xE1\x91*?Z");
}

TEST(WithBackslashes, TurnsEverySlashIntoABackslash) {
  EXPECT_EQ(withBackslashes("C:/doom.v19/x\\y/"), "C:\\doom.v19\\x\\y\\");
}

TEST(CollapseParentDirs, RemovesEachNameWithTheParentReferenceBehindIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"\\A\\B\\..\\", "\\A\\"},
      {"\\A\\B\\..\\..\\", "\\"},
      {"\\..\\", ""},
      {"\\GAMES\\DOOM\\..\\", "\\GAMES\\"},
      {"\\DOOM\\DEMOS\\..\\", "\\DOOM\\"},
      {"\\A\\..\\B\\..\\C\\", "\\C\\"},
      {"\\A\\B\\C\\..\\..\\D\\", "\\A\\D\\"},
      {"\\NO\\PARENT\\", "\\NO\\PARENT\\"},
      // No backslash right before "..\": nothing is removed, and the work ends.
      {"..\\X\\", "..\\X\\"},
      {"\\A..\\", "\\A..\\"},
      {"\\...\\", "\\...\\"},
      {"..\\A\\..\\", "..\\A\\..\\"},
  };
  for (const auto& [before, after] : cases) EXPECT_EQ(collapseParentDirs(before), after) << before;
}

TEST(RemoveCurrentDirRefs, DropsEveryDotBackslashWithoutOverlaps) {
  EXPECT_EQ(removeCurrentDirRefs("\\.\\A\\.\\"), "\\A\\");
  EXPECT_EQ(removeCurrentDirRefs("\\A.\\B\\"), "\\AB\\");
  EXPECT_EQ(removeCurrentDirRefs("\\..\\"), "\\.");
  EXPECT_EQ(removeCurrentDirRefs("\\NONE\\"), "\\NONE\\");
}

TEST(SortNames, OrdersByBytesWithAPrefixFirstAndOnlyWithinTheRange) {
  std::vector<std::string> names = {"", "B", "..\\", "$TMP\\", ".\\", "AB", "A", "\x8E", "Z", "zz"};
  sortNames(names, 1, 8);
  EXPECT_EQ(names, (std::vector<std::string>{"", "$TMP\\", "..\\", ".\\", "A", "AB", "B", "Z", "\x8E", "zz"}));
}

}  // namespace
}  // namespace dos
