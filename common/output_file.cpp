#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "dos_names.h"
#include "unlink_on_signal.h"

namespace dos {
namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

// The folder part of path with its "/", "" for a name in the working directory.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that a chain of symbolic links ends at, or path when it is none;
// that file is replaced and the links stay. A target that does not exist yet
// (a dangling link) is created where the link points.
std::string linkTarget(std::string path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::array<char, PATH_MAX> link;
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) == link.size()) return path;
    const std::string to(link.data(), static_cast<std::size_t>(length));
    path = to.front() == '/' ? to : folderOf(path) + to;
  }
  return path;
}

// A file mounted over a name of its own (a file bound into a container)
// cannot be renamed over.
bool isMountPoint(int fd) {
  struct statx st {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &st) != 0) return false;
  return (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The new file's owner, group and mode: the old file's, or a new file's.
bool takeOver(int fd, const std::optional<struct stat>& old) {
  if (!old) return ::fchmod(fd, 0666 & ~currentUmask()) == 0;
  return ::fchown(fd, old->st_uid, old->st_gid) == 0 && ::fchmod(fd, old->st_mode & 07777) == 0;
}

struct NewFile {
  int fd;
  std::string path;
  int slot;  // on the list of names a signal unlinks
};

// A new file (mode 0600) beside target, on the list from the moment it
// exists; nullopt when the folder takes none.
std::optional<NewFile> createBeside(const std::string& target) {
  const std::string folder = folderOf(target);
  std::string path = folder + "." + target.substr(folder.size()) + "\\XXXXXX";
  SignalsHeld held;
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const int slot = unlinkOnSignal(path);
  if (slot < 0) {
    ::unlink(path.c_str());
    ::close(fd);
    return std::nullopt;
  }
  return NewFile{fd, std::move(path), slot};
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    discard();
    lines_ = std::move(other.lines_);
    target_ = std::move(other.target_);
    newPath_ = std::exchange(other.newPath_, std::string());
    slot_ = std::exchange(other.slot_, -1);
    error_ = other.error_;
  }
  return *this;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (newPath_.empty()) return;
  SignalsHeld held;
  ::unlink(newPath_.c_str());
  forgetOnSignal(std::exchange(slot_, -1));
  newPath_.clear();
}

bool OutputFile::commit() {
  if (!lines_.finishOutput() || !lines_.close()) {
    discard();
    return false;
  }
  if (newPath_.empty()) return true;
  SignalsHeld held;
  if (::rename(newPath_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    ::unlink(newPath_.c_str());
  }
  forgetOnSignal(std::exchange(slot_, -1));
  newPath_.clear();
  return error_ == 0;
}

OutputFile openOutput(std::string_view name) {
  OutputFile output;
  const std::optional<std::string> path = hostPath(name);
  if (!path || path->empty()) {
    output.error_ = ENOENT;
    return output;
  }
  output.target_ = linkTarget(*path);
  const std::string& target = output.target_;

  // The user must be allowed to write the target itself, as before.
  const int existing = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (existing < 0 && errno != ENOENT) {
    output.error_ = errno;
    return output;
  }
  std::optional<struct stat> old;
  if (existing >= 0) {
    old.emplace();
    if (::fstat(existing, &*old) != 0) {
      output.error_ = errno;
      ::close(existing);
      return output;
    }
    // A device (/dev/null, a terminal) has no contents to replace; a file
    // mounted over the name can only be written where it is.
    if (!S_ISREG(old->st_mode) || isMountPoint(existing)) {
      output.lines_ = LineFile(existing);
      return output;
    }
  }

  if (std::optional<NewFile> created = createBeside(target)) {
    output.lines_ = LineFile(created->fd);
    output.newPath_ = std::move(created->path);
    output.slot_ = created->slot;
    if (takeOver(created->fd, old)) {
      if (existing >= 0) ::close(existing);
      return output;
    }
    output.discard();
    output.lines_ = LineFile();
  }
  // Written in place, as before the new file.
  const int fd = existing >= 0 ? existing : ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    output.error_ = errno;
  } else {
    output.lines_ = LineFile(fd);
  }
  return output;
}

}  // namespace dos
