#pragma once
// How a PC text attribute is shown with the colours a terminal has, and the
// shortest change from one such look to the next.
#include <cstdint>
#include <optional>
#include <string>

#include "terminal_caps.h"

namespace dos {

struct Pen {
  int foreground = -1;  // terminal colour number; -1 the terminal's default
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool alternate = false;  // the alternate character set
  bool operator==(const Pen&) const = default;
};

// With 16 colours the PC's 16 map one to one; with 8, a bright foreground is
// bold and a bright background the normal colour; without colour, bold for a
// bright foreground and reverse video for any background but black and blue.
Pen penFor(std::uint8_t attr, int colours);

// Appends to out what turns the terminal's pen from `from` (nothing when it
// is not known) into `to`.
void changePen(const TerminalCaps& caps, const std::optional<Pen>& from, const Pen& to, std::string& out);

}  // namespace dos
