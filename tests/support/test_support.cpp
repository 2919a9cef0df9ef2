#include "test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace testing_support {

namespace {

// Root ignores mode bits but not the immutable flag. The other flags are read first and kept.
// Errors pass silently, as some file systems have no such flags; makeReadOnly checks the effect
// itself.
void setImmutable(const std::string& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return;
  int flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  close(fd);
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dosutils-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern and creates the folder with mode 0700.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests make folders unreadable; give the owner its rights back first.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // chmod follows links, so without this check it could change a file outside the temporary
    // folder.
    if (it->is_symlink(ignored)) continue;
    // Done before the iterator advances, because that is when it opens the folder to descend into
    // it.
    if (it->is_directory(ignored)) chmod(it->path().c_str(), 0700);
    // An immutable file cannot be deleted even by root, and only root could have set the flag.
    if (it->is_regular_file(ignored) && geteuid() == 0) setImmutable(it->path(), false);
  }
  // The walk does not yield the top folder itself, and a test may have left it at 0555, which
  // would block deleting its entries.
  chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const std::string& dir) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  // The error code form keeps the destructor from throwing if the previous folder no longer
  // exists.
  std::filesystem::current_path(previous_, ignored);
}

// For example, "/tmp/a" becomes "C:\tmp\a".
std::string dosPath(const std::string& hostPath) {
  std::string path = "C:" + hostPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Throws for a missing file, so that it cannot pass for an empty one. Binary mode keeps carriage
// returns and control bytes as they are.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& path) {
  // lstat does not follow links, so a dangling link counts as existing.
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::string writtenTo(const std::function<void(int fd)>& write) {
  const int fd = memfd_create("written", 0);
  write(fd);
  std::string out(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  EXPECT_EQ(pread(fd, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
  close(fd);
  return out;
}

std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // tm counts years from 1900 and months from 0: March 1995 is 95 and 2. The -1 below lets mktime
  // work out whether daylight saving time applies.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return mktime(&local);
}

void setModificationTime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
  const std::time_t when = localTime(year, month, day, hour, minute, second);
  const timespec times[2] = {{when, 0}, {when, 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::runtime_error("cannot set the time of " + path);
}

bool makeReadOnly(const std::string& path) {
  chmod(path.c_str(), 0444);
  if (geteuid() == 0) setImmutable(path, true);
  // Tries the result instead of trusting the calls above: true means that writing really is
  // refused, false that the file still opens for writing.
  int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) return true;
  close(fd);
  return false;
}

namespace {

// A device node that works where it was made: a folder on a file system
// mounted nodev takes the node but does not open it.
bool madeDevice(const std::string& path, dev_t device) {
  // mknod's mode is reduced by the umask, so chmod sets the full 0666 afterwards.
  if (mknod(path.c_str(), S_IFCHR | 0666, device) != 0 || chmod(path.c_str(), 0666) != 0) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

TestDevice::TestDevice(Kind kind) {
  const bool isNull = kind == null;
  path_ = dir_.file(isNull ? "null" : "full");
  chmod(dir_.path().c_str(), 0755);  // the unprivileged user's tests reach it too
  // Linux numbers its null device 1,3 and its full device 1,7. Without root, or where the node
  // cannot be made or opened, the system's own device is used.
  if (geteuid() != 0 || !madeDevice(path_, makedev(1, isNull ? 3 : 7))) path_ = isNull ? "/dev/null" : "/dev/full";
}

namespace {

// Reads until end of file, which comes only when every copy of the writing end is closed, and then
// closes fd itself.
std::string drain(int fd) {
  std::string data;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) data.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return data;
}

// Pointers to the strings, ending in nullptr, as exec takes them.
std::vector<char*> execList(std::vector<std::string>& strings) {
  std::vector<char*> list;
  for (std::string& s : strings) list.push_back(s.data());
  list.push_back(nullptr);
  return list;
}

// What a program gets to start with: its arguments and environment.
struct Launch {
  std::vector<std::string> argv;
  std::vector<std::string> envp;
};

Launch launchOf(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  Launch launch{{program}, env};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  // The given entries first: the first of a name is the one a program sees.
  for (char** e = environ; *e != nullptr; ++e) launch.envp.emplace_back(*e);
  return launch;
}

// fd as target, open across exec (dup2 onto itself would keep close-on-exec).
bool placeAt(int fd, int target) { return fd == target ? fcntl(fd, F_SETFD, 0) == 0 : dup2(fd, target) == target; }

// The child's side of a start, between fork and exec: only calls that are
// safe there. What failed goes back as its errno through report.
[[noreturn]] void becomeProgram(int programFd, const char* cwd, char* const argv[], char* const envp[], int outFd,
                                int errFd, int report) {
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in >= 0 && placeAt(in, 0) && placeAt(outFd, 1) && placeAt(errFd, 2) && chdir(cwd) == 0) {
    if (programFd >= 0) {
      fexecve(programFd, argv, envp);
    } else {
      execve(argv[0], argv, envp);
    }
  }
  const int error = errno;
  [[maybe_unused]] const ssize_t told = write(report, &error, sizeof error);
  _exit(127);
}

// Starts the program named first in launch, or the one that programFd holds
// open (-1: none), with /dev/null as its standard input and outFd and errFd
// as its output and error. A program opened first can be started by a user
// who may not reach the folder it is in.
pid_t startProgram(int programFd, Launch& launch, const std::string& cwd, int outFd, int errFd) {
  std::vector<char*> argv = execList(launch.argv);
  std::vector<char*> envp = execList(launch.envp);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) becomeProgram(programFd, cwd.c_str(), argv.data(), envp.data(), outFd, errFd, report[1]);
  close(report[1]);
  int error = 0;
  const bool failed = read(report[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error);
  close(report[0]);
  if (failed) {
    waitpid(pid, nullptr, 0);
    throw std::runtime_error("cannot start " + launch.argv[0] + " in " + cwd + " as user " + std::to_string(geteuid()) +
                             ": " + std::strerror(error));
  }
  return pid;
}

ProcessResult runFrom(int programFd, const std::string& program, const std::vector<std::string>& args,
                      const std::string& cwd, const std::vector<std::string>& env) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec: only the copies on 1 and 2 reach the program, so that a
  // daemon it starts (a tmux server) does not hold the pipes open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  Launch launch = launchOf(program, args, env);
  pid_t pid = -1;
  try {
    pid = startProgram(programFd, launch, cwd, outPipe[1], errPipe[1]);
  } catch (...) {
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    throw;
  }
  close(outPipe[1]);
  close(errPipe[1]);

  ProcessResult result;
  std::thread errReader([&] { result.err = drain(errPipe[0]); });
  result.out = drain(outPipe[0]);
  errReader.join();
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const std::vector<std::string>& env) {
  return runFrom(-1, program, args, cwd, env);
}

namespace {

struct UnprivilegedUser {
  uid_t uid;
  gid_t gid;
};

std::optional<UnprivilegedUser> unprivilegedUser() {
  // A test process that is not root already counts as the unprivileged user.
  if (geteuid() != 0) return UnprivilegedUser{geteuid(), getegid()};
  const passwd* user = getpwnam("nobody");
  if (user == nullptr || user->pw_uid == 0) return std::nullopt;
  return UnprivilegedUser{user->pw_uid, user->pw_gid};
}

bool dropPrivileges() {
  if (geteuid() != 0) return true;
  const std::optional<UnprivilegedUser> user = unprivilegedUser();
  return user && setgroups(0, nullptr) == 0 && setgid(user->gid) == 0 && setuid(user->uid) == 0 && setuid(0) != 0;
}

void writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// A length-prefixed field, so that any bytes survive the trip through the pipe.
void putField(std::string& out, const std::string& field) { out += std::to_string(field.size()) + ":" + field; }

// With "5:Hello" at pos 0, the colon is at 1, the length is 5 and pos moves on to 7. Colons inside
// a field do no harm, because the length decides where it ends.
std::string takeField(const std::string& in, std::size_t& pos) {
  const std::size_t colon = in.find(':', pos);
  if (colon == std::string::npos) throw std::runtime_error("bad field from the unprivileged child");
  const std::size_t length = std::stoul(in.substr(pos, colon - pos));
  pos = colon + 1 + length;
  return in.substr(colon + 1, length);
}

}  // namespace

bool unprivilegedUserAvailable() { return unprivilegedUser().has_value(); }

void handToUnprivileged(const std::string& path) {
  const std::optional<UnprivilegedUser> user = unprivilegedUser();
  if (geteuid() != 0 || !user) return;
  // lchown changes a link itself and not its target. Call this after the files are made, since
  // root's later files would stay root's.
  lchown(path.c_str(), user->uid, user->gid);
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    lchown(it->path().c_str(), user->uid, user->gid);
  }
}

namespace {

// The child's side: body's result, or what went wrong, to out as the
// unprivileged user; the exit status says which.
[[noreturn]] void runUnprivilegedChild(int out, const std::function<std::string()>& body) {
  if (!dropPrivileges()) _exit(3);
  // The child must not go back into the test: what went wrong goes to the parent.
  try {
    writeAll(out, body());
  } catch (const std::exception& e) {
    writeAll(out, e.what());
    _exit(4);
  }
  _exit(0);
}

// Why a child that ended with status and wrote result failed.
std::string childFailure(int status, const std::string& result) {
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return code == 3   ? "cannot become an unprivileged user"
         : code == 4 ? "the unprivileged child failed: " + result
                     : "the unprivileged child did not end normally";
}

}  // namespace

std::string asUnprivileged(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(channel[0]);
    runUnprivilegedChild(channel[1], body);
  }
  close(channel[1]);
  std::string result = drain(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << childFailure(status, result);
    return "";
  }
  return result;
}

ProcessResult runProgramUnprivileged(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& cwd, const std::vector<std::string>& env) {
  // Opened while the folders above it may still be passed: the build may
  // sit in a home that only its owner enters.
  const int programFd = open(program.c_str(), O_PATH | O_CLOEXEC);
  if (programFd < 0) throw std::runtime_error("cannot open " + program + ": " + std::strerror(errno));
  const std::string fields = asUnprivileged([&] {
    const ProcessResult run = runFrom(programFd, program, args, cwd, env);
    std::string out;
    putField(out, std::to_string(run.status));
    putField(out, run.out);
    putField(out, run.err);
    return out;
  });
  close(programFd);
  ProcessResult result;
  if (fields.empty()) return result;
  std::size_t pos = 0;
  result.status = std::stoi(takeField(fields, pos));
  result.out = takeField(fields, pos);
  result.err = takeField(fields, pos);
  return result;
}

void expectRunsFail(const std::string& program, const std::vector<FailingRun>& runs,
                    const std::function<void(const TempDir&)>& check) {
  for (const FailingRun& run : runs) {
    SCOPED_TRACE(run.name);
    TempDir dir;
    run.prepare(dir);
    // As a user whom the permission bits bind, as for every user but root.
    handToUnprivileged(dir.path());
    const ProcessResult result = runProgramUnprivileged(builtProgram(program), {}, dir.path(), {"LC_ALL=C"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, run.message);
    EXPECT_EQ(result.out, run.screen);
    if (check) check(dir);
  }
}

std::string builtProgram(const std::string& relative) { return std::string(TEST_BINARY_DIR) + "/" + relative; }

}  // namespace testing_support
