/*
 * Gathers output in a buffer, turns code page 437 bytes into their screen form through a table,
 * and replaces a file by renaming a finished one over it. Failed opens, reads and writes end the
 * program through fail(), so callers test no results. An Output on a ReplacedFile's descriptor has
 * to be flushed before commit(), which closes that descriptor.
 */
#include "same_work.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp437.h"

namespace same_work {

void fail(const char* what, int err) {
  std::fprintf(stderr, "%s: %s%s%s\n", program_invocation_short_name, what, err != 0 ? ": " : "",
               err != 0 ? std::strerror(err) : "");
  std::exit(1);
}

bool utf8Locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, but the first filled one decides: LC_ALL=C gives false
    // whatever LANG says.
    if (value == nullptr || *value == '\0') continue;
    return strcasestr(value, "utf-8") != nullptr || strcasestr(value, "utf8") != nullptr;
  }
  return false;
}

ScreenForms::ScreenForms(bool utf8) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool asIs = (byte >= 0x20 && byte <= 0x7E) || byte == '\t' || byte == '\r' || byte == '\n';
    std::string form = asIs        ? std::string(1, static_cast<char>(byte))
                       : !utf8     ? "?"
                       : byte == 0 ? " "
                                   : std::string(dos::cp437ToUtf8(static_cast<unsigned char>(byte)));
    std::memcpy(form_[byte], form.data(), form.size());
    length_[byte] = static_cast<unsigned char>(form.size());
  }
}

char* ScreenForms::show(const char* bytes, std::size_t size, char* out) const {
  // Copied and tested in one loop, which the compiler vectorises.
  unsigned char other = 0;
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = bytes[i];
    // Printable bytes 0x20 to 0x7E become 0 to 0x5E; lower ones wrap round, so TAB (0x09) gives
    // 0xE9 and takes the table path too.
    other |= static_cast<unsigned char>(bytes[i] - 0x20) >= 0x5F;
  }
  if (other == 0) return out + size;
  // Every form copied at its widest, the next one written over the rest.
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Four bytes are copied but out moves by the form's length, so the last copy may reach one
    // byte past 3 * size.
    std::memcpy(out, form_[byte], sizeof form_[byte]);
    out += length_[byte];
  }
  return out;
}

// done() flushes from flushAt on, so fewer bytes than that wait between calls and a piece of up to
// flushAt fits without makeRoom().
Output::Output(int fd, std::size_t flushAt)
    : fd_(fd), flushAt_(flushAt), buffer_(static_cast<char*>(std::malloc(2 * flushAt))) {
  if (buffer_ == nullptr) fail("out of memory");
}

Output::~Output() {
  flush();
  std::free(buffer_);
}

void Output::makeRoom(std::size_t bytes) {
  flush();
  if (bytes > 2 * flushAt_) {
    flushAt_ = bytes;
    buffer_ = static_cast<char*>(std::realloc(buffer_, 2 * flushAt_));
    if (buffer_ == nullptr) fail("out of memory");
  }
}

void Output::append(const char* bytes, std::size_t size) {
  char* out = room(size);
  std::memcpy(out, bytes, size);
  done(out + size);
}

void Output::flush() {
  for (std::size_t done = 0; done < used_;) {
    const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
    if (n <= 0) fail("write", errno);
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

ReplacedFile::ReplacedFile(const char* name) : name_(name), newName_("." + name_ + "\\XXXXXX") {
  // mkostemp puts the final name into newName_ itself, where commit() finds it.
  fd_ = ::mkostemp(newName_.data(), O_CLOEXEC);
  if (fd_ < 0) fail(name, errno);
  struct stat old {};
  // mkostemp creates the file with mode 0600, hence the fchmod.
  const mode_t mode = ::stat(name, &old) == 0 ? old.st_mode & 07777 : 0644;
  if (::fchmod(fd_, mode) != 0) fail(name, errno);
}

void ReplacedFile::commit() {
  // Closed first, so that an error reported by close leaves the old file in place.
  if (::close(fd_) != 0 || ::rename(newName_.c_str(), name_.c_str()) != 0) fail(name_.c_str(), errno);
}

int openInput(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(name, errno);
  return fd;
}

// A short read is not taken for the end; only a read of 0 bytes is.
std::size_t readFull(int fd, char* to, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, to + got, size - got);
    if (n < 0) fail("read", errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace same_work
