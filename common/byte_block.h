#pragma once
// Sixteen bytes at a time in the vector unit's lanes, for the byte tests on
// the tools' hot paths (blank fields, printable text).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dos {

inline constexpr std::size_t kBlockBytes = 16;
using ByteBlock = std::uint8_t __attribute__((vector_size(kBlockBytes)));

inline ByteBlock loadBlock(const char* bytes) {
  ByteBlock block;
  std::memcpy(&block, bytes, kBlockBytes);
  return block;
}

// Of a comparison's lanes (all bits of a lane set where it holds): any set,
// all set.
template <typename Lanes>
bool anyLaneSet(Lanes lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

template <typename Lanes>
bool allLanesSet(Lanes lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] & halves[1]) == ~std::uint64_t{0};
}

}  // namespace dos
