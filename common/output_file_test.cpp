#include "output_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dos
