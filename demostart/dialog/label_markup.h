#pragma once
// Labels with "^" markup: the character after the "^" is the hot key, and
// the "^" takes no cell.
#include <string>
#include <string_view>

#include "key_codes.h"

namespace dos {

struct LabelText {
  std::string text;  // the cells, without markup
  int hot = -1;      // the hot-key cell, -1 for none

  int width() const { return static_cast<int>(text.size()); }
  // Alt with the hot-key character; 0 when there is none or Alt cannot type it.
  KeyCode hotKey() const;
};

LabelText parseLabel(std::string_view markup);

}  // namespace dos
