#include "toolkit.h"

#include <memory>
#include <stdexcept>

#include "toolkit_state.h"

namespace dos {

namespace {

std::unique_ptr<Toolkit> current;

}  // namespace

Toolkit& toolkit() {
  if (!current) throw std::logic_error("toolkit used before toolkitStart");
  return *current;
}

void toolkitStart(Backend& backend) {
  current = std::make_unique<Toolkit>(backend);
  ScreenState& s = current->screen;
  s.rows = backend.rows();
  s.cells.assign(static_cast<std::size_t>(s.rows) * kScreenColumns, Cell{});
}

void toolkitStop() { current.reset(); }

ToolkitConfig& toolkitConfig() { return toolkit().config; }

std::shared_ptr<DialogEngine>& dialogEngineSlot() { return toolkit().dialogEngine; }

}  // namespace dos
