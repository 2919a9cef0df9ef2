#pragma once
// One buffer to or from a file descriptor, however many system calls it takes.
#include <cstdint>
#include <span>
#include <string_view>

namespace dos {

// The offset that stands for a stream's own place: the bytes go through
// read(2) and write(2), in order, as for a pipe or a terminal.
constexpr std::int64_t kStreamPlace = -1;

// False when the descriptor takes no more (the terminal is gone, the disk
// is full), errno saying why. Safe in a signal handler: it allocates nothing.
bool writeAll(int fd, std::string_view bytes);

// The same from a file offset on (pwrite), the descriptor's own offset left
// where it is; at kStreamPlace, writeAll.
bool writeAllAt(int fd, std::string_view bytes, std::int64_t offset);

// Reads into buffer from a file offset on (pread) until it is full or the
// file ends; at kStreamPlace, what one read(2) gives, so that a line typed
// on a terminal arrives when it is typed. The bytes read (0 at the end), or
// -1 with errno set.
std::int64_t readAllAt(int fd, std::span<char> buffer, std::int64_t offset);

}  // namespace dos
