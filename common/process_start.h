#pragma once
// What every program does first, before it opens anything.

namespace dos {

struct ProcessStart {
  // Where the screen goes: standard output, or -1 when that was closed at
  // start, so that showing anything fails (EBADF) as it would have.
  int screenFd;
};

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null (0
// for reading, 1 and 2 for writing), so that no file the program opens can
// take its place and receive screen text or messages. Ignores SIGXFSZ: a
// write past the file size limit then fails with EFBIG and is reported.
ProcessStart startProcess();

}  // namespace dos
