#include "eofmark.h"

#include <cerrno>

#include "errors.h"
#include "host_names.h"
#include "line_file.h"

namespace dos {

namespace {
constexpr std::string_view kProgram = "eofmark";
}

int runEofmark(std::string_view commandTail, Console& console) {
  // The argument is a host name; the file operations take its DOS form.
  LineFile target = ioOpenOrCreate(dosFormOfPath(commandTail));
  if (!target.isOpen()) return reportSystemError(console, kProgram, commandTail, errno);
  ioWriteLine(target, "\x1A");
  if (!target.close()) return reportSystemError(console, kProgram, commandTail, target.error());
  return 0;
}

}  // namespace dos
