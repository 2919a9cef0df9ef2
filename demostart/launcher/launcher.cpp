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
#include "screen.h"
#include "windows.h"

namespace dos {
namespace {

constexpr std::string_view kBottomLine =
    " DOOM LMP DEMO DATEI \x99" "FFNEN, DIE ABGESPIELT WERDEN SOLL ^ dosutils ^";
constexpr std::string_view kTitle = " DEMO-START ";
constexpr std::string_view kPattern = "*.LMP";
constexpr int kErrorRow = 5;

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

// Measured without asking to write and without creating it, so that a
// read-only demo plays and a missing one stays missing; 0 for anything but
// a regular file.
std::int64_t demoLength(const std::string& demoPath) {
  struct stat st {};
  if (demoPath.empty() || stat(demoPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return st.st_size;
}

}  // namespace

int runLauncher(std::string_view commandTail, Console& console, const HandBackTerminal& handBack) {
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

  const bool secondGame = commandTail == "2";
  const std::string command = gameCommand(secondGame, demoPath, gamePrefixFromEnvironment(secondGame));
  handBack();
  if (const int error = runThroughShell(command); error != 0) return reportFatal(console, dosErrorNumber(error));
  return 0;
}

}  // namespace dos
