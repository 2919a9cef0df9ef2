#include "fast_echo.h"

#include <algorithm>

#include "byte_block.h"
#include "console_block_copy.h"

namespace dos {

// Only whole blocks of the bytes at hand are copied; a line whose last
// block reaches past them (one at the end of each read) is left to the rules.
PlainLine copyPlainLine(std::string_view ahead, char* out) {
  const std::size_t blocks = std::min(ahead.size(), kLongestPlainLine) / kBlockBytes;
  const std::size_t end = copyPrintableRun(ahead.data(), out, blocks);
  out[end] = '\n';
  // The first byte that is not printable ends the line when it is an LF, or
  // a CR right before one.
  if (end < ahead.size() && ahead[end] == '\n') return {end, end + 1};
  if (end + 1 < ahead.size() && ahead[end] == '\r' && ahead[end + 1] == '\n') return {end, end + 2};
  return {0, 0};
}

}  // namespace dos
