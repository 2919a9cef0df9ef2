#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "dos_names.h"
#include "signal_undo.h"

namespace dos {
namespace {

constexpr std::string_view kNewNameEnd = "\\XXXXXX";

// The path of the file an open descriptor reaches, as the kernel resolved
// it; nullopt without /proc or for a file that has lost its name.
std::optional<std::string> pathOf(int fd) {
  std::array<char, PATH_MAX> path;
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) == path.size() || path[0] != '/') return std::nullopt;
  return std::string(path.data(), static_cast<std::size_t>(length));
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// STDOUT_FILENO or STDERR_FILENO when the opened file is that one, else -1.
int standardStreamOf(const struct stat& opened) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && sameFile(st, opened)) return fd;
  }
  return -1;
}

// A file mounted over a name of its own (a file bound into a container)
// cannot be renamed over.
bool isMountPoint(int fd) {
  struct statx st {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &st) != 0) return false;
  return (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

struct NewFile {
  int fd;
  std::string name;
  int slot;  // on the list of what a signal undoes
};

// A new file (mode 0600) in folder named after target, cut to the file
// system's name limit; on the list from the moment it exists. nullopt when
// the folder takes none.
std::optional<NewFile> createBeside(int folder, std::string_view target) {
  const long nameMax = ::fpathconf(folder, _PC_NAME_MAX);
  const std::size_t room = static_cast<std::size_t>(nameMax > 0 ? nameMax : NAME_MAX) - 1 - kNewNameEnd.size();
  const std::string inFolder = "/proc/self/fd/" + std::to_string(folder) + "/";
  std::string path = inFolder + "." + std::string(target.substr(0, room)) + std::string(kNewNameEnd);
  SignalsHeld held;
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string name = path.substr(inFolder.size());
  const int slot = unlinkOnSignal(folder, name);
  if (slot < 0) {
    ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
    return std::nullopt;
  }
  return NewFile{fd, std::move(name), slot};
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

OutputFile OutputFile::replacing(int target, const struct stat& opened) {
  OutputFile output;
  const std::optional<std::string> path = pathOf(target);
  if (!path || isMountPoint(target)) return output;
  const std::size_t slash = path->rfind('/');
  const std::string folder = slash == 0 ? "/" : path->substr(0, slash);
  output.way_ = Way::replace;
  output.folder_.reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  output.targetName_ = path->substr(slash + 1);
  output.target_ = opened;
  if (!output.folder_.held() || !output.stillTheTarget()) return output;
  std::optional<NewFile> created = createBeside(output.folder_.get(), output.targetName_);
  if (!created) return output;
  output.lines_ = LineFile(created->fd, Placement::fromStart);
  output.newName_ = std::move(created->name);
  output.slot_.reset(created->slot);
  // The owner now, to know whether the new file can have it; the mode after
  // the data, whose writing would clear the set-user-ID and set-group-ID bits.
  if (::fchown(created->fd, opened.st_uid, opened.st_gid) != 0) output.discard();
  return output;
}

OutputFile OutputFile::inPlace(int target) {
  OutputFile output;
  output.way_ = Way::inPlace;
  SignalsHeld held;
  output.lines_ = LineFile(target, Placement::fromStart);
  output.slot_.reset(cutOnSignal(target));
  return output;
}

OutputFile OutputFile::toStream(int fd) {
  if (fd < 0) return OutputFile(errno);
  OutputFile output;
  output.lines_ = LineFile(fd, Placement::stream);
  return output;
}

// The target's name in its folder still names the file opened as the target.
bool OutputFile::stillTheTarget() const {
  struct stat now {};
  return ::fstatat(folder_.get(), targetName_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, target_);
}

void OutputFile::discard() {
  if (way_ == Way::inPlace && lines_.isOpen()) lines_.flush();
  {
    SignalsHeld held;
    if (!newName_.empty()) ::unlinkat(folder_.get(), newName_.c_str(), 0);
    if (way_ == Way::inPlace && lines_.isOpen()) cutAtOffset(lines_.fd());
    slot_.reset();
    newName_.clear();
  }
  if (error_ == 0) error_ = lines_.error();
  lines_.close();
  lines_ = LineFile();
  folder_.reset();
}

// The new file renamed over the target, unless the target's name has been
// given to another file since it was opened.
bool OutputFile::putInPlace() {
  SignalsHeld held;
  if (!stillTheTarget()) {
    error_ = ESTALE;
  } else if (::renameat(folder_.get(), newName_.c_str(), folder_.get(), targetName_.c_str()) == 0) {
    slot_.reset();
    newName_.clear();
  } else {
    error_ = errno;
  }
  return error_ == 0;
}

bool OutputFile::commit() {
  if (!isOpen()) return false;
  bool done = way_ == Way::stream ? lines_.flush() : lines_.finishOutput();
  if (done && way_ == Way::replace && ::fchmod(lines_.fd(), target_.st_mode & 07777) != 0) {
    error_ = errno;
    done = false;
  }
  if (done && way_ == Way::replace) done = lines_.close() && putInPlace();
  if (done) {
    SignalsHeld held;
    slot_.reset();
    done = lines_.close();
  }
  discard();
  return done;
}

OutputFile openOutput(std::string_view name) {
  const std::optional<std::string> path = hostPath(name);
  if (!path || path->empty()) return OutputFile(ENOENT);
  const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return OutputFile(errno);
  struct stat opened {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::fstat(fd, &opened) != 0) {
    const int err = errno;
    ::close(fd);
    return OutputFile(err);
  }
  if (const int stream = standardStreamOf(opened); stream >= 0) {
    ::close(fd);
    // Through the stream's own descriptor: its offset is the one that the
    // program's screen or messages move on.
    return OutputFile::toStream(::fcntl(stream, F_DUPFD_CLOEXEC, 0));
  }
  if (!S_ISREG(opened.st_mode)) return OutputFile::toStream(fd);
  OutputFile replaced = OutputFile::replacing(fd, opened);
  if (!replaced.isOpen()) return OutputFile::inPlace(fd);
  ::close(fd);
  return replaced;
}

}  // namespace dos
