#include "write_all.h"

#include <unistd.h>

#include <cerrno>

namespace dos {
namespace {

// writeSome(data, size, done) writes part of what is left after `done` bytes.
template <typename WriteSome>
bool writeInParts(std::string_view bytes, WriteSome writeSome) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = writeSome(bytes.data() + done, bytes.size() - done, done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // Nothing taken and no reason given: a device or file without room.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  return writeInParts(bytes, [fd](const char* data, std::size_t size, std::size_t) { return ::write(fd, data, size); });
}

bool writeAllAt(int fd, std::string_view bytes, std::int64_t offset) {
  if (offset == kStreamPlace) return writeAll(fd, bytes);
  return writeInParts(bytes, [fd, offset](const char* data, std::size_t size, std::size_t done) {
    return ::pwrite(fd, data, size, offset + static_cast<std::int64_t>(done));
  });
}

std::int64_t readAllAt(int fd, std::span<char> buffer, std::int64_t offset) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    const ssize_t n = offset == kStreamPlace ? ::read(fd, buffer.data() + got, buffer.size() - got)
                                             : ::pread(fd, buffer.data() + got, buffer.size() - got,
                                                       offset + static_cast<std::int64_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    got += static_cast<std::size_t>(n);
    if (n == 0 || offset == kStreamPlace) break;
  }
  return static_cast<std::int64_t>(got);
}

}  // namespace dos
