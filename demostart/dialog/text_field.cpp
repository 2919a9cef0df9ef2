/*
 * Edits a text field and offers its history in a drop-down. textFieldStep loops over editing,
 * redrawing and moving a known text to the front of the history, and returns unless the history
 * was asked for. An entry chosen there becomes the text and is edited in turn.
 */
#include "text_field.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cell_text.h"
#include "dialog_colors.h"
#include "dialog_settings.h"
#include "input_field.h"
#include "list_box.h"
#include "mouse_zones.h"
#include "pop_up_list.h"

namespace dos {

namespace {

constexpr char kHistoryMarker = 0x19;  // arrow down

std::vector<std::string> historyEntries(const TextField& f) {
  std::vector<std::string> entries;
  // A length of 0 would never advance the loop below.
  if (f.length <= 0) return entries;
  const auto size = static_cast<std::size_t>(f.length);
  // With length 10, a history of 25 characters gives two entries; the last 5 are left out.
  for (std::size_t at = 0; at + size <= f.history->size(); at += size) entries.push_back(f.history->substr(at, size));
  return entries;
}

void moveToFront(TextField& f, std::vector<std::string>& entries) {
  const auto found = std::find(entries.begin(), entries.end(), fitted(*f.text, f.length));
  if (found == entries.end()) return;
  // A, B, C with C found becomes C, A, B. The caller's entries change too, so the drop-down shows
  // the new order.
  std::rotate(entries.begin(), found, found + 1);
  std::string joined;
  for (const std::string& e : entries) joined += e;
  f.history->replace(0, joined.size(), joined);
}

bool wantsHistory(KeyCode end, const TextField& f) {
  return end == keys::down || (end == 0 && f.markerZone != 0 && lastZone() == f.markerZone);
}

// The chosen entry, or nothing.
std::optional<std::string> chooseFromHistory(const TextField& f, const std::vector<std::string>& entries) {
  ListBox list;
  list.width = f.shown;
  list.rows = std::clamp(static_cast<int>(entries.size()), 1, std::max<int>(dialogSettings().listRows, 1));
  list.entries = &entries;
  if (popUpListStep(f.row, f.col, list, dialogColors().windowAttr) != keys::enter) return std::nullopt;
  // The caller has checked that entries is not empty, so the clamped selection is a valid index.
  return entries[static_cast<std::size_t>(list.selection - 1)];
}

}  // namespace

void drawTextField(const TextField& f) {
  // The end of a longer text: of a path, its folder and its pattern.
  const std::string_view text = *f.text;
  const std::size_t shown = static_cast<std::size_t>(std::max(f.shown, 0));
  // A text of 20 characters in 14 cells is shown from its seventh character on.
  putText(f.row, f.col, fitted(text.substr(text.size() > shown ? text.size() - shown : 0), f.shown),
          dialogColors().fieldAttr);
  putText(f.row, f.col + f.shown, std::string_view(&kHistoryMarker, 1), dialogColors().listArrowAttr);
}

KeyCode textFieldStep(TextField& f) {
  for (;;) {
    const KeyCode end = editField(f.row, f.col, f.length, *f.text, dialogSettings().cursorWhileEditing);
    drawTextField(f);
    std::vector<std::string> entries = historyEntries(f);
    moveToFront(f, entries);
    // Without history entries, Down ends the step like other keys.
    if (entries.empty() || !wantsHistory(end, f)) return end;
    if (auto chosen = chooseFromHistory(f, entries)) {
      *f.text = trimmedBlanks(*chosen);
      drawTextField(f);
    }
  }
}

}  // namespace dos
