#pragma once
// What a screen on a descriptor may be sent, by the rules every program
// follows: the locale's encoding, TERM and NO_COLOR.

namespace dos {

struct ConsoleMode {
  bool utf8 = false;      // show code page 437 glyphs as UTF-8, else "?"
  bool terminal = false;  // clearing the screen is sent
  bool colour = false;    // colour changes are sent
};

// What fd is: a terminal or not, the locale's encoding, TERM and NO_COLOR.
// Clearing and colours need a terminal whose TERM is set and not "dumb";
// colours also need NO_COLOR unset or empty.
ConsoleMode detectConsoleMode(int fd);

}  // namespace dos
