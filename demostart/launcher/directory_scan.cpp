#include "directory_scan.h"

#include <algorithm>
#include <utility>

#include "cp437.h"
#include "dos_names.h"
#include "drive_paths.h"
#include "entry_text.h"
#include "list_directory.h"

namespace dos {
namespace {

constexpr std::string_view kNone = "(keine)";
constexpr std::string_view kParent = "..\\";

// A list of the one entry text.
std::vector<std::string> onlyEntry(std::string_view text) { return {std::string(), std::string(text), std::string()}; }

// Removes entry `index` of a list: the rest move up, the count goes down.
void removeEntry(std::vector<std::string>& names, std::size_t index, int& count) {
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
  --count;
}

// The folder shown when it is on drive, else the drive's current directory.
std::string folderOn(const ScanState& scan, std::string_view drive) {
  if (scan.spelledFolder.size() >= 2 && sameDosName(std::string_view(scan.spelledFolder).substr(0, 2), drive)) {
    return scan.spelledFolder.substr(2);
  }
  return ioCurrentDir(drive);
}

// The folder part without its parent and current references. One that
// climbs above the root, or is left with no folder, is taken in the folder
// shown, so that what a rescan shows never depends on what it showed before.
std::string normalFolder(const ScanState& scan, std::string_view drive, const std::string& dir) {
  std::string normal = collapseParentDirs(dir);
  if (!normal.starts_with('\\')) {
    const std::string shown = folderOn(scan, drive);
    normal = collapseParentDirs(shown + normal);
    if (!normal.starts_with('\\')) normal = shown;
  }
  return removeCurrentDirRefs(normal);
}

// The field's text with the folder shown in its spelling where the text
// begins with it as the field shows it.
std::string spelledFrom(const ScanState& scan, std::string_view text) {
  std::string spelled = withBackslashes(text);
  const std::string shown = dosUpperCase(scan.spelledFolder);
  if (!shown.empty() && spelled.starts_with(shown)) spelled.replace(0, shown.size(), scan.spelledFolder);
  return spelled;
}

// A list's names sorted from index 1, the empty entry behind; its count.
int sortedList(std::vector<std::string>& names) {
  const int count = static_cast<int>(names.size()) - 1;
  sortNames(names, 1, static_cast<std::size_t>(count));
  names.emplace_back();
  return count;
}

void rebuildLists(ScanState& scan) {
  scan.fileSelection = 1;
  scan.dirSelection = 1;
  scan.fileNames.assign(1, std::string());
  scan.dirNames.assign(1, std::string());
  // The file list follows the default extension, not the pattern typed.
  listFolder(scan.spelledFolder, "*" + scan.defaultExtension, scan.fileNames, scan.dirNames);
  scan.fileCount = sortedList(scan.fileNames);
  scan.dirCount = sortedList(scan.dirNames);
  if (scan.dirCount >= 2 && scan.dirNames[2] == ".\\") removeEntry(scan.dirNames, 2, scan.dirCount);
  if (scan.dirPart == "\\" && scan.dirCount >= 1 && scan.dirNames[1] == kParent)
    removeEntry(scan.dirNames, 1, scan.dirCount);
  // A folder that cannot be read lists nothing, not even "..", but it can
  // still be left.
  if (scan.dirCount == 0 && !scan.dirPart.empty() && scan.dirPart != "\\") {
    scan.dirNames = onlyEntry(kParent);
    scan.dirCount = 1;
  }
  if (scan.fileCount == 0) scan.fileNames = onlyEntry(kNone);
  if (scan.dirCount == 0) scan.dirNames = onlyEntry(kNone);
}

}  // namespace

std::optional<PathParts> partsInFolderShown(const ScanState& scan, std::string_view text) {
  PathParts parts;
  if (ioSplitPath(spelledFrom(scan, text), parts.drive, parts.dir, parts.file) != split_code::ok) return std::nullopt;
  if (parts.drive.empty()) parts.drive = ioCurrentDrive();
  if (parts.dir.empty() || parts.dir.front() != '\\') parts.dir = folderOn(scan, parts.drive) + parts.dir;
  return parts;
}

std::optional<std::string> pathInFolderShown(const ScanState& scan, std::string_view text) {
  const std::optional<PathParts> parts = partsInFolderShown(scan, text);
  if (!parts) return std::nullopt;
  return parts->drive + normalFolder(scan, parts->drive, parts->dir) + parts->file;
}

void rescanLists(ScanState& scan) {
  std::string text = spelledFrom(scan, scan.entryText);
  if (text == ".") text.clear();
  if (text.empty()) text = "*" + scan.defaultExtension;
  std::optional<PathParts> parts = partsInFolderShown(scan, text);
  if (!parts) {
    scan.entryText = dosUpperCase(text);
    scan.spelledText = text;
    scan.drivePart.clear();
    scan.dirPart.clear();
    scan.filePart.clear();
    return;
  }
  if (parts->file.empty()) {
    parts->file = "*" + scan.defaultExtension;
  } else if (parts->file.front() == '.') {
    parts->file = "*" + parts->file;
  }
  parts->dir = normalFolder(scan, parts->drive, parts->dir);

  scan.spelledFolder = parts->drive + parts->dir;
  scan.spelledText = scan.spelledFolder + parts->file;
  scan.drivePart = dosUpperCase(parts->drive);
  scan.dirPart = dosUpperCase(parts->dir);
  scan.filePart = dosUpperCase(parts->file);
  scan.entryText = scan.drivePart + scan.dirPart + scan.filePart;
  rebuildLists(scan);
}

}  // namespace dos
