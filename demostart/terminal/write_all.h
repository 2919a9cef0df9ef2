#pragma once
// One buffer to a file descriptor, however many write(2) calls it takes.
#include <string_view>

namespace dos {

// False when the descriptor takes no more (the terminal is gone). Safe in a
// signal handler: it allocates nothing.
bool writeAll(int fd, std::string_view bytes);

}  // namespace dos
