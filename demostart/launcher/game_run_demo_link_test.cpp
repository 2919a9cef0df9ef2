/*
 * Checks the life of the link: made in its own folder, readable through to the demo, and gone with
 * that folder when the object goes or an ending signal arrives. The signal cases run in a forked
 * child, because the signal has to kill the process that holds the link.
 */
#include "game_run_demo_link.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "test_support.h"

namespace dos {
namespace {

using testing_support::TempDir;

// The entries below a folder, by name.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(DemoLink, LinksTheDemoFromAPrivateFolderThatGoesWithIt) {
  TempDir dir;
  const std::string demo = dir.file("E1M1.LMP");
  testing_support::writeFile(demo, "demo");
  const std::string temporary = dir.file("tmp");
  std::filesystem::create_directories(temporary);
  {
    DemoLink link(demo, temporary);
    ASSERT_EQ(link.error(), 0);
    const std::string folder = std::filesystem::path(link.path()).parent_path();
    EXPECT_EQ(std::filesystem::path(folder).parent_path(), temporary);
    EXPECT_TRUE(std::filesystem::path(folder).filename().string().starts_with("demostart-"));
    EXPECT_EQ(std::filesystem::path(link.path()).filename(), "playback.lmp");
    EXPECT_EQ(std::filesystem::read_symlink(link.path()), demo);
    EXPECT_EQ(testing_support::readFile(link.path()), "demo");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must let in the owner alone.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"playback.lmp"});
  }
  EXPECT_EQ(entries(temporary), std::vector<std::string>{});
  EXPECT_EQ(testing_support::readFile(demo), "demo");
}

TEST(DemoLink, SaysWhyWhenNoFolderCanBeMade) {
  TempDir dir;
  // The folder "missing" does not exist and must not be created on the way.
  DemoLink link(dir.file("E1M1.LMP"), dir.file("missing"));
  EXPECT_EQ(link.error(), ENOENT);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{});
}

TEST(DemoLink, AnEndingSignalRemovesTheLinkAndItsFolder) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    const std::string temporary = dir.file("tmp");
    std::filesystem::create_directories(temporary);
    const pid_t child = fork();
    if (child == 0) {
      DemoLink link(dir.file("MAP01.LMP"), temporary);
      // The child leaves by _exit, which runs no destructors, so the scratch folder it shares with
      // the parent stays for the parent's check. Status 98 means that the link was not in place,
      // 99 that the signal did not end the child; both fail the parent's WIFSIGNALED test.
      if (link.error() != 0 || entries(temporary).size() != 1) _exit(98);
      raise(signal);
      _exit(99);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace dos
