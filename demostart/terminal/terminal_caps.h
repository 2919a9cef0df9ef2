#pragma once
// What a terminal type can do, read once from the terminfo database.
#include <optional>
#include <string>
#include <vector>

#include "input_decoder.h"

namespace dos {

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
  std::string alternateChars;  // pairs: VT100 line-drawing character, character to send
  std::string enableAlternate;  // makes the alternate set the line-drawing one (screen, tmux)
  std::string keypadOn;
  std::string keypadOff;
  std::vector<KeyString> keys;

  // Parameterised strings, filled in through terminfo.
  std::string cursorAddressFormat;
  std::string cursorRightFormat;
  std::string foregroundFormat;
  std::string backgroundFormat;

  std::string moveTo(int row, int col) const;  // 1-based
  std::string moveRight(int count) const;  // empty when the terminal cannot
  std::string foreground(int colour) const;
  std::string background(int colour) const;
};

// The capabilities of terminal type `type`; nothing, with the reason in
// problem, when the database lacks it or it cannot address the cursor.
std::optional<TerminalCaps> loadTerminalCaps(const std::string& type, std::string& problem);

}  // namespace dos
