#include "line_rule.h"

#include <cstring>

namespace dos {
namespace {

constexpr char kEofChar = 0x1A;

// The first byte's index, or bytes.size() when there is none.
std::size_t indexOf(std::string_view bytes, char byte) {
  // An empty view may have no data at all, which memchr must not get.
  if (bytes.empty()) return 0;
  const void* hit = std::memchr(bytes.data(), byte, bytes.size());
  return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : bytes.size();
}

// A line ending at end, its CR before that end dropped.
LineSpan lineTo(std::string_view bytes, std::size_t end, std::size_t next) {
  const bool crBefore = end > 0 && bytes[end - 1] == '\r';
  return {LineSpan::Kind::line, crBefore ? end - 1 : end, next};
}

}  // namespace

LineSpan findLine(std::string_view bytes, bool textEnds) {
  const std::size_t lf = indexOf(bytes, '\n');
  if (lf < bytes.size()) return lineTo(bytes, lf, lf + 1);
  if (!textEnds) return {LineSpan::Kind::needMore};
  if (bytes.empty()) return {LineSpan::Kind::endOfText};
  return lineTo(bytes, bytes.size(), bytes.size());
}

std::size_t textEndIn(std::string_view bytes) { return indexOf(bytes, kEofChar); }

}  // namespace dos
