/*
 * Hands runScriptconv to runSmallTool together with the program's name and usage text, and makes
 * the result the exit status; the lambda ignores its second parameter because runScriptconv needs
 * only the console.
 */
#include "scriptconv.h"
#include "small_tool.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: scriptconv\n"
    "Turns the first line of shit.txt into shit.csi, a presentation script that\n"
    "scrolls the line through a 32-character window: one display command and one\n"
    "\"wait 800\" per step. Both files are in the current directory; a missing\n"
    "shit.txt is created empty.\n";

}  // namespace

int main(int argc, char** argv) {
  return dos::runSmallTool(argc, argv, {"scriptconv", kUsage}, 0,
                           [](dos::Console& console, const auto&) { return dos::runScriptconv(console); });
}
