/*
 * Keeps windows as a stack of records, each holding the cells its box and shadow covered and the
 * number of zones that existed when it opened. Opening saves those cells before drawing, and
 * closing puts them back and drops the later zones, which works because only the top window can
 * close. Titles, the close box and dragging act on that top window too. A drag takes mouse events
 * from the queue shared with the key routines and leaves there whatever ends it early.
 */
#include "windows.h"

#include <algorithm>

#include "boxes.h"
#include "mouse_zones.h"
#include "screen.h"
#include "toolkit_state.h"

namespace dos {

namespace {

constexpr std::uint8_t kCloseBoxChar = 0xFE;

std::vector<ScreenArea> saveUnder(const WindowRecord& w) {
  std::vector<ScreenArea> saved;
  for (const Rect& area : boxAndShadowAreas(w.box, w.shadow)) saved.push_back(screenSave(area));
  return saved;
}

void restoreUnder(const WindowRecord& w) {
  for (const ScreenArea& area : w.saved) screenRestore(area);
}

WindowRecord* topWindow() {
  auto& windows = toolkit().windows;
  return windows.empty() ? nullptr : &windows.back();
}

// Cells outside the rectangle are skipped, because saveUnder never saved them and closing the
// window could not put them back.
void writeClipped(int row, int firstCol, std::string_view text, std::uint8_t attr, const Rect& within) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int col = firstCol + static_cast<int>(i);
    if (within.contains(row, col)) screenPut(row, col, Cell{static_cast<std::uint8_t>(text[i]), attr});
  }
}

// The order matters. The window's own cells are copied first, since restoring wipes them; the new
// surroundings are saved only once the old place is clean, or the window would be saved as its own
// background. The shadow comes last, over cells already saved.
void moveWindow(WindowRecord& w, int row, int col) {
  const int dr = row - w.box.row, dc = col - w.box.col;
  ScreenArea content = screenSave(w.box);
  restoreUnder(w);
  w.box.row = row;
  w.box.col = col;
  w.saved = saveUnder(w);
  content.area = w.box;
  screenRestore(content);
  drawShadow(w.box, w.shadow);
  auto& zones = toolkit().zones;
  for (auto z = zones.begin() + w.zonesAtOpen; z != zones.end(); ++z) {
    z->area.row += dr;
    z->area.col += dc;
  }
}

// A window of height 8 on 25 rows starts at row 18 at most (25 - 8 + 1). One larger than the
// screen starts at 1, as the outer max wins.
int keptOnScreen(int start, int size, int limit) { return std::max(1, std::min(start, limit - size + 1)); }

}  // namespace

void winInit() {
  // The string memory that DOS had to check for is no concern on this host.
  Toolkit& t = toolkit();
  t.windows.clear();
  // winOpen refuses to go beyond this number, so push_back never reallocates and pointers from
  // topWindow survive later opens.
  t.windows.reserve(kMaxWindows);
  t.windowsReady = true;
}

int winOpen(int row, int col, int height, int width, int attr, int style, int shadow) {
  Toolkit& t = toolkit();
  if (!t.windowsReady || winCount() >= kMaxWindows) return 0;
  WindowRecord w;
  w.box = Rect{row, col, height, width};
  w.attr = static_cast<std::uint8_t>(attr == 0 ? screenCell(row, col).attr : attr & 0xFF);
  w.shadow = shadow;
  w.saved = saveUnder(w);
  w.zonesAtOpen = zoneCount();
  winDrawBox(row, col, height, width, w.attr, style, shadow, 1);
  t.windows.push_back(std::move(w));
  return -1;
}

int winClose() {
  WindowRecord* w = topWindow();
  if (w == nullptr) return 0;
  restoreUnder(*w);
  zoneDrop(zoneCount() - w->zonesAtOpen);
  toolkit().windows.pop_back();
  return -1;
}

int winCount() { return static_cast<int>(toolkit().windows.size()); }

void winTitle(int position, std::string_view title, int attr) {
  const WindowRecord* w = topWindow();
  if (w == nullptr || position < 1 || position > 7) return;
  const Rect& b = w->box;
  const auto colour = static_cast<std::uint8_t>(attr == 0 ? w->attr : attr & 0xFF);
  const int n = static_cast<int>(title.size());
  const int centred = b.col + (b.width - n) / 2;
  if (position == 7) {
    for (int c = b.col + 1; c < b.col + b.width - 1; ++c) {
      Cell cell = screenCell(b.row + 1, c);
      cell.attr = colour;
      screenPut(b.row + 1, c, cell);
    }
    writeClipped(b.row + 1, centred, title, colour, b);
    return;
  }
  const int row = position <= 3 ? b.row : b.row + b.height - 1;
  const int placement = (position - 1) % 3;
  // For a 12-character title in a box 54 wide at column 5, the three placements start at columns
  // 9, 26 and 45.
  const int col = placement == 0 ? b.col + 4 : placement == 1 ? centred : b.col + b.width - n - 2;
  writeClipped(row, col, title, colour, b);
}

void winCloseBox() {
  WindowRecord* w = topWindow();
  if (w == nullptr) return;
  const Rect& b = w->box;
  const int boxCol = b.col + 2;
  screenPut(b.row, boxCol, Cell{kCloseBoxChar, screenCell(b.row, boxCol).attr});
  zoneAdd(b.row, boxCol, 1, 1, keys::esc);
  // Key code 0 marks a press that means no key; the caller then tries winDrag, which recognises
  // the zone by its number.
  w->titleZone = zoneAdd(b.row, boxCol + 1, 1, b.col + b.width - boxCol - 1, 0);
}

int winDrag(int& row, int& col) {
  WindowRecord* w = topWindow();
  const MouseState& m = toolkit().mouse;
  if (w == nullptr || w->titleZone == 0 || lastZone() != w->titleZone || !m.buttonDown) return 0;
  auto& pending = toolkit().keys.pending;
  const Rect start = w->box;
  // Each new place is worked out from the starting corner and the press, not from the last step,
  // so a window held at the edge follows the pointer correctly when it comes back.
  const int pressRow = m.pressRow, pressCol = m.pressCol;
  bool moved = false;
  for (bool held = true; held;) {
    if (pending.empty()) waitForInput();
    const TimedInput input = pending.front();
    // Leaves the loop before pop_front, so the key or new press is still queued for the next
    // reader.
    if (input.event.kind == InputEvent::Kind::key || input.event.mouse.action == MouseEvent::Action::press) break;
    pending.pop_front();
    mouseApply(input.event.mouse, input.tick);
    held = m.buttonDown;
    const int newRow = keptOnScreen(start.row + m.row - pressRow, start.height, ptScreenRows());
    const int newCol = keptOnScreen(start.col + m.col - pressCol, start.width, kScreenColumns);
    if (newRow != w->box.row || newCol != w->box.col) {
      moveWindow(*w, newRow, newCol);
      moved = true;
    }
  }
  if (!moved) return 0;
  row = w->box.row;
  col = w->box.col;
  return -1;
}

}  // namespace dos
