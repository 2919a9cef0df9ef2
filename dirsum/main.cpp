/*
 * Hands the tool's name, its usage text and a callback to runSmallTool; the callback clears the
 * screen and shows the banner before runDirsum writes to the same console, and returns runDirsum's
 * result.
 */
#include "console.h"
#include "dirsum.h"
#include "small_tool.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: dirsum\n"
    "Reads the file listing xx in the current directory up to the line ENDE and\n"
    "echoes every line with the size in megabytes found in its characters 15 to 21.\n"
    "The names (characters 1 to 12) of entries with a size other than 0 go to\n"
    "FILES.GET; the total is shown as \"Menge (MBytes):\". A listing without the\n"
    "line ENDE ends with \"Error End\" and exit status 1.\n";

}  // namespace

int main(int argc, char** argv) {
  // The lambda captures nothing: it works on the console passed in and ignores its second
  // argument.
  return dos::runSmallTool(argc, argv, {"dirsum", kUsage}, 0, [](dos::Console& console, const auto&) {
    console.clearScreen();
    console.writeLine(dos::kDirsumBanner);
    return dos::runDirsum(console);
  });
}
