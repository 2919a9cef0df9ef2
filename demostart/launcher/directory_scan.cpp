#include "directory_scan.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "dos_names.h"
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

// The host entry a DOS path names, if any.
std::optional<std::pair<dev_t, ino_t>> entryOf(const std::string& dosPath) {
  const std::optional<std::string> host = hostPath(dosPath);
  struct stat st {};
  if (!host || host->empty() || stat(host->c_str(), &st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

// DOS's upper case, except that a folder keeps its host spelling where the
// upper-case one names another folder (the host tells "demos" from "DEMOS").
std::string upperCaseOnHost(std::string_view text) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\\', start)) != std::string_view::npos; start = end + 1) {
    const std::string_view folder = text.substr(start, end - start);
    const std::string upper = upperCaseEntry(folder);
    const bool sameFolder = entryOf(result + upper) == entryOf(result + std::string(folder));
    result.append(sameFolder ? upper : std::string(folder)).append("\\");
  }
  return result + upperCaseEntry(text.substr(start));
}

std::int16_t listInto(std::vector<std::string>& names, const std::string& mask, int mode) {
  return static_cast<std::int16_t>(ioListDirectory(mask, mode, kListCapacity, names, 1));
}

}  // namespace

void rescanLists(ScanState& scan) {
  scan.entryText = upperCaseOnHost(withBackslashes(scan.entryText));
  if (scan.entryText == ".") scan.entryText.clear();
  if (scan.entryText.empty()) scan.entryText = "*" + scan.defaultExtension;

  if (ioSplitPath(scan.entryText, scan.drivePart, scan.dirPart, scan.filePart) != split_code::ok) return;
  if (scan.drivePart.empty()) scan.drivePart = ioCurrentDrive();
  if (scan.dirPart.empty() || scan.dirPart.front() != '\\') {
    // Relative to the drive's current directory, not to the one shown before.
    const std::string current = upperCaseOnHost(scan.drivePart + ioCurrentDir(scan.drivePart));
    scan.dirPart = current.substr(scan.drivePart.size()) + scan.dirPart;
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
