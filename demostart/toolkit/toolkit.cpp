/*
 * Owns the single toolkit state: toolkitStart builds it and routes cursor changes into it,
 * toolkit() hands it out and throws without it, and toolkitStop drops it.
 */
#include "toolkit.h"

#include <memory>
#include <stdexcept>

#include "frame.h"
#include "powertools.h"
#include "toolkit_state.h"

namespace dos {

namespace {

std::unique_ptr<Toolkit> current;

void showCursor(bool visible) { toolkit().screen.cursorVisible = visible; }

}  // namespace

Toolkit& toolkit() {
  if (!current) throw std::logic_error("toolkit used before toolkitStart");
  return *current;
}

void toolkitStart(Backend& backend) {
  current = std::make_unique<Toolkit>(backend);
  ScreenState& s = current->screen;
  s.rows = backend.rows();
  s.cells.assign(static_cast<std::size_t>(s.rows * kScreenColumns), Cell{});
  ptInit();
  setCursorHandler(showCursor);
}

void toolkitStop() {
  // Unhooked first: a cursor change arriving after the reset would make showCursor call toolkit(),
  // which throws.
  setCursorHandler(nullptr);
  current.reset();
}

}  // namespace dos
