#pragma once
// The ways a program reports what stops it: "PROGRAM: NAME: reason" for
// errors the user can act on, DOS's fatal "Error N", and a command line it
// does not take.
#include <functional>
#include <string_view>

namespace dos {

class Console;

// The DOS error number for a failed file operation's errno.
int dosErrorNumber(int err);

// Each writes to standard error after flushing the console and returns the
// exit status 1 for the caller to end with.
int reportError(Console& console, std::string_view program, std::string_view name, std::string_view reason);
int reportSystemError(Console& console, std::string_view program, std::string_view name, int err);
int reportFatal(Console& console, int dosError);

// work's exit status; when it runs out of memory, "PROGRAM: NAME: Cannot
// allocate memory" and 1 instead, what it had begun undone as its stack
// unwinds (a new output's file removed, the old one kept).
int reportingOutOfMemory(Console& console, std::string_view program, std::string_view name,
                         const std::function<int()>& work);

// The usage line ("Usage: ...") on standard error; returns the exit status 2.
int reportUsageLine(Console& console, std::string_view usageLine);

}  // namespace dos
