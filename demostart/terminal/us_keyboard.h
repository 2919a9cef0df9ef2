#pragma once
// The key code a single typed byte gives on a US-layout PC keyboard.
#include "key_codes.h"

namespace dos {

// Printable ASCII and the control bytes a terminal sends for Ctrl+letter,
// Enter, Tab, Backspace and Esc. Bytes from 0x80 up give 0.
KeyCode usKeyForByte(unsigned char byte);

}  // namespace dos
