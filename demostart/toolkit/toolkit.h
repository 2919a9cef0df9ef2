#pragma once
// The launcher's toolkit: screen memory, windows, mouse zones and keys, all
// kept in one program-wide state that is attached to a back end.
#include "backend.h"

namespace dos {

// The launcher's part of ptInit: a fresh toolkit on backend (blank screen
// memory of backend.rows() x 80 cells, cursor visible at row 1, column 1,
// pointer hidden at row 1, column 1, no windows, zones or idle routine), the
// Insert state on and setCursorVisible routed to the toolkit's cursor.
// A state from an earlier start is dropped. The back end must outlive the
// toolkit (until toolkitStop or the next toolkitStart).
void toolkitStart(Backend& backend);

// Drops the toolkit state and the cursor handler.
void toolkitStop();

}  // namespace dos
