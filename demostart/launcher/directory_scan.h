#pragma once
// The file dialog's working state, and turning its name field into the
// normal form and the two sorted lists.
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

inline constexpr int kListCapacity = 200;  // entries 1..200; index 0 is never used

struct ScanState {
  std::string entryText;
  std::string defaultExtension;
  std::string drivePart;
  std::string dirPart;
  std::string filePart;
  std::vector<std::string> fileNames = std::vector<std::string>(kListCapacity + 1);
  std::vector<std::string> dirNames = std::vector<std::string>(kListCapacity + 1);
  std::int16_t fileCount = 0;
  std::int16_t dirCount = 0;
  std::int16_t fileSelection = 1;
  std::int16_t dirSelection = 1;
  std::string listPrefix;
  std::int16_t shownSelection = 0;
};

// Normalises entryText and rebuilds both lists from the host's directory.
// A text that cannot be split leaves the lists as they were and the three
// parts empty.
void rescanLists(ScanState& scan);

}  // namespace dos
