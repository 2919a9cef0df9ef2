#pragma once
// Catalogue records as the tests write them into katalog.lst.
#include <array>
#include <string>

namespace catalogue_fixture {

// text cut or filled with blanks to width.
inline std::string padded(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

struct Game {
  std::string title;
  std::string author;
  std::string boxDisk;
  std::array<std::string, 7> descriptions;
};

// The 425 bytes of one record.
inline std::string recordBytes(const Game& game) {
  std::string bytes = padded(game.title, 25) + padded(game.author, 25) + padded(game.boxDisk, 25);
  for (const std::string& line : game.descriptions) bytes += padded(line, 50);
  return bytes;
}

}  // namespace catalogue_fixture
