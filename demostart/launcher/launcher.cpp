#include "launcher.h"

#include <signal.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "absolute_path.h"
#include "dialog_colors.h"
#include "dialog_settings.h"
#include "dos_names.h"
#include "errors.h"
#include "file_dialog.h"
#include "game_run.h"
#include "game_run_choice.h"
#include "game_run_demo_link.h"
#include "lookups.h"
#include "screen.h"
#include "standard_options.h"
#include "windows.h"

namespace dos {
namespace {

constexpr std::string_view kBottomLine =
    " DOOM LMP DEMO DATEI \x99"
    "FFNEN, DIE ABGESPIELT WERDEN SOLL ^ dosutils ^";
constexpr std::string_view kTitle = " DEMO-START ";
constexpr std::string_view kPattern = "*.LMP";
constexpr int kErrorRow = 5;
constexpr std::string_view kProgram = "demostart";
constexpr int kNoGameStatus = 127;
constexpr int kUsageStatus = 2;

}  // namespace

void setUpLauncherLooks() {
  dialogSettings().titlePosition = 2;
  dialogSettings().dialogShadow = 2;
  dialogSettings().cursorWhileEditing = 1;
  dlgColorScheme(4);
  dialogColors().windowAttr = static_cast<std::int16_t>(ptMakeAttr(15, 7));
  dialogColors().editAttr = static_cast<std::int16_t>(ptMakeAttr(15, 4));
  dialogColors().textAttr = static_cast<std::int16_t>(ptMakeAttr(14, 1));
  dialogColors().listSelectAttr = static_cast<std::int16_t>(ptMakeAttr(15, 4));
  dialogColors().fieldAttr = static_cast<std::int16_t>(ptMakeAttr(14, 1));
}

namespace {

// The chosen demo's DOS path, empty when nothing was chosen.
std::string chooseDemo() {
  ptPrintRow(0, kBottomLine, 0x70, 0x74);
  std::string demoPattern(kPattern);
  std::string defaultExtension;
  std::int16_t newFileFlag = 0;
  runFileDialog(kTitle, demoPattern, defaultExtension, newFileFlag);

  cursorHide();
  // A new name names no demo: it creates nothing and plays nothing.
  // Accepted paths begin with a drive; anything else is no choice.
  if (newFileFlag != 0 || demoPattern.size() < 2 || demoPattern[1] != ':') return {};
  return demoPattern;
}

// The chosen demo's absolute host path, "" for no choice. "C:NAME" is
// accepted too, so the working directory may still be needed.
std::string demoHostPath(const std::string& chosenPath) {
  if (chosenPath.empty()) return {};
  const std::optional<std::string> path = hostPath(chosenPath);
  return path ? absoluteHostPath(*path) : std::string();
}

// Measured as the game reads it: opened for reading only, never created,
// so that a read-only demo plays, a missing one stays missing and one the
// user may not read plays nothing; 0 for anything but a regular file.
std::int64_t demoLength(const std::string& demoPath) {
  if (demoPath.empty()) return 0;
  const std::optional<struct stat> st = statForReading(demoPath);
  return st && S_ISREG(st->st_mode) ? st->st_size : 0;
}

// The shell's statuses for a command it could not find (127) or run (126).
std::optional<std::string_view> shellProblem(int status) {
  if (status == 127) return "the shell found no such command (status 127)";
  if (status == 126) return "the shell could not run it (status 126)";
  return std::nullopt;
}

// What the game writes starts on a clean screen, at the left of its first row.
void handOverCleared(const HandBackTerminal& handBack) {
  ptBlankScreen();
  cursorMove(1, 1);
  handBack(HandOver::cleared);
}

// The game gets every demo through a link of a neutral name: engines load
// the demo as a lump named after its file, which would take the place of
// the IWAD's lump of that name (a map, TEXTURE1, DEMO1, ...), and fail.
int playDemo(const std::string& demoPath, const std::string& game, Console& console, const HandBackTerminal& handBack,
             const std::string& temporaryFolder) {
  ShellRun run;
  {
    const DemoLink link(demoPath, temporaryFolder);
    handOverCleared(handBack);
    if (link.error() != 0) return reportSystemError(console, kProgram, temporaryFolder, link.error());
    run = runThroughShell(gameCommand(game, link.path()));
  }
  if (run.endingSignal != 0) {
    // As the signal would have ended the launcher, now that the game and its link are gone.
    raise(run.endingSignal);
    return 128 + run.endingSignal;
  }
  if (run.startError != 0) return reportFatal(console, dosErrorNumber(run.startError));
  if (const auto problem = shellProblem(run.status)) reportError(console, kProgram, game, *problem);
  return run.status;
}

}  // namespace

int reportUsageError(Console& console, const UsageProblem& problem) {
  reportError(console, kProgram, problem.argument, std::string(problem.reason) + " (usage: demostart [2])");
  return kUsageStatus;
}

int runLauncher(std::string_view commandTail, Console& console, const HandBackTerminal& handBack,
                const GameHost& host) {
  const bool secondGame = commandTail == "2";
  const std::optional<std::string> game = chooseGame(secondGame, host);
  if (!game) {
    handBack(HandOver::asDrawn);
    reportError(console, kProgram, "no doom engine found", noGameAdvice(secondGame, host));
    return kNoGameStatus;
  }
  winInit();
  ptBlankScreen();
  setUpLauncherLooks();
  const std::string demoPath = demoHostPath(chooseDemo());
  if (demoLength(demoPath) < 2) {
    ptPrintAt(kErrorRow, 1, "error", 0x07);
    cursorMove(kErrorRow + 1, 1);
    handBack(HandOver::asDrawn);
    return 0;
  }
  return playDemo(demoPath, *game, console, handBack, host.temporaryFolder);
}

}  // namespace dos
