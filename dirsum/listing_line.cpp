#include "listing_line.h"

#include <algorithm>

namespace dos {
namespace {

constexpr std::size_t kSizeFieldEnd = 21;
constexpr std::size_t kSizeFieldWidth = 7;
constexpr std::size_t kNameFieldWidth = 12;

// Only the blank 0x20 is trimmed, never tabs.
std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string_view sizeField(std::string_view line) {
  std::string_view head = line.substr(0, kSizeFieldEnd);
  return head.substr(head.size() - std::min(head.size(), kSizeFieldWidth));
}

std::string_view nameField(std::string_view line) { return trimBlanks(line.substr(0, kNameFieldWidth)); }

bool isTerminator(std::string_view line) { return trimBlanks(line) == "ENDE"; }

}  // namespace dos
