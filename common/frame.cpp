#include "frame.h"

#include "console.h"
#include "powertools.h"

namespace dos {

ToolkitConfig toolkitConfig;

namespace {
CursorHandler cursorHandler = nullptr;
}

void clearScreen(Console& console) { console.clearScreen(); }

void setUpFrame() {
  ptInit();
  toolkitConfig = ToolkitConfig{};
}

void setCursorHandler(CursorHandler handler) { cursorHandler = handler; }

void setCursorVisible(std::int16_t visible) {
  if (cursorHandler != nullptr) cursorHandler(visible != 0);
}

}  // namespace dos
