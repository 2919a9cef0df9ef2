#include "dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;

TEST(SameDosName, FoldsAsciiAndTheCodePage437Pairs) {
  EXPECT_TRUE(sameDosName("katalog.lst", "KATALOG.LST"));
  EXPECT_TRUE(sameDosName("\x84\x94\x81\x82\xA4\x86\x87", "\x8E\x99\x9A\x90\xA5\x8F\x80"));
  EXPECT_FALSE(sameDosName("a", "b"));
  EXPECT_FALSE(sameDosName("ab", "a"));
  EXPECT_FALSE(sameDosName("\xE1", "SS"));
}

TEST(HostPath, MapsDrivesAndSeparators) {
  TempDir dir;
  // One level down, so that ".." is the test's own folder and not /tmp, where anything may be.
  mkdir(dir.file("here").c_str(), 0755);
  WorkingDirectory here(dir.file("here"));
  EXPECT_EQ(hostPath("C:\\"), "/");
  EXPECT_EQ(hostPath("c:/"), "/");
  EXPECT_EQ(hostPath("\\"), "/");
  EXPECT_EQ(hostPath("C:NEW.TXT"), "NEW.TXT");
  EXPECT_EQ(hostPath("SUB\\NEW.TXT"), "SUB/NEW.TXT");
  EXPECT_EQ(hostPath("..\\X"), "../X");
  EXPECT_EQ(hostPath("a\\\\b/"), "a/b/");
  EXPECT_EQ(hostPath("D:\\X"), std::nullopt);
  EXPECT_EQ(hostPath("1:X"), std::nullopt);
  EXPECT_EQ(hostPath(std::string_view("A\0B", 3)), std::nullopt);
}

TEST(HostPath, FindsEntriesWithoutRegardToCase) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  mkdir("Doom", 0755);
  writeFile("Doom/demo1.lmp", "");
  writeFile("Doom/Demo2.LMP", "");
  writeFile("Doom/DEMO2.lmp", "");  // two spellings: the first in byte order wins
  writeFile("Doom/exact.LMP", "");
  writeFile("Doom/EXACT.LMP", "");
  EXPECT_EQ(hostPath("DOOM\\DEMO1.LMP"), "Doom/demo1.lmp");
  EXPECT_EQ(hostPath("doom/demo2.lmp"), "Doom/DEMO2.lmp");
  EXPECT_EQ(hostPath("DOOM\\exact.LMP"), "Doom/exact.LMP");
  EXPECT_EQ(hostPath("DOOM\\New.Lmp"), "Doom/New.Lmp");
  EXPECT_EQ(hostPath(dir.path() + "/DOOM/DEMO1.LMP"), dir.path() + "/Doom/demo1.lmp");
}

TEST(HostPath, LooksUpTheUtf8FormTheBytesTheUpperCaseThenWithoutRegardToCase) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  mkdir("jürgen", 0755);
  for (const char* name : {"café.lmp", "caf\xE9.txt", "☺.lmp", "demo.lmp", "DEMO.LMP", "Other.lmp", "OTHER.LMP",
                           "\xC3\xA9", "├⌐", "A\x84", "A\x8E"}) {
    writeFile(name, "");
  }
  struct Case {
    std::string dosName;
    std::string found;
  };
  const std::vector<Case> cases = {
      {"caf\x82.lmp", "café.lmp"},     // its UTF-8 form
      {"CAF\x90.LMP", "café.lmp"},     // É and é are a case pair
      {"caf\xE9.txt", "caf\xE9.txt"},  // not UTF-8: its bytes
      {"\xE2\x98\xBA.LMP", "☺.lmp"},   // not representable: its bytes, without regard to case
      {"J\x9ARGEN\\X", "jürgen/X"},
      {"demo.lmp", "demo.lmp"},  // the spelling typed first
      {"DEMO.LMP", "DEMO.LMP"},
      {"Demo.lmp", "DEMO.LMP"},  // then its upper case
      {"other.LMP", "OTHER.LMP"},
      {"a\x84", "A\x8E"},    // the upper case before "A\x84", the first without regard to case
      {"\xC3\xA9", "├⌐"},    // the UTF-8 form before the bytes
      {"\x82", "\xC3\xA9"},  // é itself names the file whose bytes are é
      // Missing: created in the UTF-8 form, or as the bytes of a name the
      // code page cannot spell.
      {"NEW\x82.LMP", "NEW\xC3\xA9.LMP"},
      {"\xE2\x98\xBB", "\xE2\x98\xBB"},
  };
  for (const Case& c : cases) EXPECT_EQ(hostPath(c.dosName), c.found) << testing::PrintToString(c.dosName);
}

}  // namespace
}  // namespace dos
