#include "eofmark.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "errors.h"
#include "host_names.h"
#include "line_file.h"

namespace dos {

namespace {
constexpr std::string_view kProgram = "eofmark";

// The argument is a Linux name: a file of exactly that name is the one
// marked ("C:keep", "a\b", "Z6" beside "z6"). Only when there is none do
// the DOS rules find or create it, through its DOS form.
LineFile openTarget(std::string_view name) {
  const std::string exact(name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0) return openHostFile(exact, Access::readWrite);
  return ioOpenOrCreate(dosFormOfPath(name));
}

}  // namespace

int runEofmark(std::string_view commandTail, Console& console) {
  LineFile target = openTarget(commandTail);
  if (!target.isOpen()) return reportSystemError(console, kProgram, commandTail, errno);
  ioWriteLine(target, "\x1A");
  if (!target.close()) return reportSystemError(console, kProgram, commandTail, target.error());
  return 0;
}

}  // namespace dos
