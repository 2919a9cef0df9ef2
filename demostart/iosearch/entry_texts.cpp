/*
 * Unpacks the bit fields of a DOS date, time and attribute byte into texts of fixed width.
 */
#include "entry_texts.h"

#include "dos_entry.h"

namespace dos {
namespace {

void appendTwoDigits(std::string& text, unsigned value) {
  // The remainder drops any hundreds, so the text stays two digits wide.
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string ioDateText(std::uint16_t packedDate) {
  std::string text;
  appendTwoDigits(text, packedDate & 0x1Fu);
  text += '.';
  appendTwoDigits(text, (packedDate >> 5) & 0x0Fu);
  text += '.';
  // The top seven bits count years from 1980: 15 gives 1995, shown as "95".
  appendTwoDigits(text, (1980u + (packedDate >> 9)) % 100);
  return text;
}

std::string ioTimeText(std::uint16_t packedTime) {
  std::string text;
  appendTwoDigits(text, packedTime >> 11);
  text += ':';
  // Masks off the hour bits above the minutes.
  appendTwoDigits(text, (packedTime >> 5) & 0x3Fu);
  return text;
}

std::string ioAttrText(std::uint8_t attributes) {
  std::string text = "....";
  if (attributes & attr::hidden) text[0] = 'H';
  if (attributes & attr::system) text[1] = 'S';
  if (attributes & attr::readOnly) text[2] = 'R';
  if (attributes & attr::archive) text[3] = 'A';
  return text;
}

}  // namespace dos
