#include "mouse_zones.h"

#include <algorithm>

#include "screen.h"
#include "toolkit_state.h"

namespace dos {

namespace {

// Entries a turn of the wheel moves a list by, as most systems do.
constexpr int kWheelEntries = 3;

MouseState& mouse() { return toolkit().mouse; }
std::vector<MouseZone>& zones() { return toolkit().zones; }

std::optional<KeyCode> click(int zone, std::uint32_t tick) {
  MouseState& m = mouse();
  const KeyCode key = zones()[static_cast<std::size_t>(zone - 1)].key;
  m.doubleClick = m.clickZone == zone && m.clickKey == key &&
                  tick - m.clickTick <= static_cast<std::uint32_t>(std::max<int>(toolkitConfig().doubleClickTicks, 0));
  // A third press starts a new pair.
  m.clickZone = m.doubleClick ? 0 : zone;
  m.clickKey = key;
  m.clickTick = tick;
  m.lastZone = zone;
  return key;
}

// A turn of the wheel over a zone that takes it, as a click there that is no press.
std::optional<KeyCode> wheel(int steps) {
  MouseState& m = mouse();
  const int zone = zoneAt(m.row, m.col);
  if (zone == 0 || !zones()[static_cast<std::size_t>(zone - 1)].takesWheel) return std::nullopt;
  m.lastZone = zone;
  m.doubleClick = false;
  m.wheelSteps = steps;
  return zones()[static_cast<std::size_t>(zone - 1)].key;
}

}  // namespace

int zoneAdd(int row, int col, int height, int width, KeyCode key) {
  if (zoneCount() >= kMaxZones) return 0;
  zones().push_back(MouseZone{{row, col, height, width}, key, true});
  return zoneCount();
}

void zoneDrop(int count) {
  auto& z = zones();
  // Clamped on both sides: a negative count removes nothing, and a count of 5 with 3 zones removes
  // 3.
  z.resize(z.size() - std::min(z.size(), static_cast<std::size_t>(std::max(count, 0))));
}

void zoneEnable(int zone, int on) {
  if (zone >= 1 && zone <= zoneCount()) zones()[static_cast<std::size_t>(zone - 1)].enabled = on != 0;
}

void zoneTakeWheel(int zone) {
  if (zone >= 1 && zone <= zoneCount()) zones()[static_cast<std::size_t>(zone - 1)].takesWheel = true;
}

int zoneCount() { return static_cast<int>(zones().size()); }

int zoneAt(int row, int col) {
  // From the newest down, so a zone laid over another takes the click.
  for (int n = zoneCount(); n >= 1; --n) {
    const MouseZone& z = zones()[static_cast<std::size_t>(n - 1)];
    if (z.enabled && z.area.contains(row, col)) return n;
  }
  return 0;
}

std::optional<KeyCode> mouseApply(const MouseEvent& event, std::uint32_t tick) {
  MouseState& m = mouse();
  m.row = std::clamp(event.row, 1, ptScreenRows());
  m.col = std::clamp(event.col, 1, kScreenColumns);
  m.wheelSteps = 0;
  switch (event.action) {
    case MouseEvent::Action::press: {
      m.buttonDown = true;
      m.pressRow = m.row;
      m.pressCol = m.col;
      const int zone = zoneAt(m.row, m.col);
      if (zone != 0) return click(zone, tick);
      return std::nullopt;
    }
    case MouseEvent::Action::release: m.buttonDown = false; return std::nullopt;
    case MouseEvent::Action::drag: return std::nullopt;
    case MouseEvent::Action::wheelUp: return wheel(-kWheelEntries);
    case MouseEvent::Action::wheelDown: return wheel(kWheelEntries);
  }
  return std::nullopt;
}

void mouseShow() { mouse().visible = true; }
void mouseHide() { mouse().visible = false; }
bool mouseVisible() { return mouse().visible; }
int mouseRow() { return mouse().row; }
int mouseCol() { return mouse().col; }
int lastZone() { return mouse().lastZone; }
bool doubleClicked() { return mouse().doubleClick; }
int wheelSteps() { return mouse().wheelSteps; }

}  // namespace dos
