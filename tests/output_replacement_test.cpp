// How dirsum, scriptconv and catexport put their output in place: a new
// file renamed over the old one, with the old one's owner and mode, through
// a symbolic link, and in place where the folder takes no new file or the
// output is a file mounted over its name.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using small_tools::Files;
using small_tools::replacingRuns;
using small_tools::screenBeforeTheOutput;
using small_tools::ToolCase;
using testing_support::ProcessResult;
using testing_support::readFile;
using testing_support::TempDir;

// The tools find their inputs and output by fixed names in the working folder. LC_ALL=C keeps the
// system's error texts in the English that the tests compare.
ProcessResult runIn(const ToolCase& run, const std::string& dir) {
  return testing_support::runProgram(small_tools::programPath(run), run.args, dir, {"LC_ALL=C"});
}

// For tests that depend on permissions, since root passes the checks on file modes.
ProcessResult runUnprivilegedIn(const ToolCase& run, const std::string& dir) {
  return testing_support::runProgramUnprivileged(small_tools::programPath(run), run.args, dir, {"LC_ALL=C"});
}

// Follows links, and keeps the set-ID and sticky bits beside the nine permission bits. If stat
// fails, the zeroed struct gives 0.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// readlink returns a length and writes no terminator, so the string is cut to that length. A path
// that is no link gives an empty string.
std::string linkOf(const std::string& path) {
  std::string link(4096, '\0');
  const ssize_t length = readlink(path.c_str(), link.data(), link.size());
  link.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
  return link;
}

// What the run leaves: its inputs, and the output holding output.
Files leftWith(const ToolCase& run, const std::string& output) {
  // Sorted like the result of filesIn, so the two compare directly. As the whole folder is
  // compared, a new file left behind also fails the test.
  Files files = run.inputs;
  files.emplace_back(run.output, output);
  std::sort(files.begin(), files.end());
  return files;
}

TEST(OutputReplacement, TheNewOutputKeepsTheOldModeOrGetsANewFilesMode) {
  // The tools inherit this mask. A fresh file asked for with 0666 then gets 0666 less 002, which
  // is 0664.
  const mode_t previousMask = umask(002);
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    // 0604 is not what the mask would give a fresh file, so finding it after the run shows that it
    // was taken over from the old output.
    ASSERT_EQ(chmod(dir.file(run.output).c_str(), 0604), 0);
    ProcessResult result = runIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, run.screen);
    EXPECT_EQ(small_tools::filesIn(dir.path()), leftWith(run, run.written));
    EXPECT_EQ(modeOf(dir.file(run.output)), 0604u);

    // With the old output gone there is no mode to take over, and the second run must fall back on
    // the mask.
    ASSERT_EQ(unlink(dir.file(run.output).c_str()), 0);
    result = runIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(modeOf(dir.file(run.output)), 0664u);
  }
  umask(previousMask);
}

TEST(OutputReplacement, ASymbolicLinkStaysAndTheFileItPointsToIsReplaced) {
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    ASSERT_EQ(mkdir(dir.file("kept").c_str(), 0755), 0);
    ASSERT_EQ(rename(dir.file(run.output).c_str(), dir.file("kept/real").c_str()), 0);
    ASSERT_EQ(symlink("kept/real", dir.file(run.output).c_str()), 0);
    // A relative target counts from the folder of the link, so this one means kept/missing and not
    // a file beside the inputs.
    ASSERT_EQ(symlink("missing", dir.file("kept/dangling").c_str()), 0);
    ASSERT_EQ(symlink("kept/dangling", dir.file("link to a dangling link").c_str()), 0);

    ProcessResult result = runIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("kept/real")), run.written);
    EXPECT_EQ(linkOf(dir.file(run.output)), "kept/real");
    // The exact list shows that nothing is left beside the target. The dangling link is listed as
    // no file because the check follows it and finds nothing.
    EXPECT_EQ(small_tools::filesIn(dir.file("kept")), (Files{{"dangling", "<not a file>"}, {"real", run.written}}));

    // A link that points nowhere yet: the file is created where it points.
    ASSERT_EQ(unlink(dir.file(run.output).c_str()), 0);
    // The output is now a chain of two links: its name leads to kept/dangling, and that leads to
    // kept/missing. Following just one step would replace the second link with a file.
    ASSERT_EQ(rename(dir.file("link to a dangling link").c_str(), dir.file(run.output).c_str()), 0);
    result = runIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(dir.file("kept/missing")), run.written);
  }
}

TEST(OutputReplacement, ADeviceIsWrittenInPlace) {
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    ASSERT_EQ(unlink(dir.file(run.output).c_str()), 0);
    const testing_support::TestDevice device(testing_support::TestDevice::null);
    ASSERT_EQ(symlink(device.path().c_str(), dir.file(run.output).c_str()), 0);
    const ProcessResult result = runIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, run.screen);
    struct stat st {};
    ASSERT_EQ(stat(device.path().c_str(), &st), 0);
    // A rename over the device would have left a regular file under its name.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(linkOf(dir.file(run.output)), device.path());
    EXPECT_EQ(small_tools::filesIn(dir.path()), leftWith(run, "<not a file>"));
  }
}

// A file bound over the output's name, as a container gets it: no new file
// can be renamed over it, so it is written in place.
TEST(OutputReplacement, AFileMountedOverTheOutputIsWrittenInPlace) {
  const std::string unshare = "/usr/bin/unshare";
  const TempDir probe;
  // A mount namespace needs rights that this process may lack, so a harmless command tries it out
  // first.
  if (testing_support::runProgram(unshare, {"-m", "true"}, probe.path()).status != 0) {
    GTEST_SKIP() << "no mount namespace of its own to be had here";
  }
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    const TempDir outside;
    // The bound file starts with the same text as the output it covers. In the shell command
    // below, $0 is this file, $1 the output's path and $2 the tool.
    testing_support::writeFile(outside.file("bound"), run.before);
    // The mount lives in the tool's own namespace and goes with it.
    const ProcessResult result =
        testing_support::runProgram(unshare,
                                    {"-m", "/bin/sh", "-c", "mount --bind \"$0\" \"$1\" && exec \"$2\"",
                                     outside.file("bound"), dir.file(run.output), small_tools::programPath(run)},
                                    dir.path(), {"LC_ALL=C"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, run.screen);
    // Bytes written through the mount land in the bound file.
    EXPECT_EQ(readFile(outside.file("bound")), run.written);
    // Seen from outside the namespace, the covered file still has its old text.
    EXPECT_EQ(small_tools::filesIn(dir.path()), leftWith(run, run.before));
  }
}

TEST(OutputReplacement, ATargetTheUserMayNotWriteIsRefused) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    // The folder is handed to the user below, so a rename over the read-only output would succeed
    // there. The refusal has to come from the file's own mode.
    ASSERT_EQ(chmod(dir.file(run.output).c_str(), 0444), 0);
    testing_support::handToUnprivileged(dir.path());
    const ProcessResult result = runUnprivilegedIn(run, dir.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, run.program + ": " + run.output + ": Permission denied\n");
    EXPECT_EQ(result.out, screenBeforeTheOutput(run));
    EXPECT_EQ(small_tools::filesIn(dir.path()), leftWith(run, run.before));
  }
}

TEST(OutputReplacement, AnOutputOfAnotherOwnerIsWrittenInPlaceAndKeepsItsOwner) {
  if (geteuid() != 0 || !testing_support::unprivilegedUserAvailable()) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    // The folder is handed over before the chown below, so that root is the last owner set on the
    // output.
    testing_support::handToUnprivileged(dir.path());
    // Anyone may write it, but a new file of the run's user could not get its owner.
    ASSERT_EQ(chown(dir.file(run.output).c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(dir.file(run.output).c_str(), 0666), 0);
    const ProcessResult result = runUnprivilegedIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(small_tools::filesIn(dir.path()), leftWith(run, run.written));
    struct stat st {};
    ASSERT_EQ(stat(dir.file(run.output).c_str(), &st), 0);
    // Owner root is the proof of writing in place, as a renamed new file would belong to the run's
    // user.
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
  }
}

TEST(OutputReplacement, AFolderThatTakesNoNewFileHasItsOutputWrittenInPlace) {
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  for (const ToolCase& run : replacingRuns()) {
    SCOPED_TRACE(run.program);
    TempDir dir;
    small_tools::prepare(dir, run);
    testing_support::handToUnprivileged(dir.path());
    // Without write permission on the folder no name can be added or renamed, but the existing
    // file can still be opened for writing. The mode is set last because the setup itself needs to
    // create files here.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    ProcessResult result = runUnprivilegedIn(run, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, run.screen);
    EXPECT_EQ(small_tools::filesIn(dir.path()), leftWith(run, run.written));

    // Nor can a missing output be made there.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    // Removing a name needs write permission on the folder, which is why it is given back for this
    // step and then taken away again.
    ASSERT_EQ(unlink(dir.file(run.output).c_str()), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    result = runUnprivilegedIn(run, dir.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, run.program + ": " + run.output + ": Permission denied\n");
    EXPECT_EQ(result.out, screenBeforeTheOutput(run));
    // leftWith would add the output, which must not exist here, so the inputs are sorted on their
    // own.
    Files inputs = run.inputs;
    std::sort(inputs.begin(), inputs.end());
    EXPECT_EQ(small_tools::filesIn(dir.path()), inputs);
  }
}

}  // namespace

namespace {

// Tells a replaced file from one written in place. The old file still exists while the new one is
// made beside it, so the two cannot share a number.
ino_t inodeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_ino;
}

// However long the target's name, the new file's name fits beside it.
TEST(OutputReplacement, ATargetOfTheLongestNamesIsReplaced) {
  // 255 bytes is the usual limit for a name on Linux file systems. At 250 there is room for five
  // more bytes, at 255 for none, so a new name made by adding a longer ending would be too long.
  for (const std::size_t length : {250u, 255u}) {
    for (const ToolCase& run : replacingRuns()) {
      SCOPED_TRACE(run.program + ", " + std::to_string(length) + " bytes");
      TempDir dir;
      small_tools::prepare(dir, run);
      const std::string target = dir.file(std::string(length, 'n'));
      ASSERT_EQ(rename(dir.file(run.output).c_str(), target.c_str()), 0);
      // The tool's output name is fixed, so the long name is reached through a link.
      ASSERT_EQ(symlink(target.c_str(), dir.file(run.output).c_str()), 0);
      const ino_t before = inodeOf(target);
      const ProcessResult result = runIn(run, dir.path());
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(readFile(target), run.written);
      EXPECT_NE(inodeOf(target), before);
      // The two extra entries are the link and its target; a third would be a leftover new file.
      EXPECT_EQ(small_tools::filesIn(dir.path()).size(), run.inputs.size() + 2);
    }
  }
}

// The set-user-ID and set-group-ID bits that the owner keeps on the file
// stay, though writing data clears them.
TEST(OutputReplacement, AnOrdinaryOwnersSpecialModeBitsStay) {
  // The kernel does not clear these bits when root writes, so only an ordinary user's run can show
  // that they are kept.
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  for (const mode_t mode : {04755u, 02755u, 06750u}) {
    for (const ToolCase& run : replacingRuns()) {
      // The trace prints the mode in decimal, so 04755 appears as 2541.
      SCOPED_TRACE(run.program + ", mode " + std::to_string(mode));
      TempDir dir;
      small_tools::prepare(dir, run);
      testing_support::handToUnprivileged(dir.path());
      // Must follow the handing over, because a change of owner can clear the set-ID bits as well.
      ASSERT_EQ(chmod(dir.file(run.output).c_str(), mode), 0);
      const ProcessResult result = runUnprivilegedIn(run, dir.path());
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(readFile(dir.file(run.output)), run.written);
      EXPECT_EQ(modeOf(dir.file(run.output)), mode);
    }
  }
}

}  // namespace
