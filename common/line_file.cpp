#include "line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "dos_names.h"
#include "line_rule.h"
#include "write_all.h"

namespace dos {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// No terminal opened becomes the controlling one.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY;

int openHost(const std::string& path, Access access) {
  if (access == Access::readOnly) return ::open(path.c_str(), O_RDONLY | O_CREAT | kOpenFlags, 0666);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666);
  if (fd >= 0 || errno == EISDIR) return fd;
  const int refused = errno;
  fd = ::open(path.c_str(), O_WRONLY | kOpenFlags);
  if (fd < 0 && access == Access::any) fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) errno = refused;
  return fd;
}

}  // namespace

LineFile::LineFile(int fd) : LineFile(fd, ::lseek(fd, 0, SEEK_CUR) >= 0 ? Placement::atOffsets : Placement::stream) {}

LineFile::~LineFile() { close(); }

void LineFile::fail(int err) {
  if (error_ == 0) error_ = err;
}

// What is buffered to the file, and writing goes on behind it.
void LineFile::writePending() {
  const std::int64_t at = placement_ == Placement::atOffsets ? writeStart_ : kStreamPlace;
  if (pendingSize_ != 0 && !writeAllAt(fd_.get(), {pending_.get(), pendingSize_}, at)) fail(errno);
  writeStart_ += static_cast<std::int64_t>(pendingSize_);
  pendingSize_ = 0;
}

bool LineFile::flush() {
  writePending();
  writeStart_ = position_;
  if (cutPending_ && error_ == 0) cut();
  cutPending_ = false;
  return error_ == 0;
}

// Writes stay sequential, so cutting once at the end (or before a read)
// leaves the file as cutting at each empty text would, at one system call.
void LineFile::cut() {
  if (placement_ == Placement::stream) return;
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) {
    fail(errno);
    return;
  }
  // A device such as /dev/null has no end to cut.
  if (S_ISREG(st.st_mode) && ::ftruncate(fd_.get(), position_) != 0) fail(errno);
}

bool LineFile::finishOutput() {
  if (!isOpen()) return false;
  cutPending_ = true;
  return flush();
}

bool LineFile::close() {
  if (!isOpen()) return true;
  flush();
  if (::close(fd_.take()) != 0) fail(errno);
  return error_ == 0;
}

// The text buffered from `from` on: up to the buffer's first 0x1A, where
// the text ends, or to the buffer's end. Reading never passes a 0x1A, so
// `from` lies before the one found.
std::string_view LineFile::bufferedFrom(std::int64_t from) const {
  const std::int64_t textEnd = bufferStart_ + static_cast<std::int64_t>(textEnd_);
  if (from < bufferStart_ || from > textEnd) return {};
  return {buffer_.get() + (from - bufferStart_), static_cast<std::size_t>(textEnd - from)};
}

bool LineFile::textEndsInBuffer() const { return bufferHoldsEnd_ || textEnd_ < bufferSize_; }

// Keeps the bytes from `from` on at the front of the buffer and reads more
// behind them; the buffer grows only when a line fills it.
void LineFile::readMore(std::int64_t from) {
  const std::string_view kept = bufferedFrom(from);
  const std::size_t wanted = std::max(kReadBufferSize, 2 * kept.size());
  if (wanted > bufferCapacity_) {
    std::unique_ptr<char[]> bigger = std::make_unique_for_overwrite<char[]>(wanted);
    std::copy(kept.begin(), kept.end(), bigger.get());
    buffer_ = std::move(bigger);
    bufferCapacity_ = wanted;
  } else {
    // To the front: a copy to the left may overlap.
    std::copy(kept.begin(), kept.end(), buffer_.get());
  }
  bufferStart_ = from;
  std::size_t got = kept.size();
  const bool atOffsets = placement_ == Placement::atOffsets;
  const std::int64_t n = readAllAt(fd_.get(), {buffer_.get() + got, bufferCapacity_ - got},
                                   atOffsets ? from + static_cast<std::int64_t>(got) : kStreamPlace);
  if (n < 0) fail(errno);
  got += static_cast<std::size_t>(std::max<std::int64_t>(n, 0));
  // A file is read until the buffer is full or the file ends; a stream gives
  // what it has, and more is read when a line needs it.
  bufferHoldsEnd_ = n <= 0 || (atOffsets && got < bufferCapacity_);
  bufferSize_ = got;
  // One search for the 0x1A per fill rather than one per line.
  textEnd_ = textEndIn({buffer_.get(), got});
}

std::string_view ioReadLineView(LineFile& file) {
  if (!file.isOpen()) return {};
  if (file.pendingSize_ != 0 || file.cutPending_) file.flush();
  for (;;) {
    const std::string_view bytes = file.bufferedFrom(file.position_);
    const LineSpan span = findLine(bytes, file.textEndsInBuffer());
    if (span.kind == LineSpan::Kind::needMore) {
      file.readMore(file.position_);
      continue;
    }
    file.endReached_ = span.kind == LineSpan::Kind::endOfText;
    file.position_ += static_cast<std::int64_t>(span.next);
    return bytes.substr(0, span.length);
  }
}

// A write empties the read buffer (startWrite), so nothing is read ahead
// until ioReadLineView has written out what waits and read afresh.
std::string_view ioTextAhead(LineFile& file) { return file.bufferedFrom(file.position_); }

void ioSkipAhead(LineFile& file, std::size_t length) {
  file.endReached_ = false;
  file.position_ += static_cast<std::int64_t>(length);
}

// text and CR LF behind the buffered bytes; a text that does not fit is
// written out in pieces as the buffer fills. The buffer has room for the
// line end behind a full one.
void LineFile::queueLine(std::string_view text) {
  while (text.size() > kWriteBufferSize - pendingSize_) [[unlikely]] {
      const std::size_t room = kWriteBufferSize - pendingSize_;
      std::copy_n(text.data(), room, pending_.get() + pendingSize_);
      pendingSize_ += room;
      text.remove_prefix(room);
      writePending();
    }
  char* out = std::copy_n(text.data(), text.size(), pending_.get() + pendingSize_);
  std::copy_n(kLineEnd.data(), kLineEnd.size(), out);
  pendingSize_ += text.size() + kLineEnd.size();
}

// Bytes queued from now on go to the file from the position on.
void LineFile::startWrite() {
  if (pendingSize_ == 0) writeStart_ = position_;
  // Written bytes may lie in the read buffer; read afresh after a write.
  bufferSize_ = 0;
  bufferHoldsEnd_ = false;
  textEnd_ = 0;
  if (!pending_) pending_ = std::make_unique_for_overwrite<char[]>(kWriteBufferSize + kLineEnd.size());
}

// A cut waits for the end: the lines after it only move the end on.
void LineFile::writeWhenFull() {
  if (pendingSize_ >= kWriteFlushAt) writePending();
}

void ioWriteLine(LineFile& file, std::string_view text) {
  if (!file.isOpen()) return;
  file.startWrite();
  if (text.empty()) file.cutPending_ = true;
  file.queueLine(text);
  file.position_ += static_cast<std::int64_t>(text.size() + kLineEnd.size());
  file.writeWhenFull();
}

// Less than kWriteFlushAt waits between writes, so a MiB is always free.
char* lineRoom(LineFile& file) {
  file.startWrite();
  return file.pending_.get() + file.pendingSize_;
}

void linesWritten(LineFile& file, const char* end) {
  if (!file.isOpen()) return;
  const auto bytes = static_cast<std::size_t>(end - (file.pending_.get() + file.pendingSize_));
  file.pendingSize_ += bytes;
  file.position_ += static_cast<std::int64_t>(bytes);
  file.writeWhenFull();
}

LineFile ioOpenOrCreate(std::string_view name, Access access) {
  std::optional<std::string> path = hostPath(name);
  if (!path || path->empty()) {
    errno = ENOENT;
    return {};
  }
  return openHostFile(*path, access);
}

LineFile openHostFile(const std::string& hostPath, Access access) {
  const int fd = openHost(hostPath, access);
  return fd >= 0 ? LineFile(fd) : LineFile();
}

}  // namespace dos
