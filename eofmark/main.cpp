/*
 * Lets runSmallTool handle the command line, then marks the file named there through runEofmark,
 * whose status the callback returns.
 */
#include "console.h"
#include "eofmark.h"
#include "small_tool.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: eofmark [--] FILE\n"
    "Writes the DOS end-of-file mark 0x1A CR LF over the first three bytes of FILE,\n"
    "creating it when it is missing; the file keeps its length. FILE is one\n"
    "argument (quote a name with blanks); after \"--\" it may begin with \"-\".\n";

}  // namespace

int main(int argc, char** argv) {
  return dos::runSmallTool(argc, argv, {"eofmark", kUsage}, 1, [](dos::Console& console, const auto& names) {
    const std::string_view commandTail = names.front();
    // Cleared before the marking, so that an error message stays on the screen.
    console.clearScreen();
    return dos::runEofmark(commandTail, console);
  });
}
