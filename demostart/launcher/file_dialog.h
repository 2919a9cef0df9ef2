#pragma once
// The launcher's modal dialog for choosing a file to open: a name field for
// drive, directory and pattern, the lists of files and subdirectories, an OK
// button and a line about the selected file.
#include <cstdint>
#include <string>
#include <string_view>

#include "directory_scan.h"

namespace dos {

inline constexpr int kDialogTop = 5;
inline constexpr int kDialogLeft = 5;

// Normalises the name field, rebuilds both lists and redraws the dialog.
void rescan(ScanState& scan);

// The idle routine: the information line about the selected file, drawn at
// (dialogTop + 16, dialogLeft + 1) once per selection and put off while
// input is waiting.
void showFileInfo(ScanState& scan, int dialogTop, int dialogLeft);

// -1 when a name was accepted: name is then its full path, in the spelling
// that finds it (the host's, or as typed; the field shows it in upper case),
// and newFileFlag 0 for an existing file, -1 for a new name in an existing
// directory. 0 when cancelled, name and newFileFlag unchanged. A nonzero
// newFileFlag on entry keeps the name field disabled. The dialog starts with
// the extension of name's pattern, if it has one, as its default extension;
// defaultExtension comes back as the name field left it.
std::int16_t runFileDialog(std::string_view title, std::string& name, std::string& defaultExtension,
                           std::int16_t& newFileFlag);

}  // namespace dos
