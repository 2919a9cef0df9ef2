#pragma once
// What the terminal is sent for each code page 437 byte: its Unicode glyph
// on UTF-8, else ASCII with line drawing from the alternate character set.
#include <array>
#include <string_view>

namespace dos {

struct Glyph {
  std::string_view bytes;  // one column wide
  bool alternate = false;  // sent while the alternate character set is on
};

class GlyphMap {
 public:
  // alternateChars: terminfo's acsc pairs; empty when the terminal has no
  // alternate character set.
  GlyphMap(bool utf8, std::string_view alternateChars);
  Glyph operator[](unsigned char byte) const;

 private:
  bool utf8_;
  std::array<char, 256> single_{};
  std::array<bool, 256> alternate_{};
};

}  // namespace dos
