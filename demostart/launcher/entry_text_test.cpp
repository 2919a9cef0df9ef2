/*
 * Pins the path text rules with literal input and output pairs, then checks the sort in two ways:
 * on short lists ordered by hand, and on 5000 generated names compared with std::sort under an
 * explicit unsigned byte order.
 */
#include "entry_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
  // The match needs no backslash before the dot, so a name that ends in a dot loses it and joins
  // the next one.
  EXPECT_EQ(removeCurrentDirRefs("\\A.\\B\\"), "\\AB\\");
  // At the first dot the pair is "..", so that dot is kept; the second dot and its backslash go.
  EXPECT_EQ(removeCurrentDirRefs("\\..\\"), "\\.");
  EXPECT_EQ(removeCurrentDirRefs("\\NONE\\"), "\\NONE\\");
}

TEST(SortNames, OrdersByBytesWithAPrefixFirstAndOnlyWithinTheRange) {
  std::vector<std::string> names = {"", "B", "..\\", "$TMP\\", ".\\", "AB", "A", "\x8E", "Z", "zz"};
  // Covers indexes 1 to 8. "zz" would sort before "\x8E", so its place at the end shows that the
  // range's end is respected.
  sortNames(names, 1, 8);
  EXPECT_EQ(names, (std::vector<std::string>{"", "$TMP\\", "..\\", ".\\", "A", "AB", "B", "Z", "\x8E", "zz"}));
  // Names alike in their first eight bytes, or shorter.
  std::vector<std::string> alike = {"DEMO0001\x80", "DEMO0001Z", "DEMO0001", "DEMO000",
                                    "DEMO0001A",    "\xFF",      "DEMO0002"};
  // Four of these names share the key of "DEMO0001", so only the comparison of whole names can
  // order them.
  sortNames(alike, 0, alike.size());
  EXPECT_EQ(alike, (std::vector<std::string>{"DEMO000", "DEMO0001", "DEMO0001A", "DEMO0001Z", "DEMO0001\x80",
                                             "DEMO0002", "\xFF"}));
}

TEST(SortNames, ThousandsOfNamesInByteOrderWhateverTheirBytesShare) {
  // Few distinct bytes, so that keys and whole names often tie, and bytes
  // above 0x7F, which sort after ASCII.
  const std::string alphabet = "\x01-.09AZaz\x7F\x80\xFF";
  std::mt19937 random(13);
  std::vector<std::string> names = {"before"};
  for (int i = 0; i < 5000; ++i) {
    // Lengths run from 1 to 12, on both sides of the eight bytes a key holds.
    std::string name(1 + random() % 12, ' ');
    for (char& c : name) c = alphabet[random() % alphabet.size()];
    names.push_back(name);
  }
  names.push_back("after");
  std::vector<std::string> expected = names;
  // Plain char may be signed, which would put 0x80 before "A"; the casts prevent that.
  std::sort(expected.begin() + 1, expected.end() - 1, [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  // The count leaves out "before" and "after", which would move in among the others if they were
  // sorted.
  sortNames(names, 1, names.size() - 2);
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace dos
