#pragma once
// The program's layout settings that the dialog engine reads.
#include <cstdint>

namespace dos {

// Read at the moment of use; the defaults, which a toolkit start sets, are
// the launcher's values.
struct DialogSettings {
  std::int16_t titlePosition = 2;       // winTitle position of the dialog title
  std::int16_t dialogShadow = 2;        // shadow type of the dialog window
  std::int16_t cursorWhileEditing = 1;  // handed to setCursorVisible while a field is edited
  std::int16_t fieldWidth = 32;         // most columns a field shows; longer text scrolls
  std::int16_t listRows = 9;            // visible rows of every list box
};

DialogSettings& dialogSettings();

}  // namespace dos
