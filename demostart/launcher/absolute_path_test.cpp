/*
 * Checks absoluteHostPath from an ordinary folder, from the root and from a folder that has been
 * removed. Each case enters its working directory first, because the result depends on it.
 */
#include "absolute_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::TempDir;
using testing_support::WorkingDirectory;

TEST(AbsoluteHostPath, TakesARelativePathFromTheWorkingDirectory) {
  TempDir dir;
  {
    const WorkingDirectory inside(dir.path());
    EXPECT_EQ(absoluteHostPath("/usr/share/games/doom/doom.wad"), "/usr/share/games/doom/doom.wad");
    EXPECT_EQ(absoluteHostPath("DEMO1.LMP"), dir.path() + "/DEMO1.LMP");
    // The ".." is kept, although no "wads" folder exists.
    EXPECT_EQ(absoluteHostPath("wads/../DEMO1.LMP"), dir.path() + "/wads/../DEMO1.LMP");
  }
  {
    const WorkingDirectory root("/");
    EXPECT_EQ(absoluteHostPath("DEMO1.LMP"), "/DEMO1.LMP");
  }
  // A working directory that is gone has no name to put in front.
  const std::string gone = dir.file("gone");
  ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
  // The folder must be entered before it is removed; afterwards getcwd fails and the path comes
  // back unchanged.
  const WorkingDirectory inside(gone);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  EXPECT_EQ(absoluteHostPath("DEMO1.LMP"), "DEMO1.LMP");
}

}  // namespace
}  // namespace dos
