#include <cstdint>
#include <cstring>

#include "catalogue_record.h"

namespace dos {
namespace {

constexpr std::size_t kBlock = 16;
using Block = std::uint8_t __attribute__((vector_size(kBlock)));

// The lanes of a block that are not blanks.
Block nonBlankLanes(const char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kBlock);
  return block != ' ';
}

}  // namespace

// Two thirds of the description fields are blank, so the test goes a block
// of 16 bytes at a time, the last block overlapping the one before.
bool isEmptyField(std::string_view field) {
  const char* bytes = field.data();
  const std::size_t size = field.size();
  if (size < kBlock) {
    for (char c : field) {
      if (c != ' ') return false;
    }
    return true;
  }
  Block nonBlank = nonBlankLanes(bytes + size - kBlock);
  for (std::size_t i = 0; i + kBlock < size; i += kBlock) nonBlank |= nonBlankLanes(bytes + i);
  std::uint64_t halves[2];
  std::memcpy(halves, &nonBlank, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

}  // namespace dos
