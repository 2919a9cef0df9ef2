/*
 * Splits caret markup into the cells to show and the position of one hot-key cell.
 */
#include "label_markup.h"

namespace dos {

KeyCode LabelText::hotKey() const {
  return hot < 0 ? 0 : altKey(static_cast<unsigned char>(text[static_cast<std::size_t>(hot)]));
}

LabelText parseLabel(std::string_view markup) {
  LabelText label;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '^') {
      label.text += markup[i];
    } else if (label.hot < 0 && i + 1 < markup.size()) {
      // Points at the next character kept: "a^^b" gives 1, the 'b'.
      label.hot = label.width();
    }
  }
  // "^^" at the end marks no character.
  if (label.hot >= label.width()) label.hot = -1;
  return label;
}

}  // namespace dos
