#include <stdexcept>

#include "console.h"
#include "errors.h"
#include "frame.h"
#include "launcher.h"
#include "process_start.h"
#include "screen.h"
#include "standard_options.h"
#include "terminal_backend.h"
#include "toolkit.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: demostart [2]\n"
    "Shows a file-selection dialog for DOOM demo recordings (*.LMP) and plays the\n"
    "chosen demo with \"doom -playdemo PATH\", or with \"doom2\" when the argument is 2.\n"
    "\n"
    "Keys: Tab and Shift+Tab move between the fields, Alt with the highlighted\n"
    "letter jumps to one, Enter chooses, Esc cancels; the mouse works too.\n"
    "\n"
    "Environment:\n"
    "  DEMOSTART_DOOM   command used in place of \"doom\", for example\n"
    "                   \"chocolate-doom -iwad /usr/share/games/doom/freedoom1.wad\"\n"
    "  DEMOSTART_DOOM2  the same in place of \"doom2\"\n";

}  // namespace

int main(int argc, char** argv) {
  const dos::ProcessStart start = dos::startProcess();
  if (auto status = dos::answerStandardOptions(argc, argv, {"demostart", kUsage})) return *status;
  const std::string commandTail = dos::readCommandTail(argc, argv);
  dos::Console console(start.screenFd, dos::detectConsoleMode(start.screenFd));

  const dos::TerminalSettings settings = dos::terminalSettingsFromEnvironment();
  if (auto problem = dos::terminalProblem(settings)) {
    return dos::reportError(console, "demostart", "terminal", *problem);
  }
  dos::TerminalBackend terminal(settings);
  dos::setUpFrame();
  dos::toolkitStart(terminal);
  return dos::runLauncher(commandTail, console, [&terminal] {
    dos::screenPresent();
    terminal.placeCursor(dos::cursorRow(), dos::cursorCol());
    terminal.handBack();
  });
}
