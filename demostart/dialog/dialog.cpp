#include "dialog.h"

#include <algorithm>

#include "cell_text.h"
#include "dialog_state.h"
#include "item_looks.h"
#include "mouse_zones.h"
#include "screen.h"
#include "toolkit_config.h"
#include "windows.h"

namespace dos {

namespace {

// Counts the raw text, so the "^" of a hot key uses one of the 29.
constexpr std::size_t kMaxLabel = 29;
constexpr int kFirstBottomTitle = 4;

std::vector<Dialog>& dialogs() { return dialogEngine().dialogs; }

Dialog* open() { return dialogs().empty() ? nullptr : &dialogs().back(); }

void paintTopLine(const Dialog& d, int attr) {
  for (int c = d.col; c < d.col + d.width; ++c) {
    Cell cell = screenCell(d.row, c);
    cell.attr = static_cast<std::uint8_t>(attr & 0xFF);
    screenPut(d.row, c, cell);
  }
}

void openWindow(Dialog& d, std::string_view title) {
  const DialogColors& c = dialogColors();
  const DialogSettings& s = dialogSettings();
  d.windowOpen = winOpen(d.row, d.col, d.height, d.width, c.windowAttr, c.dialogFrameStyle, s.dialogShadow) != 0;
  if (!d.windowOpen) return;
  if (c.dialogFrameStyle == 0 && s.titlePosition < kFirstBottomTitle) paintTopLine(d, c.titleAttr);
  winTitle(s.titlePosition, title, c.titleAttr);
  const int zonesBefore = zoneCount();
  winCloseBox();
  // The close box's zone comes first, then the title line's.
  if (zoneCount() == zonesBefore + 2) d.titleZone = zoneCount();
}

void setEditValues() {
  ToolkitConfig& t = toolkitConfig();
  t.editWidth = dialogSettings().fieldWidth;
  t.editFieldAttr = dialogColors().editAttr;
  t.editSelectAttr = 0x0F;
  t.editPreselect = 1;
  t.scrollTrackAttr = dialogColors().listTrackAttr;
  t.scrollArrowAttr = dialogColors().listArrowAttr;
}

void resetEditValues() {
  ToolkitConfig& t = toolkitConfig();
  t.editWidth = 80;
  t.editFieldAttr = 0;
  t.editSelectAttr = 0x0F;
}

// Takes dialog-relative positions: (3, 3) in a dialog at (5, 5) becomes screen (8, 8). An empty
// area gets no zone, and its 0 matches nothing in itemAtZone.
int zoneOn(const Dialog& d, int row, int col, int height, int width) {
  if (height <= 0 || width <= 0) return 0;
  return zoneAdd(d.row + row, d.col + col, height, width, 0);
}

// Adds a labelled item; 0 when the label is too long or no dialog is open.
int addItem(DialogItem item, std::string_view label) {
  Dialog* d = open();
  if (d == nullptr || label.size() > kMaxLabel) return 0;
  item.label = parseLabel(label);
  d->items.push_back(std::move(item));
  DialogItem& added = d->items.back();
  if (added.isButton()) {
    added.labelZone = zoneOn(*d, added.labelRow, added.labelCol, buttonHeight(), buttonWidth(added.label));
  } else {
    added.labelZone = zoneOn(*d, added.labelRow, added.labelCol, 1, added.label.width());
  }
  const int number = static_cast<int>(d->items.size());
  drawItem(*d, added);
  return number;
}

}  // namespace

Dialog* topDialog() { return open(); }

int openDialogs() { return static_cast<int>(dialogs().size()); }

// Recomputes the screen position from the dialog's corner, for field and list alike whatever the
// kind, so it has to run again after the corner moves.
void placeControls(const Dialog& d, DialogItem& item) {
  const int row = d.row + item.controlRow, col = d.col + item.controlCol;
  item.field.row = item.list.row = row;
  item.field.col = item.list.col = col;
}

// The lowest-numbered enabled item wins when two share a hot key.
int hotKeyItem(const Dialog& d, KeyCode key) {
  if (key == 0) return 0;
  for (int n = 1; n <= static_cast<int>(d.items.size()); ++n) {
    if (d.item(n).enabled && d.item(n).label.hotKey() == key) return n;
  }
  return 0;
}

int itemAtZone(const Dialog& d, int zone) {
  // Parts without a zone hold the 0 from zoneOn; without this test, zone 0 would match such an
  // item.
  if (zone == 0) return 0;
  for (int n = 1; n <= static_cast<int>(d.items.size()); ++n) {
    const DialogItem& item = d.item(n);
    if (item.enabled && (zone == item.labelZone || zone == item.controlZone || zone == item.field.markerZone)) return n;
  }
  return 0;
}

void dlgCreate(std::int16_t& row, std::int16_t& col, int height, int width, std::string_view title, int ownWindow) {
  if (row == 0) row = static_cast<std::int16_t>((ptScreenRows() - height) / 2);
  if (col == 0) col = static_cast<std::int16_t>((kScreenColumns - width) / 2 + 1);
  Dialog d;
  d.row = row;
  d.col = col;
  d.height = height;
  d.width = width;
  d.rowVar = &row;
  d.colVar = &col;
  d.zonesAtCreate = zoneCount();
  if (ownWindow != 0) openWindow(d, title);
  if (!d.windowOpen) d.under = screenSave(Rect{d.row, d.col, height, width});
  setEditValues();
  d.showedPointer = !mouseVisible();
  mouseShow();
  dialogs().push_back(std::move(d));
}

int dlgAddField(int labelRow, int labelCol, std::string_view label, int fieldRow, int fieldCol, int length,
                std::string& text, std::string& history) {
  Dialog* d = open();
  if (d == nullptr || label.size() > kMaxLabel) return 0;
  DialogItem item;
  item.kind = DialogItem::Kind::field;
  item.labelRow = labelRow;
  item.labelCol = labelCol;
  item.controlRow = fieldRow;
  item.controlCol = fieldCol;
  item.field.length = std::max(length, 0);
  item.field.shown = std::min<int>(item.field.length, std::max<int>(dialogSettings().fieldWidth, 0));
  item.field.text = &text;
  item.field.history = &history;
  item.controlZone = zoneOn(*d, fieldRow, fieldCol, 1, item.field.shown);
  item.field.markerZone = zoneOn(*d, fieldRow, fieldCol + item.field.shown, 1, 1);
  return addItem(std::move(item), label);
}

int dlgAddList(int labelRow, int labelCol, std::string_view label, int listRow, int listCol, int width,
               std::vector<std::string>& entries, std::size_t first, int& index, int popUp) {
  Dialog* d = open();
  if (d == nullptr || label.size() > kMaxLabel) return 0;
  DialogItem item;
  item.kind = DialogItem::Kind::list;
  item.labelRow = labelRow;
  item.labelCol = labelCol;
  item.controlRow = listRow;
  item.controlCol = listCol;
  item.popUp = popUp != 0;
  ListBox& list = item.list;
  list.width = std::max(width, 0);
  list.rows = std::max<int>(dialogSettings().listRows, 0);
  list.entries = &entries;
  list.first = first;
  list.index = &index;
  list.selection = index;
  // A pop-up list shows one row and its marker in place.
  item.controlZone = item.popUp ? zoneOn(*d, listRow, listCol, 1, list.width + 1)
                                : zoneOn(*d, listRow, listCol, list.rows, list.width);
  list.zone = item.controlZone;
  if (!item.popUp) zoneTakeWheel(list.zone);
  listClamp(list);
  index = list.selection;
  return addItem(std::move(item), label);
}

int dlgAddButton(int row, int col, std::string_view label) {
  DialogItem item;
  item.kind = DialogItem::Kind::button;
  item.labelRow = row;
  item.labelCol = col;
  return addItem(std::move(item), label);
}

void dlgEnable(int item, int state) {
  Dialog* d = open();
  if (d != nullptr && d->hasItem(item)) d->item(item).enabled = state != 0;
}

void dlgFocus(int item) {
  Dialog* d = open();
  if (d == nullptr || !d->hasItem(item)) return;
  d->current = item;
  // A move or an immediate press still pending from the last step would leave or activate the
  // item, so both are cleared.
  d->direction = 0;
  d->enterAtOnce = false;
  d->enteredByClick = false;
}

void dlgRedraw() {
  Dialog* d = open();
  if (d == nullptr) return;
  unmarkCurrent(*d);
  for (DialogItem& item : d->items) {
    if (item.kind == DialogItem::Kind::list) {
      ListBox& list = item.list;
      // The caller may have changed index or entries since the last drawing: 25 in a list of 20
      // becomes 20, and the caller's variable is corrected too.
      list.selection = *list.index;
      listClamp(list);
      *list.index = list.selection;
    }
    drawItem(*d, item);
  }
}

void dlgClose() {
  Dialog* d = open();
  if (d == nullptr) return;
  if (d->windowOpen) {
    winClose();
  } else {
    zoneDrop(zoneCount() - d->zonesAtCreate);
    screenRestore(d->under);
  }
  resetEditValues();
  if (d->showedPointer) mouseHide();
  dialogs().pop_back();
}

}  // namespace dos
