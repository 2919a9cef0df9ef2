#pragma once
// What the tests share: a scratch directory, whole-file helpers, and running
// a built program as a process.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// A fresh directory below the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Makes dir the working directory until the object goes.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::string previous_;
};

// A test that runs in a fresh TempDir, its working directory meanwhile.
class InTempDir : public testing::Test {
 protected:
  InTempDir() : here_(dir_.path()) {}

  TempDir dir_;
  WorkingDirectory here_;
};

// The DOS name of a host path: "C:" and backslashes, "/tmp/x" gives "C:\tmp\x".
std::string dosPath(const std::string& hostPath);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Everything write wrote to the descriptor it was given, an in-memory file.
std::string writtenTo(const std::function<void(int fd)>& write);

// Sets the modification time of path (not following a symbolic link) to
// the given local time.
// The moment of a local date and time.
std::time_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

void setModificationTime(const std::string& path, int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0);

// Makes a file that nobody, root included, may open for writing (mode 0444,
// and immutable where the process may set that). False when it could not.
bool makeReadOnly(const std::string& path);

// A null or full device for a test to point an output at. As root it is a
// node of the test's own, so that a fault that replaces devices with files
// destroys that one and not the system's; other users get the system's,
// which they could not replace.
class TestDevice {
 public:
  enum Kind { null, full };
  explicit TestDevice(Kind kind);
  const std::string& path() const { return path_; }

 private:
  TempDir dir_;
  std::string path_;
};

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs a program of this build (by its path below the build folder) in cwd
// with /dev/null as standard input. env entries ("NAME=value") are added to
// the environment and win over the same names in it.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const std::vector<std::string>& env = {});

// Permission tests: root may read and write everything, so what they check
// runs as the user nobody when the suite runs as root (as plain as it is
// otherwise). True when such a user can be had: not root, or root with a
// nobody to become.
bool unprivilegedUserAvailable();

// Hands path and everything below it to the unprivileged user (when root),
// so that it sees them as its own files and the permission bits decide.
void handToUnprivileged(const std::string& path);

// Runs body in a forked child that is the unprivileged user and returns what
// body returned; "" with the reason as a test failure when the child could
// not drop its rights, body threw, or the child did not end normally.
std::string asUnprivileged(const std::function<std::string()>& body);

// runProgram as the unprivileged user. The program is opened first, so the
// build may lie in a folder that this user may not enter (a home of mode
// 0700); the program file itself must be executable for others, as a build
// with the usual umask makes it.
ProcessResult runProgramUnprivileged(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& cwd, const std::vector<std::string>& env = {});

// A run of a small tool that must fail for want of a file it can use:
// prepare makes the folder so; message is what the tool says on standard
// error, screen what it shows.
struct FailingRun {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  std::string message;
  std::string screen;
};

// Runs program (as builtProgram names it) once for each run, in a fresh
// folder that prepare made, as the unprivileged user with LC_ALL=C. Each
// must end with status 1, its message and its screen, and leave a folder
// that check, when given, accepts.
void expectRunsFail(const std::string& program, const std::vector<FailingRun>& runs,
                    const std::function<void(const TempDir&)>& check = {});

// Path of a program built in this tree, e.g. builtProgram("eofmark/eofmark").
std::string builtProgram(const std::string& relative);

}  // namespace testing_support
