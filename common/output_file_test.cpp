#include "output_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::WorkingDirectory;

// Each output takes its place among what a signal removes and gives it back.
TEST(OpenOutput, OneProcessMayReplaceFilesAnyNumberOfTimesInTurn) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  for (int i = 1; i <= 6; ++i) {
    OutputFile output = openOutput("OUT.TXT");
    ASSERT_TRUE(output.isOpen()) << i;
    ioWriteLine(output.lines(), std::to_string(i));
    ASSERT_TRUE(output.commit()) << i;
  }
  EXPECT_EQ(readFile(dir.file("OUT.TXT")), "6\r\n");
}

// Another file put under the target's name while the output is written
// (a rename by another program, or a link swapped in): nothing is renamed
// over it, and the new file goes.
TEST(OpenOutput, WritesNothingWhenTheTargetsNameNowNamesAnotherFile) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  testing_support::writeFile("OUT.TXT", "old\r\n");
  testing_support::writeFile("other", "other\r\n");
  OutputFile output = openOutput("OUT.TXT");
  ASSERT_TRUE(output.isOpen());
  ioWriteLine(output.lines(), "new");
  ASSERT_EQ(std::rename("other", "OUT.TXT"), 0);
  EXPECT_FALSE(output.commit());
  EXPECT_EQ(output.error(), ESTALE);
  EXPECT_EQ(readFile(dir.file("OUT.TXT")), "other\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace dos
