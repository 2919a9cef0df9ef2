/*
 * Settles everything that can end the program early, then takes over the terminal for the dialog
 * and the game. The order matters: startProcess supplies the descriptor for the console, the
 * command line is judged before the terminal is looked at, and the backend is built only from
 * capabilities found usable. What runLauncher returns becomes the exit status.
 */
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include "command_tail.h"
#include "console.h"
#include "errors.h"
#include "game_run_choice.h"
#include "launcher.h"
#include "process_start.h"
#include "screen.h"
#include "standard_options.h"
#include "terminal_backend.h"
#include "toolkit.h"
#include "write_all.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: demostart [2]\n"
    "Shows a file-selection dialog for DOOM demo recordings (*.LMP) and plays the\n"
    "chosen demo in DOOM, or in DOOM II when the argument is 2; ends with the\n"
    "game's exit status.\n"
    "\n"
    "Keys: Tab and Shift+Tab move between the fields, Alt with the highlighted\n"
    "letter jumps to one, Enter chooses, Esc cancels; the mouse works too.\n"
    "\n"
    "The game, the first that applies:\n"
    "  1. $DEMOSTART_DOOM (DOOM II: $DEMOSTART_DOOM2) when set, as it is;\n"
    "  2. doom (doom2) on PATH, else in /usr/local/games and /usr/games;\n"
    "  3. for DOOM II without a doom2: doom with the DOOM II data.\n"
    "In 2 and 3 \"-iwad FILE\" is added with the first of doom.wad, doom1.wad,\n"
    "freedoom1.wad (DOOM II: doom2.wad, freedoom2.wad) found, in any letter case,\n"
    "in $DOOMWADDIR, /usr/local/share/games/doom or /usr/share/games/doom.\n"
    "Exit status 127 when there is no game to run.\n";

}  // namespace

int main(int argc, char** argv) {
  const dos::ProcessStart start = dos::startProcess();
  const dos::CommandLine commandLine = dos::readCommandLine(argc, argv, {"demostart", kUsage}, dos::kAnyWords);
  // An answer that could not be written in full, say to a full disk, ends with status 1.
  if (commandLine.answer) return dos::writeAll(STDOUT_FILENO, *commandLine.answer) ? 0 : 1;
  dos::Console console(start.screenFd, dos::detectConsoleMode(start.screenFd));
  if (commandLine.problem) return dos::reportUsageError(console, *commandLine.problem);
  const std::string commandTail = dos::readCommandTail(commandLine.names);

  const dos::TerminalSettings settings = dos::terminalSettingsFromEnvironment();
  std::string problem;
  std::optional<dos::TerminalCaps> caps = dos::usableTerminalCaps(settings, problem);
  if (!caps) return dos::reportError(console, "demostart", "terminal", problem);
  // This takes over the contents of caps, which must not be used from here on. The object lives
  // until main returns, so it outlasts the toolkit's and the callback's use of it.
  dos::TerminalBackend terminal(settings, std::move(*caps));
  dos::toolkitStart(terminal);
  return dos::runLauncher(
      commandTail, console,
      [&terminal](dos::HandOver how) {
        if (how == dos::HandOver::cleared) {
          terminal.clearScreen();
        } else {
          // Brings the terminal up to date with the drawn screen and puts its cursor where the
          // toolkit has it, so later output continues from there.
          dos::screenPresent();
          terminal.placeCursor(dos::cursorRow(), dos::cursorCol());
        }
        // Comes last on both paths, since clearing and drawing need the terminal while it is still
        // ours.
        terminal.handBack();
      },
      dos::gameHostFromEnvironment());
}
