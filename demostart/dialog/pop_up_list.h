#pragma once
// A list box that opens in its own window under a control, as the history
// of a field and a pop-up list box do.
#include "list_box.h"

namespace dos {

// Opens a window framed in attr around list.rows x list.width cells just
// under the control at (row, col) (above it when there is no room below),
// runs the list box step there and closes the window again. Returns the
// step's end key; list keeps the selection. list's position and zone are
// the window's during the step and as they were afterwards.
KeyCode popUpListStep(int row, int col, ListBox& list, int attr);

}  // namespace dos
