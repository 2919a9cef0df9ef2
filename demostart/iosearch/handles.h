#pragma once
// The length of an open file, and closing it.
#include <cstdint>

#include "line_file.h"

namespace dos {

// Length in bytes of the open file fd, 0 when it cannot be determined (a
// pipe, a closed handle); 4 GiB and more show as 4,294,967,295. The file
// position stays where it was.
std::uint32_t ioFileLength(int fd);

// The same for a file of ioOpenOrCreate, counting what it has buffered.
std::uint32_t ioFileLength(LineFile& file);

// Closes the file; afterwards it is the failed-open handle. False when the
// close reported an error.
bool ioClose(LineFile& file);

}  // namespace dos
