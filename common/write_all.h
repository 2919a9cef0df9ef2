#pragma once
// One buffer to a file descriptor, however many write(2) calls it takes.
#include <cstdint>
#include <string_view>

namespace dos {

// False when the descriptor takes no more (the terminal is gone, the disk
// is full), errno saying why. Safe in a signal handler: it allocates nothing.
bool writeAll(int fd, std::string_view bytes);

// The same from a file offset on (pwrite), the descriptor's own offset left
// where it is.
bool writeAllAt(int fd, std::string_view bytes, std::int64_t offset);

}  // namespace dos
