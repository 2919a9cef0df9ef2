#include "entry_text.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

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
  // Names alike in their first eight bytes, or shorter.
  std::vector<std::string> alike = {"DEMO0001\x80", "DEMO0001Z", "DEMO0001", "DEMO000", "DEMO0001A", "\xFF", "DEMO0002"};
  sortNames(alike, 0, alike.size());
  EXPECT_EQ(alike, (std::vector<std::string>{"DEMO000", "DEMO0001", "DEMO0001A", "DEMO0001Z", "DEMO0001\x80",
                                              "DEMO0002", "\xFF"}));
}

}  // namespace
}  // namespace dos
