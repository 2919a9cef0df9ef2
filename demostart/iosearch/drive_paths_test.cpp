/*
 * Checks path cutting against a table of paths, and the current directory by really changing the
 * working directory of the process. WorkingDirectory and TempDir objects set up each place before
 * ioCurrentDir is asked.
 */
#include "drive_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::TempDir;
using testing_support::WorkingDirectory;

TEST(SplitPath, CutsDriveDirectoryAndFile) {
  struct Case {
    std::string path;
    int code;
    std::string drive;
    std::string directory;
    std::string file;
  };
  // 3 + 4087 + 6 bytes make 4,096, the longest path that is still cut; the table's entry with one
  // more "P" gives ok and empty parts.
  const std::string longest = "C:\\" + std::string(4087, 'D') + "\\X.LMP";  // the host's 4,096 bytes
  ASSERT_EQ(longest.size(), 4096u);
  const std::vector<Case> cases = {
      {"C:\\DOOM\\DEMOS\\*.LMP", 0, "C:", "\\DOOM\\DEMOS\\", "*.LMP"},
      {"C:", 0, "C:", "", ""},
      {"DEMO1.LMP", 0, "", "", "DEMO1.LMP"},
      {"..\\X", 0, "", "..\\", "X"},
      {"z:\\X", 1, "", "", ""},
      {longest + "P", 0, "", "", ""},
      {longest, 0, "C:", "\\" + std::string(4087, 'D') + "\\", "X.LMP"},
      {"C:\\" + std::string(62, 'D') + "\\X.LMP", 0, "C:", "\\" + std::string(62, 'D') + "\\", "X.LMP"},
      {"", 4, "", "", ""},
      {"a:X", 0, "a:", "", "X"},
      {"y:\\", 0, "y:", "\\", ""},
      {"Z:\\X", 0, "Z:", "\\", "X"},
      {"1:\\*.LMP", 1, "", "", ""},
      {":", 0, "", "", ":"},
      {"C:DOOM\\X", 0, "C:", "DOOM\\", "X"},
      {"\\", 0, "", "\\", ""},
      {"C:/DOOM/X", 0, "C:", "", "/DOOM/X"},  // only the backslash cuts
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a part left untouched shows up as "old" where an empty one is
    // expected.
    std::string drive = "old";
    std::string directory = "old";
    std::string file = "old";
    // Keeps the failure message readable for the 4,096-byte paths.
    const std::string shown = c.path.substr(0, 40) + " (" + std::to_string(c.path.size()) + ")";
    EXPECT_EQ(ioSplitPath(c.path, drive, directory, file), c.code) << shown;
    EXPECT_EQ(drive, c.drive) << shown;
    EXPECT_EQ(directory, c.directory) << shown;
    EXPECT_EQ(file, c.file) << shown;
  }
}

TEST(SplitPath, ThePathMayBeOneOfTheParts) {
  std::string drive;
  std::string directory;
  std::string text = "C:\\DOOM\\DEMO1.LMP";
  // The view passed as path looks into text, which is also the output for the file: writing it
  // before the other parts were built would spoil them.
  EXPECT_EQ(ioSplitPath(text, drive, directory, text), 0);
  EXPECT_EQ(drive, "C:");
  EXPECT_EQ(directory, "\\DOOM\\");
  EXPECT_EQ(text, "DEMO1.LMP");
}

TEST(CurrentDrive, IsAlwaysC) { EXPECT_EQ(ioCurrentDrive(), "C:"); }

TEST(CurrentDir, ShowsTheWorkingDirectoryAsADosPath) {
  {
    WorkingDirectory root("/");
    EXPECT_EQ(ioCurrentDir("c:"), "\\");
    EXPECT_EQ(ioCurrentDir("C:"), "\\");
  }
  TempDir dir;
  WorkingDirectory here(dir.path());
  std::string expected = dir.path() + "/";
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  // Only the first character of the argument counts, so whatever follows the drive letter is
  // ignored.
  EXPECT_EQ(ioCurrentDir("C:\\ANYTHING"), expected);
  EXPECT_EQ(ioCurrentDir("c"), expected);
  for (const char* invalid : {"D:", "a:", "z", "", "1:"}) EXPECT_EQ(ioCurrentDir(invalid), "") << invalid;
}

TEST(CurrentDir, NamesEachFolderInItsDosForm) {
  TempDir dir;
  const std::string folder = dir.path() + "/jürgen/caf\xE9/☺";
  std::filesystem::create_directories(folder);
  WorkingDirectory here(folder);
  std::string expected = dir.path() + "/";
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  // The "ü" becomes the single byte 0x81, while the stray byte 0xE9 and the three UTF-8 bytes of
  // "☺" stay as they are.
  EXPECT_EQ(ioCurrentDir("C:"), expected + "j\x81rgen\\caf\xE9\\\xE2\x98\xBA\\");
}

TEST(CurrentDir, EmptyWhenTheWorkingDirectoryIsGone) {
  TempDir dir;
  const std::string gone = dir.file("gone");
  ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
  // The directory has to be entered before it is removed; from then on the host has no path to
  // report.
  WorkingDirectory inside(gone);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  EXPECT_EQ(ioCurrentDir("C:"), "");
}

}  // namespace
}  // namespace dos
