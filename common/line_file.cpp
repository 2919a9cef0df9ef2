#include "line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "dos_names.h"

namespace dos {
namespace {

constexpr std::int64_t kWindow = 512;
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::size_t kWriteFlushAt = 256 * 1024;
constexpr char kEofChar = 0x1A;

int openHost(const std::string& path, Access access) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) return fd;
  if (errno == ENOENT) return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (access == Access::readWrite || errno == EISDIR) return -1;
  if (access == Access::any) {
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
  }
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

LineFile::LineFile(LineFile&& other) noexcept { *this = std::move(other); }

LineFile& LineFile::operator=(LineFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    position_ = other.position_;
    endReached_ = other.endReached_;
    error_ = other.error_;
    buffer_ = std::move(other.buffer_);
    bufferStart_ = other.bufferStart_;
    bufferHoldsEnd_ = other.bufferHoldsEnd_;
    nextEofChar_ = other.nextEofChar_;
    pending_ = std::move(other.pending_);
    writeStart_ = other.writeStart_;
    cutPending_ = other.cutPending_;
  }
  return *this;
}

LineFile::~LineFile() { close(); }

void LineFile::fail(int err) {
  if (error_ == 0) error_ = err;
}

bool LineFile::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n = ::pwrite(fd_, pending_.data() + done, pending_.size() - done,
                         writeStart_ + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
  writeStart_ = position_;
  if (cutPending_ && error_ == 0) cut();
  cutPending_ = false;
  return error_ == 0;
}

// Writes stay sequential, so cutting once after the buffered bytes leaves the
// file as cutting at each empty text would, at one system call per flush.
void LineFile::cut() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    fail(errno);
    return;
  }
  // A device such as /dev/null has no end to cut.
  if (S_ISREG(st.st_mode) && ::ftruncate(fd_, position_) != 0) fail(errno);
}

bool LineFile::finishOutput() {
  if (!isOpen()) return false;
  cutPending_ = true;
  return flush();
}

bool LineFile::close() {
  if (!isOpen()) return true;
  flush();
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
  return error_ == 0;
}

// Reads the file from `from` into the buffer, as much as it holds.
void LineFile::fill(std::int64_t from) {
  buffer_.resize(kBufferSize);
  std::size_t got = 0;
  bufferHoldsEnd_ = false;
  while (got < kBufferSize) {
    ssize_t n = ::pread(fd_, buffer_.data() + got, kBufferSize - got, from + static_cast<std::int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    if (n <= 0) {
      bufferHoldsEnd_ = true;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  buffer_.resize(got);
  bufferStart_ = from;
  nextEofChar_ = -1;
}

std::string_view ioReadLineView(LineFile& file) {
  if (!file.isOpen()) return {};
  if (!file.pending_.empty()) file.flush();
  const std::int64_t p = file.position_;
  auto bufferEnd = [&] { return file.bufferStart_ + static_cast<std::int64_t>(file.buffer_.size()); };
  if (p < file.bufferStart_ || p > bufferEnd() || (p + kWindow > bufferEnd() && !file.bufferHoldsEnd_)) {
    file.fill(p);
  }
  const std::int64_t windowEnd = std::min(p + kWindow, bufferEnd());
  const std::int64_t length = std::max<std::int64_t>(windowEnd - p, 0);
  file.endReached_ = length == 0;
  const char* window = file.buffer_.data() + (p - file.bufferStart_);

  // The first 0x1A of the buffer at or after p, searched once per stretch
  // rather than once per line.
  if (file.nextEofChar_ < p) {
    const void* hit = std::memchr(window, kEofChar, static_cast<std::size_t>(bufferEnd() - p));
    file.nextEofChar_ = hit != nullptr ? p + (static_cast<const char*>(hit) - window) : bufferEnd();
  }
  if (file.nextEofChar_ < windowEnd) {
    const std::int64_t i = file.nextEofChar_ - p;
    file.position_ = p + i + 2;
    return {window, static_cast<std::size_t>(i)};
  }
  if (const void* lf = std::memchr(window, '\n', static_cast<std::size_t>(length))) {
    auto j = static_cast<std::size_t>(static_cast<const char*>(lf) - window);
    file.position_ = p + static_cast<std::int64_t>(j) + 1;
    // Only a CR before the LF belongs to the line end; LF-only lines keep their last byte.
    std::size_t keep = (j > 0 && window[j - 1] == '\r') ? j - 1 : j;
    return {window, keep};
  }
  file.position_ = p + 2;
  return {};
}

void ioWriteLine(LineFile& file, std::string_view text) {
  if (!file.isOpen()) return;
  if (file.pending_.empty()) file.writeStart_ = file.position_;
  // Written bytes may lie in the read buffer; read afresh after a write.
  file.buffer_.clear();
  file.bufferHoldsEnd_ = false;
  if (text.empty()) file.cutPending_ = true;
  file.pending_.append(text);
  file.pending_.append("\r\n");
  file.position_ += static_cast<std::int64_t>(text.size()) + 2;
  if (file.pending_.size() >= kWriteFlushAt) file.flush();
}

LineFile ioOpenOrCreate(std::string_view name, Access access) {
  std::optional<std::string> path = hostPath(name);
  if (!path) {
    errno = ENOENT;
    return {};
  }
  if (path->empty()) {
    errno = ENOENT;
    return {};
  }
  int fd = openHost(*path, access);
  return fd >= 0 ? LineFile(fd) : LineFile();
}

}  // namespace dos
