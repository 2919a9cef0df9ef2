#pragma once
// Code page 437: the byte set every program's texts and file names live in.
#include <string>
#include <string_view>

namespace dos {

// UTF-8 form of a code page 437 byte, with the PC's graphic glyphs for
// 0x01-0x1F and 0x7F (so 0x10 is "►", 0x1A is "→").
std::string_view cp437ToUtf8(unsigned char byte);

// Code page 437 byte for a Unicode code point, or -1 when it has none.
int cp437FromUnicode(char32_t codePoint);

// The upper-case rule of DOS names: ASCII letters and the seven accented
// letter pairs that code page 437 has both cases of.
unsigned char cp437Upper(unsigned char byte);

// cp437Upper applied to every byte.
std::string dosUpperCase(std::string_view text);

}  // namespace dos
