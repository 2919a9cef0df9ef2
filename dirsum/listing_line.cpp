/*
 * Cuts fields out of a listing line by byte position, as views into the caller's text that stay
 * valid only as long as that text does.
 */
#include "listing_line.h"

#include <algorithm>

namespace dos {
namespace {

constexpr std::size_t kSizeFieldEnd = 21;
constexpr std::size_t kSizeFieldWidth = 7;
constexpr std::size_t kNameFieldWidth = 12;

// Only the blank 0x20 is trimmed, never tabs.
std::string_view trimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return {text.data() + first, end - first};
}

}  // namespace

std::string_view sizeField(std::string_view line) {
  const std::string_view head = line.substr(0, kSizeFieldEnd);
  // A short line gives its last bytes: "ABC     12" has 10, so the field starts at 10 - 7 = 3.
  // Under 7 bytes, min makes the start 0.
  return head.substr(head.size() - std::min(head.size(), kSizeFieldWidth));
}

std::string_view nameField(std::string_view line) { return trimBlanks(line.substr(0, kNameFieldWidth)); }

bool isTerminator(std::string_view line) { return trimBlanks(line) == "ENDE"; }

}  // namespace dos
