#include "errors.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "console.h"
#include "write_all.h"

namespace dos {
namespace {

// Nothing is left to tell a failure of standard error to.
void writeStderr(const std::string& text) { writeAll(STDERR_FILENO, text); }

}  // namespace

int dosErrorNumber(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 76;  // path not found
    case EMFILE:
    case ENFILE: return 67;  // too many open files
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST: return 75;  // access refused
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN: return 70;  // write-protected, sharing or lock violation
    case ENODEV:
    case ENXIO: return 68;  // device unavailable
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 72;  // the medium is full or broken
    default: return 57;     // device input/output error
  }
}

int reportError(Console& console, std::string_view program, std::string_view name, std::string_view reason) {
  console.flush();
  std::string line;
  line.append(program).append(": ").append(name).append(": ").append(reason).append("\n");
  writeStderr(line);
  return 1;
}

int reportSystemError(Console& console, std::string_view program, std::string_view name, int err) {
  return reportError(console, program, name, std::strerror(err));
}

int reportingOutOfMemory(Console& console, std::string_view program, std::string_view name,
                         const std::function<int()>& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return reportSystemError(console, program, name, ENOMEM);
  }
}

int reportUsageLine(Console& console, std::string_view usageLine) {
  console.flush();
  writeStderr(std::string(usageLine) + "\n");
  return 2;
}

int reportFatal(Console& console, int dosError) {
  // On a new screen line, as DOS shows it.
  if (!console.atLineStart()) console.newline();
  console.flush();
  writeStderr("Error " + std::to_string(dosError) + "\n");
  return 1;
}

}  // namespace dos
