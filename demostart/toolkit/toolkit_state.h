#pragma once
// The program-wide toolkit state that the toolkit's operations share; only
// the toolkit's own files include this.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "backend.h"
#include "screen.h"
#include "toolkit.h"
#include "toolkit_config.h"

namespace dos {

struct ScreenState {
  int rows = 25;
  std::vector<Cell> cells;  // rows x 80, row by row
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  // ptPrintRow's pair of the last call with a non-empty text.
  int printRowNormal = 0;
  int printRowHighlight = 0;
};

struct WindowRecord {
  Rect box;
  std::uint8_t attr = 0;
  int shadow = 0;
  std::vector<ScreenArea> saved;  // what the box and its shadow covered
  int zonesAtOpen = 0;            // zones above this number belong to the window
  int titleZone = 0;              // the drag zone of winCloseBox, 0 without one
};

struct MouseZone {
  Rect area;
  KeyCode key = 0;
  bool enabled = true;
  bool takesWheel = false;
};

struct MouseState {
  bool visible = false;
  int row = 1;
  int col = 1;
  bool buttonDown = false;
  int pressRow = 0;
  int pressCol = 0;
  int lastZone = 0;
  bool doubleClick = false;
  int wheelSteps = 0;
  // The last click that hit a zone, for telling double clicks.
  int clickZone = 0;
  KeyCode clickKey = 0;
  std::uint32_t clickTick = 0;
};

struct TimedInput {
  InputEvent event;
  std::uint32_t tick = 0;  // when it arrived
};

struct KeyState {
  // The keyboard's Insert state; the line editor's Ins key toggles it.
  bool insertMode = true;
  KeyCode last = 0;
  std::deque<TimedInput> pending;
  std::function<void()> idle;
  bool idleRunning = false;
};

struct Toolkit {
  explicit Toolkit(Backend& b) : backend(b) {}
  Backend& backend;
  ToolkitConfig config;
  ScreenState screen;
  bool windowsReady = false;
  std::vector<WindowRecord> windows;
  std::vector<MouseZone> zones;  // zone n is zones[n - 1]
  MouseState mouse;
  KeyState keys;
  std::shared_ptr<DialogEngine> dialogEngine;  // see dialogEngineSlot
};

// The started toolkit; throws std::logic_error before toolkitStart.
Toolkit& toolkit();

// Applies a mouse event to the mouse state; a press on an enabled zone
// gives that zone's key code.
std::optional<KeyCode> mouseApply(const MouseEvent& event, std::uint32_t tick);

// Shows screen memory, then waits for input as long as it takes and queues it.
void waitForInput();

// Draws the shadow of a box at box, as winDrawBox does.
void drawShadow(const Rect& box, int shadow);

// The areas that a box and its shadow cover.
std::vector<Rect> boxAndShadowAreas(const Rect& box, int shadow);

}  // namespace dos
