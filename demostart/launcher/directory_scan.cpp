#include "directory_scan.h"

#include <algorithm>

#include "drive_paths.h"
#include "entry_text.h"
#include "list_directory.h"

namespace dos {
namespace {

constexpr std::string_view kNone = "(keine)";

// Removes entry `index` of a list: the rest move up, the last becomes empty.
void removeEntry(std::vector<std::string>& names, std::size_t index, std::int16_t& count) {
  std::move(names.begin() + static_cast<std::ptrdiff_t>(index) + 1, names.end(),
            names.begin() + static_cast<std::ptrdiff_t>(index));
  names.back().clear();
  --count;
}

std::int16_t listInto(std::vector<std::string>& names, const std::string& mask, int mode) {
  return static_cast<std::int16_t>(ioListDirectory(mask, mode, kListCapacity, names, 1));
}

}  // namespace

void rescanLists(ScanState& scan) {
  // On this host "/" separates directories as "\" does.
  std::replace(scan.entryText.begin(), scan.entryText.end(), '/', '\\');
  scan.entryText = upperCaseEntry(scan.entryText);
  if (scan.entryText == ".") scan.entryText.clear();
  if (scan.entryText.empty()) scan.entryText = "*" + scan.defaultExtension;

  if (ioSplitPath(scan.entryText, scan.drivePart, scan.dirPart, scan.filePart) != split_code::ok) return;
  if (scan.drivePart.empty()) scan.drivePart = ioCurrentDrive();
  // The host spells its directories in any case; the field shows them as DOS does.
  if (scan.dirPart.empty()) {
    scan.dirPart = upperCaseEntry(ioCurrentDir(scan.drivePart));
  } else if (scan.dirPart.front() != '\\') {
    // Relative to the drive's current directory, not to the one shown before.
    scan.dirPart = upperCaseEntry(ioCurrentDir(scan.drivePart)) + scan.dirPart;
  }
  if (scan.filePart.empty()) {
    scan.filePart = "*" + scan.defaultExtension;
  } else if (scan.filePart.front() == '.') {
    scan.filePart = "*" + scan.filePart;
  }
  scan.dirPart = removeCurrentDirRefs(collapseParentDirs(scan.dirPart));
  scan.entryText = scan.drivePart + scan.dirPart + scan.filePart;

  scan.fileNames.assign(kListCapacity + 1, std::string());
  scan.dirNames.assign(kListCapacity + 1, std::string());
  scan.fileSelection = 1;
  scan.dirSelection = 1;
  const std::string directory = scan.drivePart + scan.dirPart;
  // The file list follows the default extension, not the pattern typed.
  scan.fileCount = listInto(scan.fileNames, directory + "*" + scan.defaultExtension, search_mode::files);
  scan.dirCount = listInto(scan.dirNames, directory + "*.*", search_mode::directories);
  sortNames(scan.fileNames, 1, static_cast<std::size_t>(scan.fileCount));
  sortNames(scan.dirNames, 1, static_cast<std::size_t>(scan.dirCount));

  if (scan.dirNames[2] == ".\\") removeEntry(scan.dirNames, 2, scan.dirCount);
  if (scan.dirPart == "\\" && scan.dirNames[1] == "..\\") removeEntry(scan.dirNames, 1, scan.dirCount);
  if (scan.fileCount == 0) scan.fileNames[1] = kNone;
  if (scan.dirCount == 0) scan.dirNames[1] = kNone;
}

}  // namespace dos
