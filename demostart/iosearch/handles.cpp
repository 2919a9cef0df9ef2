/*
 * Measures an open file by seeking to its end and back, and passes closing on to LineFile.
 */
#include "handles.h"

#include <unistd.h>

#include "dos_entry.h"

namespace dos {

std::uint32_t ioFileLength(int fd) {
  const off_t position = lseek(fd, 0, SEEK_CUR);
  if (position < 0) return 0;
  const off_t end = lseek(fd, 0, SEEK_END);
  lseek(fd, position, SEEK_SET);
  return end < 0 ? 0 : dosSize(end);
}

std::uint32_t ioFileLength(LineFile& file) {
  if (!file.isOpen()) return 0;
  // Buffered lines must reach the file before lseek can count them.
  file.flush();
  return ioFileLength(file.fd());
}

bool ioClose(LineFile& file) { return file.close(); }

}  // namespace dos
