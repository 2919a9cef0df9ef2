#pragma once
// The file dialog's working state, and turning its name field into the
// normal form and the two sorted lists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct ScanState {
  std::string entryText;  // the name field; upper case after a rescan
  std::string defaultExtension;
  std::string drivePart;
  std::string dirPart;
  std::string filePart;
  // Entries 1 to the count, then one empty entry; index 0 is never used.
  std::vector<std::string> fileNames = std::vector<std::string>(2);
  std::vector<std::string> dirNames = std::vector<std::string>(2);
  int fileCount = 0;
  int dirCount = 0;
  int fileSelection = 1;
  int dirSelection = 1;
  std::string listPrefix;
  int shownSelection = 0;
  // The drive and folder the lists show, and entryText, in the spelling
  // that lookups use: the host's, or as typed (the field shows upper case).
  std::string spelledFolder;
  std::string spelledText;
};

// A path cut into drive, folder and file as ioSplitPath cuts it.
struct PathParts {
  std::string drive;
  std::string dir;
  std::string file;
};

// A name field text with a relative or missing folder taken in the folder
// shown (on another drive: in that drive's current directory), and its
// beginning in the spelling of the folder shown where the field shows that
// folder. Nothing when ioSplitPath refuses the text.
std::optional<PathParts> partsInFolderShown(const ScanState& scan, std::string_view text);

// The path a name field text names, taken as partsInFolderShown takes it,
// its folder without parent and current references; nothing when
// ioSplitPath refuses the text.
std::optional<std::string> pathInFolderShown(const ScanState& scan, std::string_view text);

// Normalises entryText and rebuilds both lists from the host's directory.
// A text that cannot be split leaves the lists as they were and the three
// parts empty.
void rescanLists(ScanState& scan);

}  // namespace dos
