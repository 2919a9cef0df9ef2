/*
 * Checks the matching rule through a table of pattern and name pairs, then the test for wildcards
 * by itself. The table goes through matchPattern only, and a failure prints the pair it came from.
 */
#include "match_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dos {
namespace {

TEST(MatchPattern, FollowsTheWidenedEightDotThreeRule) {
  struct Case {
    std::string pattern;
    std::string name;
    bool matches;
  };
  // "*.TAR.GZ" splits into "*.TAR" and "GZ"; the "*" takes the whole base "x.tar", so ".TAR" is
  // never compared. "\x8E" stands in a literal of its own because "bc" would otherwise be read as
  // further hex digits. "\xE1" is a single character and does not match the two letters "SS".
  const std::vector<Case> cases = {
      {"*", "README", true},
      {"*", "DEMO1.LMP", false},
      {"*.*", "DEMO1.LMP", true},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.LMP", "DEMO1.LMP", true},
      {"*.LMP", "demo1.lmp", true},
      {"*.LMP", "DEMO1.LMPX", false},
      {"*.LMP", "DEMO1.LM", false},
      {"*.LMP", "DEMO1", false},
      {"*.LMP", "my.demo.lmp", true},  // split at the last "."
      {"*.LMP", "lmp.demo", false},
      {"*.LMP", "averyveryverylongname.lmp", true},
      {"DEMO?.LMP", "DEMO1.LMP", true},
      {"DEMO?.LMP", "DEMO.LMP", true},  // "?" takes a padding blank too
      {"DEMO?.LMP", "DEMO12.LMP", false},
      {"D*X.LMP", "DEMO.LMP", true},  // what follows "*" is ignored
      {"DEMO1.LMP", "DEMO1.LMP", true},
      {"DEMO1.LMP", "DEMO10.LMP", false},
      {"LONGDEMONAME.LMP", "longdemoname.lmp", true},  // full length, not 8 places
      {"LONGDEMONAME.LMP", "LONGDEMO.LMP", false},
      {"my.demo.lmp", "MY.DEMO.LMP", true},
      {"*.TAR.GZ", "x.tar.gz", true},
      {"\x84*.*",
       "\x8E"
       "bc.txt",
       true},  // code page 437 letters fold
      {"\xE1*.*", "SS.txt", false},
      {"A B.*", "a b.txt", true},
      {"??????????.*", "short", true},
      {"DEMO .LMP", "DEMO.LMP", true},  // the name is padded with blanks
      {"DEMO_.LMP", "DEMO.LMP", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchPattern(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
  }
}

TEST(HasWildcards, IsAStarOrAQuestionMarkAnywhere) {
  // A wildcard counts in any position, also after a drive and folders; the empty name has none.
  for (const char* name : {"*.LMP", "DEMO?.LMP", "C:\\DOOM\\*", "?"}) EXPECT_TRUE(hasWildcards(name)) << name;
  for (const char* name : {"DEMO1.LMP", "C:\\DOOM\\", ""}) EXPECT_FALSE(hasWildcards(name)) << name;
}

}  // namespace
}  // namespace dos
