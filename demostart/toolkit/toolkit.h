#pragma once
// The launcher's toolkit: screen memory, windows, mouse zones and keys, its
// settings and the dialog engine's state, all kept in one program-wide
// state that is attached to a back end.
#include <memory>

#include "backend.h"

namespace dos {

// ptInit and the frame's set-up on this host: a fresh toolkit on backend
// (blank screen memory of backend.rows() x 80 cells, cursor visible at row
// 1, column 1, pointer hidden at row 1, column 1, no windows, zones or idle
// routine, every ToolkitConfig value at its default, the Insert state on,
// the dialog engine as new). A state from an earlier start is dropped, so
// that one call starts every layer afresh. The back end must outlive the
// toolkit (until toolkitStop or the next toolkitStart).
void toolkitStart(Backend& backend);

// Drops the toolkit state.
void toolkitStop();

// The dialog engine's state (dialog_state.h) is kept with the toolkit's, so
// that a start drops it too; empty until the engine first needs it.
struct DialogEngine;
std::shared_ptr<DialogEngine>& dialogEngineSlot();

}  // namespace dos
