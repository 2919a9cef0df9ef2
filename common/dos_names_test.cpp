#include "dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  WorkingDirectory here(dir.path());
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

}  // namespace
}  // namespace dos
