#pragma once
// The two ways a program reports what stops it: "PROGRAM: NAME: reason" for
// errors the user can act on, and DOS's fatal "Error N".
#include <string_view>

namespace dos {

class Console;

// The DOS error number for a failed file operation's errno.
int dosErrorNumber(int err);

// Both write to standard error after flushing the console, and return the
// exit status 1 for the caller to end with.
int reportError(Console& console, std::string_view program, std::string_view name,
                std::string_view reason);
int reportSystemError(Console& console, std::string_view program, std::string_view name, int err);
int reportFatal(Console& console, int dosError);

}  // namespace dos
