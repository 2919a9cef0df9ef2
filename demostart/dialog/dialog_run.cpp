#include <utility>

#include "dialog.h"
#include "dialog_state.h"
#include "item_looks.h"
#include "keyboard.h"
#include "mouse_zones.h"
#include "pop_up_list.h"
#include "windows.h"

namespace dos {

namespace {

bool movesForward(KeyCode key) {
  return key == keys::tab || key == keys::enter || key == keys::down || key == keys::right;
}
bool movesBack(KeyCode key) { return key == keys::shiftTab || key == keys::up || key == keys::left; }

int wrapped(int n, int count) { return ((n - 1) % count + count) % count + 1; }

void focusOn(Dialog& d, int n) {
  unmarkCurrent(d);
  d.current = n;
  markCurrent(d);
}

// Moves the current item by direction, on past disabled items (forward when
// direction is 0 and the current item is disabled); false when no item is
// enabled.
bool moveFocus(Dialog& d, int direction) {
  const int count = static_cast<int>(d.items.size());
  if (count == 0) return false;
  int n = d.hasItem(d.current) ? wrapped(d.current + direction, count) : 1;
  const int step = direction < 0 ? -1 : 1;
  for (int tries = 1; tries < count && !d.item(n).enabled; ++tries) n = wrapped(n + step, count);
  if (!d.item(n).enabled) return false;
  if (n != d.current) {
    d.enterAtOnce = false;
    d.enteredByClick = false;
  }
  focusOn(d, n);
  return true;
}

// Another item reached from the one in focus: by Alt and its hot key, or
// by a click on one of its zones (which may be the item in focus itself).
int reachedItem(Dialog& d, KeyCode key) {
  if (const int n = hotKeyItem(d, key)) return n;
  if (key != 0) return 0;
  const int n = itemAtZone(d, lastZone());
  d.enteredByClick = n != 0;
  return n;
}

bool dragWindow(Dialog& d) {
  int row = d.row, col = d.col;
  if (!d.windowOpen || winDrag(row, col) == 0) return false;
  d.row = row;
  d.col = col;
  *d.rowVar = static_cast<std::int16_t>(row);
  *d.colVar = static_cast<std::int16_t>(col);
  return true;
}

enum class ButtonWait : std::uint8_t { go, restart, endStep };

// A current push button waits for a key: go on with the (possibly other)
// current item as if Enter had been pressed, start the step again after
// the title line was clicked, or end the step with the key.
ButtonWait waitOnButton(Dialog& d) {
  KeyCode key = keyWait();
  // Tab and Shift+Tab go on from button to button.
  while (key == keys::tab || key == keys::shiftTab) {
    moveFocus(d, key == keys::tab ? 1 : -1);
    if (!d.item(d.current).isButton()) return ButtonWait::go;
    key = keyWait();
  }
  if (key == keys::enter) return ButtonWait::go;
  if (key == 0 && d.titleZone != 0 && lastZone() == d.titleZone) return ButtonWait::restart;
  if (const int n = reachedItem(d, key)) {
    focusOn(d, n);
    return ButtonWait::go;
  }
  return ButtonWait::endStep;
}

KeyCode workIn(Dialog& d, DialogItem& item, bool enteredByClick) {
  if (item.kind == DialogItem::Kind::field) return textFieldStep(item.field);
  if (!item.popUp) return listBoxStep(item.list, enteredByClick);
  const KeyCode end = popUpListStep(item.list.row, item.list.col, item.list, dialogColors().menuAttr4);
  // The row in place shows the new selection.
  unmarkCurrent(d);
  drawItem(d, item);
  markCurrent(d);
  return end;
}

// The current item, ready to be worked in with keyLast Enter, after the
// redraw, the focus move, a button's wait and a title drag; false when the
// step already ended.
bool reachItem(Dialog& d) {
  for (;;) {
    dlgRedraw();
    if (!moveFocus(d, std::exchange(d.direction, 0))) {
      // Nothing can take the focus, but the user can still leave.
      d.current = 0;
      dialogEngine().endKey = keyWait();
      return false;
    }
    if (!std::exchange(d.enterAtOnce, false) && d.item(d.current).isButton()) {
      const ButtonWait wait = waitOnButton(d);
      if (wait == ButtonWait::endStep) {
        dialogEngine().endKey = keyLast();
        return false;
      }
      if (wait == ButtonWait::restart) {
        dragWindow(d);
        continue;
      }
    }
    keySetLast(keys::enter);
    if (!dragWindow(d)) return true;
  }
}

}  // namespace

int dlgRun() {
  Dialog* d = topDialog();
  if (d == nullptr) return 0;
  if (!reachItem(*d)) {
    d->enteredByClick = false;
    return d->current;
  }
  const int worked = d->current;
  DialogItem& item = d->item(worked);
  const bool enteredByClick = std::exchange(d->enteredByClick, false);
  if (item.isButton()) {
    dialogEngine().endKey = keys::enter;
    return worked;
  }
  placeControls(*d, item);
  const KeyCode end = workIn(*d, item, enteredByClick);
  dialogEngine().endKey = end;
  if (movesForward(end) || movesBack(end)) {
    keySetLast(keys::enter);
    d->direction = movesForward(end) ? 1 : -1;
  } else {
    keySetLast(end);
    if (const int n = reachedItem(*d, end)) {
      focusOn(*d, n);
      d->enterAtOnce = true;
    }
  }
  return worked;
}

}  // namespace dos
