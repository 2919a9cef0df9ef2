#pragma once
// Mouse zones: screen rectangles whose clicks arrive through keyWait as key
// codes, numbered from 1 in the order they are added, removed from the top.
// And the mouse state: position, button, pointer shown or hidden.
#include "key_codes.h"

namespace dos {

inline constexpr int kMaxZones = 100;

// The new zone's number; 0 when kMaxZones zones exist. A click on it
// delivers key (0: a plain click).
int zoneAdd(int row, int col, int height, int width, KeyCode key);
// Removes the count most recent zones (all when there are fewer).
void zoneDrop(int count);
// on 0 switches the zone off: clicks go through it as if it were not there.
void zoneEnable(int zone, int on);
// The zone's key is delivered for a turn of the wheel over it too; other
// zones let the wheel go by.
void zoneTakeWheel(int zone);
int zoneCount();
// The most recent enabled zone holding (row, col); 0 for none.
int zoneAt(int row, int col);

// Bookkeeping only: no pointer cell is drawn, as a terminal shows its own
// pointer. It starts hidden.
void mouseShow();
void mouseHide();
bool mouseVisible();

// The last mouse position, 1-based.
int mouseRow();
int mouseCol();

// The zone that the last delivered input hit; 0 when it was a key.
int lastZone();
// The last delivered click was a second press on the same zone within
// toolkitConfig().doubleClickTicks ticks of the first.
bool doubleClicked();
// The entries the last delivered input moves a list by: -3 or 3 for a turn
// of the wheel (up or down), as three presses of Up or Down would; else 0.
int wheelSteps();

}  // namespace dos
