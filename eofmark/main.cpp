#include <unistd.h>

#include "console.h"
#include "eofmark.h"
#include "frame.h"
#include "standard_options.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: eofmark FILE\n"
    "Writes the DOS end-of-file mark 0x1A CR LF over the first three bytes of FILE,\n"
    "creating it when it is missing; the file keeps its length. Every argument is\n"
    "part of the one name, as on a DOS command line.\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto status = dos::answerStandardOptions(argc, argv, {"eofmark", kUsage})) return *status;
  const std::string commandTail = dos::readCommandTail(argc, argv);
  dos::Console console(STDOUT_FILENO, dos::detectConsoleMode(STDOUT_FILENO));
  dos::clearScreen(console);
  dos::setUpFrame();
  return dos::runEofmark(commandTail, console);
}
