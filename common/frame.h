#pragma once
// The frame every program starts through: toolkit settings, the command
// tail, and the cursor call-back the toolkit reaches.
#include <cstdint>
#include <string>

namespace dos {

class Console;

// Read by the toolkit at every call that uses them; the small tools set
// them all the same.
struct ToolkitConfig {
  std::int16_t editWidth = 80;
  std::int16_t editFieldAttr = 0;
  std::int16_t editSelectAttr = 0;
  std::int16_t editPreselect = -1;
  std::int16_t doubleClickTicks = 6;
  std::int16_t buttonAttr = 0x20;
  std::int16_t buttonHotAttr = 0x2e;
  std::int16_t scrollLeftChar = 0x11;
  std::int16_t scrollRightChar = 0x10;
  std::int16_t scrollDownChar = 0x1f;
  std::int16_t scrollUpChar = 0x1e;
  std::int16_t scrollTrackChar = 0xb1;
  std::int16_t scrollHThumbChar = 0x1d;
  std::int16_t scrollVThumbChar = 0x12;
  std::int16_t scrollTrackAttr = 8;
  std::int16_t scrollArrowAttr = 0x1e;

  bool operator==(const ToolkitConfig&) const = default;
};

extern ToolkitConfig toolkitConfig;

void clearScreen(Console& console);

// ptInit, then the ToolkitConfig defaults.
void setUpFrame();

// The toolkit's way to show (nonzero) or hide (0) the text cursor. The
// launcher's screen registers the handler; the small tools have none.
using CursorHandler = void (*)(bool visible);
void setCursorHandler(CursorHandler handler);
void setCursorVisible(std::int16_t visible);

}  // namespace dos
