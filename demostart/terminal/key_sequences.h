#pragma once
// Key codes of the escape sequences that terminals send for the cursor,
// editing, keypad and function keys: xterm's CSI and SS3 forms with their
// modifier parameter, and the variants of the Linux console and rxvt.
#include <optional>

#include "key_codes.h"

namespace dos {

// F1 to F12 alone.
KeyCode functionKey(int number);

// ESC [ number ; modifier final (both 1 when absent). Nothing for a sequence
// that names no key of the PC keyboard.
std::optional<KeyCode> csiKey(int number, int modifier, char final);

// ESC O final: cursor keys and keypad in application mode, F1 to F4.
std::optional<KeyCode> ss3Key(char final);

// ESC [ [ final: the Linux console's F1 to F5.
std::optional<KeyCode> linuxConsoleKey(char final);

}  // namespace dos
