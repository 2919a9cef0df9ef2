#include "errors.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console.h"

namespace dos {
namespace {

void writeStderr(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int dosErrorNumber(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 76;  // path not found
    case EMFILE:
    case ENFILE:
      return 67;  // too many open files
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
      return 75;  // access refused
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      return 70;  // write-protected, sharing or lock violation
    case ENODEV:
    case ENXIO:
      return 68;  // device unavailable
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 72;  // the medium is full or broken
    default:
      return 57;  // device input/output error
  }
}

int reportError(Console& console, std::string_view program, std::string_view name,
                std::string_view reason) {
  console.flush();
  std::string line;
  line.append(program).append(": ").append(name).append(": ").append(reason).append("\n");
  writeStderr(line);
  return 1;
}

int reportSystemError(Console& console, std::string_view program, std::string_view name, int err) {
  return reportError(console, program, name, std::strerror(err));
}

int reportFatal(Console& console, int dosError) {
  // On a new screen line, as DOS shows it.
  if (!console.atLineStart()) console.newline();
  console.flush();
  writeStderr("Error " + std::to_string(dosError) + "\n");
  return 1;
}

}  // namespace dos
