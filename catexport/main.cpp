/*
 * Passes the command line, the program's name and its usage text to runSmallTool, with a callback
 * that runs the export on the console it is given.
 */
#include "catexport.h"
#include "small_tool.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: catexport\n"
    "Writes the game catalogue katalog.lst (425-byte records) as labelled text\n"
    "blocks to spiele.txt, from record 2 on, and lists the titles as it goes.\n"
    "Both files are in the current directory; a missing katalog.lst is created\n"
    "empty.\n";

}  // namespace

int main(int argc, char** argv) {
  return dos::runSmallTool(argc, argv, {"catexport", kUsage}, 0,
                           [](dos::Console& console, const auto&) { return dos::runCatexport(console); });
}
