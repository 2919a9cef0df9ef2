/*
 * Holds the toolkit settings and one cursor handler as global state; assigning a fresh
 * ToolkitConfig resets the settings but not the handler.
 */
#include "frame.h"

#include "console.h"
#include "powertools.h"

namespace dos {

ToolkitConfig toolkitConfig;

namespace {
CursorHandler cursorHandler = nullptr;
}

std::string readCommandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  // With nothing but blanks the search gives npos, and erasing that many empties the tail.
  tail.erase(0, tail.find_first_not_of(' '));
  return tail;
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
