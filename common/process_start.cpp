#include "process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace dos {
namespace {

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// The lower descriptors are open by now, so open(2) gives exactly fd.
void openOnDevNull(int fd) { ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY); }

}  // namespace

ProcessStart startProcess() {
  const bool screenClosed = isClosed(STDOUT_FILENO);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (isClosed(fd)) openOnDevNull(fd);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, nullptr);
  return {screenClosed ? -1 : STDOUT_FILENO};
}

}  // namespace dos
