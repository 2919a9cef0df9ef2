#include "file_dialog.h"

#include <optional>
#include <vector>

#include "boxes.h"
#include "cp437.h"
#include "dialog.h"
#include "dialog_colors.h"
#include "dialog_settings.h"
#include "drive_paths.h"
#include "entry_text.h"
#include "entry_texts.h"
#include "info_line.h"
#include "key_codes.h"
#include "keyboard.h"
#include "lookups.h"
#include "match_pattern.h"
#include "mouse_zones.h"
#include "screen.h"

namespace dos {
namespace {

constexpr int kDialogHeight = 18;
constexpr int kDialogWidth = 54;
// The field holds any path the directory scan takes.
constexpr int kNameLength = static_cast<int>(kLongestPath);
constexpr int kListFrameAttr = 0x73;

enum Item : int { nameField = 1, fileList = 2, dirList = 3, okButton = 4 };

bool splitEntry(ScanState& scan) {
  return ioSplitPath(scan.entryText, scan.drivePart, scan.dirPart, scan.filePart) == split_code::ok;
}

// The text names an existing folder: a name, not a pattern, a drive or a
// text that ends in a backslash.
bool namesFolder(const ScanState& scan, const std::string& text) {
  if (hasWildcards(text)) return false;
  const std::optional<PathParts> parts = partsInFolderShown(scan, text);
  return parts && !parts->file.empty() && ioDirExists(parts->drive + parts->dir + parts->file);
}

// The extension of the pattern's file part, from its first dot; "" for none.
std::string extensionOf(std::string_view pattern) {
  const std::size_t cut = pattern.find_last_of("\\/:") + 1;  // 0 without a separator
  const std::size_t dot = pattern.find('.', cut);
  return dot == std::string_view::npos ? std::string() : std::string(pattern.substr(dot));
}

// The existing file that a typed name (no pattern) names, in the spelling
// lookups use: the name as typed, or, without an extension, the name with
// the default one when that exists; "NAME." also names NAME.
std::optional<std::string> existingFileNamed(const ScanState& scan, const std::string& text) {
  if (hasWildcards(text)) return std::nullopt;
  std::vector<std::string> candidates;
  if (extensionOf(text).empty()) candidates.push_back(text + scan.defaultExtension);
  candidates.push_back(text);
  if (text.ends_with('.') && !text.ends_with("..")) candidates.push_back(text.substr(0, text.size() - 1));
  for (const std::string& candidate : candidates) {
    std::optional<std::string> path = pathInFolderShown(scan, candidate);
    if (path && ioFileExists(*path)) return path;
  }
  return std::nullopt;
}

// The typed text in the field's form: backslashes, "*" for nothing, and a
// backslash after a folder's name.
void tidyTypedName(ScanState& scan) {
  std::string& text = scan.entryText;
  text = withBackslashes(text);
  if (text.empty()) text = "*";
  if (text == "..") text = "..\\";
  if (text.back() != '\\' && namesFolder(scan, text)) text += '\\';
}

// The text as the pattern to list: a folder's files of the default
// extension; a name's extension becomes the default, a name without one
// gets the default.
void makePattern(ScanState& scan) {
  std::string& text = scan.entryText;
  if (text.back() == '\\') {
    text += "*" + scan.defaultExtension;
  } else if (std::string extension = extensionOf(text); !extension.empty()) {
    // Only the name's own dot: folders such as "freedoom-0.12.1" are common.
    scan.defaultExtension = std::move(extension);
  } else {
    text += scan.defaultExtension;
  }
}

// Enter (or another key that leaves the field) in the name field: the text
// names a folder, or a file that exists (with Enter: it is accepted), or
// becomes a pattern or a name; true when a name is accepted.
bool nameFieldAccepts(ScanState& scan, KeyCode endKey, std::int16_t& newFileFlag) {
  tidyTypedName(scan);
  std::string& text = scan.entryText;
  if (text.back() != '\\' && endKey == keys::enter) {
    // Looked up before the pattern rules, which would make ".hidden.lmp" the
    // pattern "*.HIDDEN.LMP" and "NOEXT." the files without extension.
    if (std::optional<std::string> path = existingFileNamed(scan, text)) {
      scan.spelledText = std::move(*path);
      text = dosUpperCase(scan.spelledText);
      newFileFlag = 0;
      return true;
    }
  }
  makePattern(scan);
  rescan(scan);
  if (endKey != keys::enter) return false;
  // The spelling typed is looked up, not the upper case the field shows.
  if (ioFileExists(scan.spelledText)) {
    newFileFlag = 0;
    return true;
  }
  if (!hasWildcards(scan.spelledText) && ioDirExists(scan.spelledFolder)) {
    newFileFlag = -1;
    return true;
  }
  return false;
}

void drawListFrames(int top, int left) {
  winDrawBox(top + 5, left + 2, 11, 16, kListFrameAttr, 1, 0, 0);
  winDrawBox(top + 5, left + 19, 11, 16, kListFrameAttr, 1, 0, 0);
}

void setEnableStates(const ScanState& scan, std::int16_t newFileFlag) {
  dlgEnable(fileList, scan.fileCount != 0);
  dlgEnable(okButton, scan.fileCount != 0);
  dlgEnable(dirList, scan.dirCount != 0);
  dlgEnable(nameField, newFileFlag == 0);
}

}  // namespace

void rescan(ScanState& scan) {
  rescanLists(scan);
  dlgRedraw();
}

void showFileInfo(ScanState& scan, int dialogTop, int dialogLeft) {
  if (scan.fileSelection == scan.shownSelection) return;
  // The lookup waits until the input is handled.
  if (inputPending(-1) != 0) {
    mouseHide();
    return;
  }
  std::string line(kInfoLineWidth, ' ');
  const auto index = static_cast<std::size_t>(scan.fileSelection);
  if (index >= 1 && index < scan.fileNames.size()) {
    const std::string& name = scan.fileNames[index];
    if (ioFindFile(scan.listPrefix + name)) {
      line = infoLine(
          {name, ioFoundSize(), ioDateText(ioFoundDate()), ioTimeText(ioFoundTime()), ioAttrText(ioFoundAttr())});
    }
  }
  mouseHide();
  ptPrintAt(dialogTop + 16, dialogLeft + 1, line, dialogColors().fieldAttr);
  mouseShow();
  scan.shownSelection = scan.fileSelection;
}

namespace {

// The file chosen in the list (or by the Ok button) accepted, in both spellings.
bool acceptChosenFile(ScanState& scan, std::int16_t& newFileFlag) {
  if (!splitEntry(scan)) return false;
  const std::string& chosen = scan.fileNames[static_cast<std::size_t>(scan.fileSelection)];
  scan.entryText = scan.drivePart + scan.dirPart + chosen;
  scan.spelledText = scan.spelledFolder + chosen;
  newFileFlag = 0;
  return true;
}

// The folder chosen in its list entered, the pattern kept.
void enterChosenFolder(ScanState& scan) {
  if (!splitEntry(scan)) return;
  scan.entryText =
      scan.drivePart + scan.dirPart + scan.dirNames[static_cast<std::size_t>(scan.dirSelection)] + scan.filePart;
  rescan(scan);
  dlgFocus(dirList);
}

// What the item the dialog ended on does with its end key; true when a
// name is accepted.
bool followChoice(ScanState& scan, int item, KeyCode endKey, std::int16_t& newFileFlag) {
  if (item == nameField) return nameFieldAccepts(scan, endKey, newFileFlag);
  if ((item == fileList && endKey == keys::enter) || item == okButton) return acceptChosenFile(scan, newFileFlag);
  if (item == dirList && endKey == keys::enter) enterChosenFolder(scan);
  return false;
}

}  // namespace

std::int16_t runFileDialog(std::string_view title, std::string& name, std::string& defaultExtension,
                           std::int16_t& newFileFlag) {
  ScanState scan;
  scan.entryText = name;
  // The pattern's extension fills the file list from the first screen on.
  const std::string patternExtension = extensionOf(name);
  scan.defaultExtension = patternExtension.empty() ? defaultExtension : patternExtension;
  // The field's history; nothing ever adds to it.
  std::string nameHistory;
  rescan(scan);

  dialogSettings().fieldWidth = 32;
  dialogSettings().listRows = 9;
  std::int16_t top = kDialogTop;
  std::int16_t left = kDialogLeft;
  dlgCreate(top, left, kDialogHeight, kDialogWidth, title, 1);
  drawListFrames(top, left);
  dlgAddField(2, 3, "Datei^name", 3, 3, kNameLength, scan.entryText, nameHistory);
  dlgAddList(5, 3, "^Dateien", 6, 3, 14, scan.fileNames, 1, scan.fileSelection, 0);
  dlgAddList(5, 20, "^Verzeichnisse", 6, 20, 14, scan.dirNames, 1, scan.dirSelection, 0);
  dlgAddButton(6, 38, "  ^Ok  ");

  bool accepted = false;
  for (;;) {
    scan.shownSelection = 0;
    setEnableStates(scan, newFileFlag);
    scan.listPrefix = scan.spelledFolder;
    setIdleCallback([&scan, &top, &left] { showFileInfo(scan, top, left); });
    const int item = dlgRun();
    const KeyCode key = keyLast();
    setIdleCallback({});
    const KeyCode endKey = dlgEndKey();

    if (key == keys::esc) break;
    if (key != keys::enter) continue;
    accepted = followChoice(scan, item, endKey, newFileFlag);
    if (accepted) break;
  }

  dlgClose();
  defaultExtension = scan.defaultExtension;
  if (!accepted) return 0;
  name = scan.spelledText;
  return -1;
}

}  // namespace dos
