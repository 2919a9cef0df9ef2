/*
 * Paints items in their normal look and lays the look of the current item over one row of cells.
 * drawItem paints from the item's state and the dialog's corner; markCurrent then saves the
 * label's cells as they are on the screen and recolours them, and unmarkCurrent puts them back.
 * The mark therefore has to go on after the item is drawn.
 */
#include "item_looks.h"

#include "cell_text.h"
#include "dialog_colors.h"
#include "mouse_zones.h"
#include "screen.h"

namespace dos {

namespace {

constexpr char kPopUpMarker = 0x19;  // arrow down
constexpr int kDarkGrey = 0x08;

bool raised() { return dialogColors().button3D != 0; }

// The label's cells from (row, col): text in attr, the hot-key cell in hotAttr.
void drawLabelText(int row, int col, const LabelText& label, int attr, int hotAttr) {
  putText(row, col, label.text, attr);
  if (label.hot >= 0) putText(row, col + label.hot, label.text.substr(static_cast<std::size_t>(label.hot), 1), hotAttr);
}

void drawLabel(const Dialog& d, const DialogItem& item) {
  const DialogColors& c = dialogColors();
  const int row = d.row + item.labelRow, col = d.col + item.labelCol;
  if (!item.enabled) {
    drawLabelText(row, col, item.label, c.disabledLabelAttr, c.disabledLabelAttr);
  } else {
    drawLabelText(row, col, item.label, foregroundOn(c.labelAttr, c.windowAttr),
                  foregroundOn(c.labelHotAttr, c.windowAttr));
  }
}

void drawFlatButton(int row, int col, const DialogItem& item) {
  const DialogColors& c = dialogColors();
  if (item.enabled) {
    drawLabelText(row, col, item.label, c.dlgButtonAttr, c.dlgButtonHotAttr);
  } else {
    drawLabelText(row, col, item.label, c.disabledButtonAttr, c.disabledButtonAttr);
  }
}

// Light edges top and left, dark edges bottom and right, on the background
// found at the corner.
void drawRaisedButton(int row, int col, const DialogItem& item) {
  // Has to be read before the frame covers the corner. A background of 0x70 gives light edges in
  // 0x7F, its own colour with the intensity bit flipped, and dark edges in 0x78.
  const int background = screenCell(row, col).attr & 0xF0;
  const int light = background | ((background >> 4) ^ 0x08), dark = background | kDarkGrey;
  const int w = buttonWidth(item.label);
  const auto line = [](int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), '\xC4'); };
  putText(row, col, "\xDA" + line(w - 2), light);
  putText(row, col + w - 1, "\xBF", dark);
  putText(row + 1, col, "\xB3", light);
  // Blanks the whole inside, the cells beside the label included; the label is drawn over it
  // further down.
  putText(row + 1, col + 1, fitted("", w - 2), background);
  putText(row + 1, col + w - 1, "\xB3", dark);
  putText(row + 2, col, "\xC0", light);
  putText(row + 2, col + 1, line(w - 2) + "\xD9", dark);
  if (item.enabled) {
    drawLabelText(row + 1, col + 2, item.label, background, light);
  } else {
    drawLabelText(row + 1, col + 2, item.label, background | kDarkGrey, background | kDarkGrey);
  }
}

void drawListControl(const DialogItem& item) {
  const ListBox& list = item.list;
  if (!item.popUp) {
    listDraw(list, dialogColors().menuAttr6);
    return;
  }
  // A pop-up list shows just its selected entry, with the arrow in the cell right after the list's
  // width.
  putText(list.row, list.col, fittedWithTilde(listEntry(list, list.selection), list.width), dialogColors().fieldAttr);
  putText(list.row, list.col + list.width, std::string_view(&kPopUpMarker, 1), dialogColors().listArrowAttr);
}

void enableZones(const DialogItem& item) {
  const int on = item.enabled ? 1 : 0;
  zoneEnable(item.labelZone, on);
  zoneEnable(item.controlZone, on);
  zoneEnable(item.field.markerZone, on);
}

// Where the current look of an item lies, relative to the dialog's corner.
struct MarkPlace {
  int row, col;
};

MarkPlace markPlace(const DialogItem& item) {
  // A raised button's label lies inside the frame, one row down and two columns in; without a
  // frame it starts at the corner.
  if (item.isButton() && raised()) return {item.labelRow + 1, item.labelCol + 2};
  return {item.labelRow, item.labelCol};
}

}  // namespace

int buttonHeight() { return raised() ? 3 : 1; }
// The 4 extra columns are two edges and a blank on either side: the 6 cells of "  Ok  " make a
// button 10 wide.
int buttonWidth(const LabelText& label) { return raised() ? label.width() + 4 : label.width(); }

void drawItem(const Dialog& d, DialogItem& item) {
  enableZones(item);
  if (item.isButton()) {
    const int row = d.row + item.labelRow, col = d.col + item.labelCol;
    if (raised()) {
      drawRaisedButton(row, col, item);
    } else {
      drawFlatButton(row, col, item);
    }
    return;
  }
  drawLabel(d, item);
  // The control's screen position is derived from the dialog's corner, so it has to be set before
  // drawing, or a moved dialog would get its control at the old place.
  placeControls(d, item);
  if (item.kind == DialogItem::Kind::field) {
    drawTextField(item.field);
  } else {
    drawListControl(item);
  }
}

void markCurrent(Dialog& d) {
  // Takes off an existing mark first. Otherwise the cells saved below could be ones already in the
  // current colours, and the normal look would be lost.
  unmarkCurrent(d);
  if (!d.hasItem(d.current)) return;
  const DialogItem& item = d.item(d.current);
  const MarkPlace at = markPlace(item);
  const int row = d.row + at.row, col = d.col + at.col;
  // Kept relative to the corner, so the cells go back to the right place once the corner has
  // changed along with the picture.
  d.mark = CurrentMark{at.row, at.col, screenSave(Rect{row, col, 1, item.label.width()}).cells};
  const int attr = item.isButton() ? dialogColors().currentButtonAttr : dialogColors().currentLabelAttr;
  // One attribute for the whole label: the hot key loses its own colour until the saved cells
  // return.
  putText(row, col, item.label.text, attr);
}

void unmarkCurrent(Dialog& d) {
  if (!d.mark) return;
  const CurrentMark& m = *d.mark;
  screenRestore(ScreenArea{Rect{d.row + m.row, d.col + m.col, 1, static_cast<int>(m.cells.size())}, m.cells});
  // Without a mark the function returns early, so a second call changes nothing.
  d.mark.reset();
}

}  // namespace dos
