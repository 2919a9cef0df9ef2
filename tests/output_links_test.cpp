// Outputs reached through a symbolic link that the user who runs the tool,
// or another user, has planted, in a sticky world-writable folder (as /tmp)
// or an ordinary one: the tool does what a shell's ">" through the link
// would, so that the kernel's protection of links holds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "small_tool_cases.h"
#include "test_support.h"

namespace {

using small_tools::ToolCase;
using testing_support::fileExists;
using testing_support::ProcessResult;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// With this Linux setting at 1, a link in a sticky world-writable folder is followed only if its
// owner is the user who follows it or the owner of the folder. Other links there give EACCES.
constexpr const char* kProtectedSymlinks = "/proc/sys/fs/protected_symlinks";

// Reads up to the first white space, so the line end does not get into comparisons with "1". A
// file that is missing or empty gives nullopt.
std::optional<std::string> readSetting(const char* path) {
  std::ifstream in(path);
  std::string value;
  if (!(in >> value)) return std::nullopt;
  return value;
}

// The stream buffers the value, so a refusal by the kernel may show only when it is flushed.
// Closing before the state is read makes that failure count.
bool writeSetting(const char* path, const std::string& value) {
  std::ofstream out(path);
  out << value << "\n";
  out.close();
  return static_cast<bool>(out);
}

// fs.protected_symlinks on while it lives, where this process may set it,
// and back as it was afterwards, also when the test fails.
class LinkProtection {
 public:
  // changed_ becomes true only after a successful write, and that write needs a value in before_.
  // The destructor can therefore dereference before_ whenever changed_ is set, and it leaves the
  // setting alone otherwise.
  LinkProtection() : before_(readSetting(kProtectedSymlinks)) {
    if (before_ && *before_ != "1" && geteuid() == 0) changed_ = writeSetting(kProtectedSymlinks, "1");
  }
  ~LinkProtection() {
    if (changed_) writeSetting(kProtectedSymlinks, *before_);
  }
  // A copy would write the old setting back at its own end, while the first object still counts on
  // the protection.
  LinkProtection(const LinkProtection&) = delete;
  LinkProtection& operator=(const LinkProtection&) = delete;
  // Asks the kernel again instead of trusting changed_, so it is also true where the setting was
  // on from the start. A missing setting is nullopt, which does not equal "1".
  bool on() const { return readSetting(kProtectedSymlinks) == "1"; }

 private:
  std::optional<std::string> before_;
  bool changed_ = false;
};

// What open(2) of the link for writing gives this user: refused by the
// kernel, or not (a missing target is no refusal).
bool openRefused(const std::string& link) {
  // Without O_CREAT a dangling link fails with ENOENT and leaves nothing behind, and without
  // O_TRUNC the target keeps its content for the run that follows. O_NONBLOCK and O_NOCTTY keep
  // the probe from waiting on a device or taking a terminal as its own.
  const int fd = open(link.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  return fd < 0 && errno == EACCES;
}

// The values index the targets array in the test, so both must keep the same order.
enum class Target { existingFile, dangling, device, ownStandardOutput };
// Refused means status 1 and no target touched, replaced means the target file ends up with the
// new output, and stream means the output flows into what is already open or a device, with no
// file in the target folder changed.
enum class Outcome { refused, replaced, stream };

struct LinkCase {
  bool otherOwner;  // the link belongs to another user
  bool sticky;      // in a sticky world-writable folder
  Target target;
  Outcome outcome;  // with the link protection on
};

const char* describe(Target target) {
  switch (target) {
    case Target::existingFile: return "an existing file";
    case Target::dangling: return "a missing file";
    case Target::device: return "a device";
    case Target::ownStandardOutput: return "its own standard output";
  }
  return "";
}

// The outcome once the kernel lets the link be followed, whoever owns it and wherever it lies.
Outcome whenAllowed(Target target) {
  return target == Target::device || target == Target::ownStandardOutput ? Outcome::stream : Outcome::replaced;
}

// Takes a backslash in a name as the mark of a new file left behind. No name that the test itself
// makes holds one. Only the folder's direct entries are looked at.
bool noNewFileIn(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().find('\\') != std::string::npos) return false;
  }
  return true;
}

// The marker keeps a file that was not created apart from one that was created empty.
std::string contentOf(const std::string& path) { return fileExists(path) ? readFile(path) : "<missing>"; }

// The table crosses two owners, two kinds of folder and four targets, 16 cases in all. Only the
// four with another user's link in a sticky folder expect a refusal.
TEST(OutputLinks, AreFollowedAsTheKernelFollowsThemForTheUser) {
  const LinkCase cases[] = {
      {false, true, Target::existingFile, Outcome::replaced},
      {false, true, Target::dangling, Outcome::replaced},
      {false, true, Target::device, Outcome::stream},
      {false, true, Target::ownStandardOutput, Outcome::stream},
      {false, false, Target::existingFile, Outcome::replaced},
      {false, false, Target::dangling, Outcome::replaced},
      {false, false, Target::device, Outcome::stream},
      {false, false, Target::ownStandardOutput, Outcome::stream},
      {true, true, Target::existingFile, Outcome::refused},
      {true, true, Target::dangling, Outcome::refused},
      {true, true, Target::device, Outcome::refused},
      {true, true, Target::ownStandardOutput, Outcome::refused},
      {true, false, Target::existingFile, Outcome::replaced},
      {true, false, Target::dangling, Outcome::replaced},
      {true, false, Target::device, Outcome::stream},
      {true, false, Target::ownStandardOutput, Outcome::stream},
  };
  const LinkProtection protection;
  // Root with a writable setting must get the protection. Otherwise the cases would quietly fall
  // back on the probe and the table's refusals would go untested.
  if (geteuid() == 0 && access(kProtectedSymlinks, W_OK) == 0) {
    ASSERT_TRUE(protection.on());
  }
  const bool canPlant = geteuid() == 0 && testing_support::unprivilegedUserAvailable();
  for (const LinkCase& c : cases) {
    if (c.otherOwner && !canPlant) continue;  // only root can give a link to another user
    for (const ToolCase& run : small_tools::replacingRuns()) {
      SCOPED_TRACE(run.program + ": a link of " + (c.otherOwner ? "another user" : "the same user") + " in " +
                   (c.sticky ? "a sticky world-writable" : "an ordinary") + " folder to " + describe(c.target));
      TempDir dir;
      const std::string folder = dir.file("folder");
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      // The umask cuts the mode given to mkdir, so chmod sets the exact bits, with 01777 for the
      // sticky world-writable folder.
      ASSERT_EQ(chmod(folder.c_str(), c.sticky ? 01777 : 0755), 0);
      ASSERT_EQ(mkdir(dir.file("elsewhere").c_str(), 0700), 0);
      for (const auto& [name, content] : run.inputs) writeFile(folder + "/" + name, content);
      const testing_support::TestDevice device(testing_support::TestDevice::null);
      const std::string targets[] = {dir.file("elsewhere/secret"), dir.file("elsewhere/missing"), device.path(),
                                     "/dev/stdout"};
      const std::string& target = targets[static_cast<int>(c.target)];
      writeFile(dir.file("elsewhere/secret"), "SECRET\r\n");
      ASSERT_EQ(chmod(dir.file("elsewhere/secret").c_str(), 0600), 0);
      const std::string link = folder + "/" + run.output;
      ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
      if (c.otherOwner) {
        testing_support::handToUnprivileged(link);
        struct stat st {};
        // lstat looks at the link itself, where stat would report the target. If the link still
        // had this user's owner, the case would prove nothing about links of others.
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        ASSERT_NE(st.st_uid, geteuid());
      }
      // Where the protection cannot be had, the kernel's answer to this user decides.
      const bool refused = protection.on() ? c.outcome == Outcome::refused : openRefused(link);
      // For example, another user's link to the existing file in a sticky folder expects refused
      // with the protection on. With it off and the probe's open succeeding, whenAllowed gives
      // replaced instead.
      const Outcome expected = refused ? Outcome::refused : whenAllowed(c.target);

      const std::string screenFile = dir.file("screen");
      // The shell opens the screen file and exec puts the tool in its place, so the status is the
      // tool's own and /dev/stdout leads to a regular file. No arguments are passed on, as the
      // replacing runs have none.
      const ProcessResult result = testing_support::runProgram(
          "/bin/sh", {"-c", "exec \"$0\" > \"$1\"", small_tools::programPath(run), screenFile}, folder, {"LC_ALL=C"});
      const std::string screen = readFile(screenFile);
      // readlink adds no terminator, so one zero byte is held back at the end.
      char pointsTo[4096] = {};
      ASSERT_GT(readlink(link.c_str(), pointsTo, sizeof pointsTo - 1), 0);
      EXPECT_EQ(pointsTo, target);
      EXPECT_TRUE(noNewFileIn(folder));
      // The target's folder is searched too, because a new file for a followed link would be made
      // beside the target.
      EXPECT_TRUE(noNewFileIn(dir.file("elsewhere")));
      const std::string secret = readFile(dir.file("elsewhere/secret"));
      const std::string missing = contentOf(dir.file("elsewhere/missing"));
      switch (expected) {
        case Outcome::refused:
          EXPECT_EQ(result.status, 1);
          EXPECT_EQ(result.err, run.program + ": " + run.output + ": Permission denied\n");
          EXPECT_EQ(screen, small_tools::screenBeforeTheOutput(run));
          EXPECT_EQ(secret, "SECRET\r\n");
          EXPECT_EQ(missing, "<missing>");
          break;
        case Outcome::replaced:
          EXPECT_EQ(result.status, 0) << result.err;
          EXPECT_EQ(screen, run.screen);
          // The existing target is the secret file. The dangling link must have led to the
          // creation of the missing one.
          EXPECT_EQ(c.target == Target::existingFile ? secret : missing, run.written);
          break;
        case Outcome::stream:
          EXPECT_EQ(result.status, 0) << result.err;
          // The screen and the output in one file, in the order written.
          if (c.target == Target::ownStandardOutput) {
            // Opening the screen file a second time with an offset of its own, or truncating it,
            // would overwrite or lose the screen text. The exact sum shows that neither happened.
            EXPECT_EQ(screen, run.screen + run.written);
          } else {
            EXPECT_EQ(screen, run.screen);
          }
          EXPECT_EQ(secret, "SECRET\r\n");
          EXPECT_EQ(missing, "<missing>");
          break;
      }
    }
  }
}

}  // namespace
