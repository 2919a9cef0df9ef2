#pragma once
// What a terminal type can do, read once from the terminfo database.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input_decoder.h"

namespace dos {

// terminfo's string that sets a colour; each colour's text is kept from the
// first time it is asked for.
class ColourString {
 public:
  ColourString() = default;
  explicit ColourString(std::string format) : format_(std::move(format)) {}
  bool empty() const { return format_.empty(); }
  // For a terminal colour number below 16; empty when the terminal lacks
  // the string.
  const std::string& operator[](int colour) const;

 private:
  std::string format_;
  mutable std::array<std::optional<std::string>, 16> filled_;
};

struct TerminalCaps {
  int colours = 0;                 // 0 for a terminal without colour
  bool scrollsAtLastCell = false;  // writing the bottom-right cell scrolls the screen
  int terminfoRows = 0;            // the size terminfo gives, for a terminal that reports none
  int terminfoCols = 0;

  // Ready-made strings, without padding; empty when the terminal lacks one.
  std::string clear;  // clears the screen and homes the cursor
  std::string resetAttributes;
  std::string bold;
  std::string reverse;
  std::string showCursor;
  std::string hideCursor;
  std::string alternateOn;
  std::string alternateOff;
  std::string alternateChars;   // pairs: VT100 line-drawing character, character to send
  std::string enableAlternate;  // makes the alternate set the line-drawing one (screen, tmux)
  std::string keypadOn;
  std::string keypadOff;
  std::vector<KeyString> keys;

  // Parameterised strings, filled in through terminfo.
  std::string cursorAddressFormat;
  std::string cursorRightFormat;
  ColourString foreground;
  ColourString background;

  std::string moveTo(int row, int col) const;  // 1-based
  std::string moveRight(int count) const;      // empty when the terminal cannot
};

// The capabilities of terminal type `type`; nothing, with the reason in
// problem, when the database lacks it or it cannot address the cursor.
std::optional<TerminalCaps> loadTerminalCaps(const std::string& type, std::string& problem);

}  // namespace dos
