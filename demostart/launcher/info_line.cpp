/*
 * Builds the information line by writing each field over a row of blanks at its fixed column, so a
 * later field wins where two overlap.
 */
#include "info_line.h"

#include "cell_text.h"

namespace dos {
namespace {

constexpr std::size_t kMaskPlaces = 10;
constexpr int kNameColumns = 13;  // columns 2 to 14

// Writes text into line from the 1-based column, cut at the line's end.
void putAt(std::string& line, std::size_t column, std::string_view text) {
  const std::size_t at = column - 1;
  // A start beyond the end would make replace throw; such text is dropped whole.
  if (at >= line.size()) return;
  line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

}  // namespace

std::string sizeMaskText(std::uint32_t size) {
  std::string digits = std::to_string(size);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits from there on number a multiple of three:
    // 1234567 gets one at i = 1 and i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (grouped.size() > kMaskPlaces) return "%" + grouped + " byt";
  return std::string(kMaskPlaces - grouped.size(), ' ') + grouped + " byt";
}

std::string infoLine(const InfoFields& fields) {
  std::string line(kInfoLineWidth, ' ');
  putAt(line, 2, fittedWithTilde(fields.name, kNameColumns));
  // The largest size takes 18 characters, columns 15 to 32, so the date must be written after it
  // to stay whole.
  putAt(line, 15, sizeMaskText(fields.size));
  putAt(line, 31, fields.date);
  putAt(line, 41, std::string(fields.time) + "h");
  putAt(line, 48, fields.attributes);
  return line;
}

}  // namespace dos
