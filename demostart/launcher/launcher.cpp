#include "launcher.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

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
#include "windows.h"

namespace dos {
namespace {

constexpr std::string_view kBottomLine =
    " DOOM LMP DEMO DATEI \x99" "FFNEN, DIE ABGESPIELT WERDEN SOLL ^ dosutils ^";
constexpr std::string_view kTitle = " DEMO-START ";
constexpr std::string_view kPattern = "*.LMP";
constexpr int kErrorRow = 5;
constexpr std::string_view kProgram = "demostart";
constexpr int kNoGameStatus = 127;
constexpr int kUsageStatus = 2;

}  // namespace

void setUpLauncherLooks() {
  dialogSettings.titlePosition = 2;
  dialogSettings.dialogShadow = 2;
  dialogSettings.cursorWhileEditing = 1;
  dlgColorScheme(4);
  dialogColors.windowAttr = static_cast<std::int16_t>(ptMakeAttr(15, 7));
  dialogColors.editAttr = static_cast<std::int16_t>(ptMakeAttr(15, 4));
  dialogColors.textAttr = static_cast<std::int16_t>(ptMakeAttr(14, 1));
  dialogColors.listSelectAttr = static_cast<std::int16_t>(ptMakeAttr(15, 4));
  dialogColors.fieldAttr = static_cast<std::int16_t>(ptMakeAttr(14, 1));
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
  return path ? std::filesystem::absolute(*path).string() : std::string();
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

// The terminal goes to the game with the cursor at the start of the first
// row of the blanked screen, so that what the game writes starts there.
void handOverAtTop(const HandBackTerminal& handBack) {
  cursorMove(1, 1);
  handBack();
}

int playDemo(const std::string& demoPath, bool secondGame, Console& console, const HandBackTerminal& handBack,
             const GameHost& host) {
  const std::optional<std::string> game = chooseGame(secondGame, host);
  if (!game) {
    handOverAtTop(handBack);
    reportError(console, kProgram, "no doom engine found", noGameAdvice(secondGame, host));
    return kNoGameStatus;
  }
  std::optional<DemoLink> link;
  if (namedLikeAMap(demoPath)) {
    link.emplace(demoPath, host.temporaryFolder);
    if (link->error() != 0) {
      handOverAtTop(handBack);
      return reportSystemError(console, kProgram, host.temporaryFolder, link->error());
    }
  }
  const std::string command = gameCommand(*game, link ? link->path() : demoPath);
  handOverAtTop(handBack);
  const ShellRun run = runThroughShell(command);
  if (run.startError != 0) return reportFatal(console, dosErrorNumber(run.startError));
  if (const auto problem = shellProblem(run.status)) reportError(console, kProgram, *game, *problem);
  return run.status;
}

}  // namespace

std::optional<std::string_view> unknownOption(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') return argv[i];
  }
  return std::nullopt;
}

int reportUsageError(Console& console, std::string_view option) {
  reportError(console, kProgram, option, "unknown option (usage: demostart [2])");
  return kUsageStatus;
}

int runLauncher(std::string_view commandTail, Console& console, const HandBackTerminal& handBack,
                const GameHost& host) {
  winInit();
  ptBlankScreen();
  setUpLauncherLooks();
  const std::string demoPath = demoHostPath(chooseDemo());
  if (demoLength(demoPath) < 2) {
    ptPrintAt(kErrorRow, 1, "error", 0x07);
    cursorMove(kErrorRow + 1, 1);
    handBack();
    return 0;
  }
  return playDemo(demoPath, commandTail == "2", console, handBack, host);
}

}  // namespace dos
