#pragma once
// The open dialogs and their items; only the dialog engine's own files and
// its tests include this.
#include <cstdint>
#include <optional>
#include <vector>

#include "dialog_colors.h"
#include "dialog_settings.h"
#include "key_codes.h"
#include "label_markup.h"
#include "list_box.h"
#include "screen.h"
#include "text_field.h"

namespace dos {

struct DialogItem {
  enum class Kind : std::uint8_t { field, list, button };
  Kind kind = Kind::button;
  // Relative to the dialog's corner: the label, or a push button's corner.
  int labelRow = 0;
  int labelCol = 0;
  LabelText label;
  bool enabled = true;
  int labelZone = 0;  // the label, or the whole push button
  // Relative to the dialog's corner: a field's or list's first cell.
  int controlRow = 0;
  int controlCol = 0;
  int controlZone = 0;
  TextField field;  // screen positions set before each use
  ListBox list;
  bool popUp = false;

  bool isButton() const { return kind == Kind::button; }
};

// The cells that the current item's look covers, as they were before.
struct CurrentMark {
  int row = 0;  // relative to the dialog's corner
  int col = 0;
  std::vector<Cell> cells;
};

struct Dialog {
  int row = 1;  // top-left corner on the screen
  int col = 1;
  int height = 0;
  int width = 0;
  std::int16_t* rowVar = nullptr;  // the caller's position, written back on moves
  std::int16_t* colVar = nullptr;
  bool windowOpen = false;
  int titleZone = 0;  // the drag zone of the window's title line
  ScreenArea under;   // what a dialog without a window of its own covers
  int zonesAtCreate = 0;
  bool showedPointer = false;
  std::vector<DialogItem> items;  // item n is items[n - 1]
  int current = 0;
  int direction = 0;            // the focus move that the next step starts with
  bool enterAtOnce = false;     // the next step works in the current item without waiting
  bool enteredByClick = false;  // ... and it was reached by a click
  std::optional<CurrentMark> mark;

  DialogItem& item(int n) { return items[static_cast<std::size_t>(n - 1)]; }
  const DialogItem& item(int n) const { return items[static_cast<std::size_t>(n - 1)]; }
  bool hasItem(int n) const { return n >= 1 && n <= static_cast<int>(items.size()); }
};

// The dialog engine's program-wide state, kept with the toolkit's
// (dialogEngineSlot), so that a toolkit start makes it new.
struct DialogEngine {
  std::vector<Dialog> dialogs;  // the one created last is open
  DialogColors colors;
  DialogSettings settings;
  KeyCode endKey = 0;
  ColorSchemes schemes;
};

DialogEngine& dialogEngine();

// The dialog that the dlg operations work on, the one created last; null
// when none is open.
Dialog* topDialog();

// Number of open dialogs.
int openDialogs();

// A field's and a list's screen positions from the dialog's corner.
void placeControls(const Dialog& d, DialogItem& item);

// The enabled item whose hot key key is, or that owns zone; 0 for none.
int hotKeyItem(const Dialog& d, KeyCode key);
int itemAtZone(const Dialog& d, int zone);

}  // namespace dos
