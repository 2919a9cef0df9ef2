/*
 * Copies a string into an anonymous in-memory file and reads such a file back whole for
 * comparison; a failed system call aborts through check.
 */
#include "memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include "fuzz_check.h"

namespace fuzzing {

int memoryFile(const std::string& content) {
  const int fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
  check(fd >= 0, "memfd_create works");
  std::size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than asked for, so each round goes on from done.
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    check(n > 0, "the file is written");
    done += static_cast<std::size_t>(n);
  }
  return fd;
}

std::string fileBytes(int fd) {
  std::string bytes;
  char chunk[65536];
  for (off_t at = 0;;) {
    // pread leaves the descriptor's own offset where it was.
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
    check(n >= 0, "the file reads back");
    if (n == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
    at += n;
  }
}

}  // namespace fuzzing
