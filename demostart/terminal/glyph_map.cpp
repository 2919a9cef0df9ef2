#include "glyph_map.h"

#include "cp437.h"

namespace dos {
namespace {

// A code page 437 graphic, the VT100 alternate-set character that looks
// like it (0: none) and the ASCII stand-in for terminals without that one.
struct Drawing {
  unsigned char byte;
  char vt100;
  char ascii;
};

constexpr Drawing kDrawings[] = {
    // Single and double lines share the VT100's single ones.
    {0xB3, 'x', '|'},
    {0xBA, 'x', '|'},
    {0xC4, 'q', '-'},
    {0xCD, 'q', '='},
    {0xDA, 'l', '+'},
    {0xD5, 'l', '+'},
    {0xD6, 'l', '+'},
    {0xC9, 'l', '+'},
    {0xBF, 'k', '+'},
    {0xB8, 'k', '+'},
    {0xB7, 'k', '+'},
    {0xBB, 'k', '+'},
    {0xC0, 'm', '+'},
    {0xD4, 'm', '+'},
    {0xD3, 'm', '+'},
    {0xC8, 'm', '+'},
    {0xD9, 'j', '+'},
    {0xBE, 'j', '+'},
    {0xBD, 'j', '+'},
    {0xBC, 'j', '+'},
    {0xC3, 't', '+'},
    {0xC6, 't', '+'},
    {0xC7, 't', '+'},
    {0xCC, 't', '+'},
    {0xB4, 'u', '+'},
    {0xB5, 'u', '+'},
    {0xB6, 'u', '+'},
    {0xB9, 'u', '+'},
    {0xC2, 'w', '+'},
    {0xD1, 'w', '+'},
    {0xD2, 'w', '+'},
    {0xCB, 'w', '+'},
    {0xC1, 'v', '+'},
    {0xCF, 'v', '+'},
    {0xD0, 'v', '+'},
    {0xCA, 'v', '+'},
    {0xC5, 'n', '+'},
    {0xD8, 'n', '+'},
    {0xD7, 'n', '+'},
    {0xCE, 'n', '+'},
    // Shades and blocks; the half blocks become whole ones.
    {0xB0, 'a', '#'},
    {0xB1, 'a', '#'},
    {0xB2, 'a', '#'},
    {0xDB, '0', '#'},
    {0xDC, '0', '#'},
    {0xDD, '0', '#'},
    {0xDE, '0', '#'},
    {0xDF, '0', '#'},
    // Arrows and scroll-bar marks.
    {0x18, '-', '^'},
    {0x1E, '-', '^'},
    {0x19, '.', 'v'},
    {0x1F, '.', 'v'},
    {0x1A, '+', '>'},
    {0x10, '+', '>'},
    {0x1B, ',', '<'},
    {0x11, ',', '<'},
    {0x12, 0, '#'},
    {0x1D, 0, '#'},
    // Bullets and symbols the VT100 set has.
    {0x07, '~', 'o'},
    {0xF9, '~', '.'},
    {0xFA, '~', '.'},
    {0xFE, '~', 'o'},
    {0x04, '`', '+'},
    {0xF8, 'f', 'o'},
    {0xF1, 'g', '+'},
    {0xF3, 'y', '<'},
    {0xF2, 'z', '>'},
    {0xE3, '{', '?'},
    {0x9C, '}', '?'},
};

}  // namespace

GlyphMap::GlyphMap(bool utf8, std::string_view alternateChars) : utf8_(utf8) {
  if (utf8_) return;
  std::array<char, 128> sent{};
  for (std::size_t i = 0; i + 1 < alternateChars.size(); i += 2) {
    const auto vt100 = static_cast<unsigned char>(alternateChars[i]);
    if (vt100 < sent.size()) sent[vt100] = alternateChars[i + 1];
  }
  for (int byte = 0; byte < 256; ++byte) {
    // No byte of the screen may reach the terminal as a control character.
    single_[static_cast<std::size_t>(byte)] = byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
  }
  single_[0] = ' ';
  for (const Drawing& drawing : kDrawings) {
    const char alternate = drawing.vt100 == 0 ? '\0' : sent[static_cast<unsigned char>(drawing.vt100)];
    alternate_[drawing.byte] = alternate != '\0';
    single_[drawing.byte] = alternate != '\0' ? alternate : drawing.ascii;
  }
}

Glyph GlyphMap::operator[](unsigned char byte) const {
  if (utf8_) return {byte == 0 ? std::string_view(" ") : cp437ToUtf8(byte), false};
  return {std::string_view(&single_[byte], 1), alternate_[byte]};
}

}  // namespace dos
