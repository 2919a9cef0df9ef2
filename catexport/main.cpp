#include <unistd.h>

#include "catexport.h"
#include "console.h"
#include "frame.h"
#include "standard_options.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: catexport\n"
    "Writes the game catalogue katalog.lst (425-byte records) as labelled text\n"
    "blocks to spiele.txt, from record 2 on, and lists the titles as it goes.\n"
    "Both files are in the current directory; a missing katalog.lst is created\n"
    "empty.\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto status = dos::answerStandardOptions(argc, argv, {"catexport", kUsage})) return *status;
  dos::Console console(STDOUT_FILENO, dos::detectConsoleMode(STDOUT_FILENO));
  dos::setUpFrame();
  return dos::runCatexport(console);
}
