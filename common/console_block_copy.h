#pragma once
// The console's fast path: text copied into the screen buffer in blocks of
// sixteen bytes, tested as blocks, where its bytes pass as they are (most
// text is printable ASCII). The console shows every other byte by its rule;
// bench/README.md has the reasons and the figures.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "byte_block.h"
#include "console.h"

namespace dos {

using SignedBlock = std::int8_t __attribute__((vector_size(kBlockBytes)));

// For each of sixteen bytes, all bits set when it is printable ASCII: one
// more than it, as a signed byte, is then above 0x20 (0x7F becomes -128).
inline SignedBlock printableLanes(ByteBlock bytes) { return std::bit_cast<SignedBlock>(ByteBlock(bytes + 1)) > 0x20; }

// Eight bytes that are all printable ASCII (0x20-0x7E), tested at once.
inline bool allPrintable(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighBits;
  const std::uint64_t above = ((word + kOnes * (0x7F - 0x7E)) | word) & kHighBits;
  return (below | above) == 0;
}

template <typename Word>
Word loadWord(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

template <typename Word>
void storeWord(char* out, Word word) {
  std::memcpy(out, &word, sizeof word);
}

// 1 for each byte that passes as it is, so that lookups combine with "&".
inline constexpr std::array<std::uint8_t, 256> kPassesAsIs = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = passesAsIs(static_cast<unsigned char>(byte));
  return table;
}();

// Copies text to out when all of it is printable ASCII (or, in a text of
// up to 3 bytes, passes as it is), as a few words that may overlap, the way
// memcpy does; false when a byte of it is not, with out then holding
// anything. out has room for the text and a block more.
inline bool copyPrintable(std::string_view text, char* out) {
  const char* in = text.data();
  const std::size_t size = text.size();
  if (size >= kBlockBytes) {
    // Every block is copied, and tested once at the end.
    SignedBlock printable = printableLanes(loadBlock(in + size - kBlockBytes));
    std::memcpy(out + size - kBlockBytes, in + size - kBlockBytes, kBlockBytes);
    for (std::size_t i = 0; i + kBlockBytes < size; i += kBlockBytes) {
      const ByteBlock block = loadBlock(in + i);
      printable &= printableLanes(block);
      std::memcpy(out + i, &block, kBlockBytes);
    }
    if (!allLanesSet(printable)) return false;
  } else if (size >= 8) {
    const auto head = loadWord<std::uint64_t>(in);
    const auto tail = loadWord<std::uint64_t>(in + size - 8);
    if (!allPrintable(head) || !allPrintable(tail)) return false;
    storeWord(out, head);
    storeWord(out + size - 8, tail);
  } else if (size >= 4) {
    const auto head = loadWord<std::uint32_t>(in);
    const auto tail = loadWord<std::uint32_t>(in + size - 4);
    if (!allPrintable(head | std::uint64_t{tail} << 32)) return false;
    storeWord(out, head);
    storeWord(out + size - 4, tail);
  } else if (size > 0) {
    // First, middle and last byte: every byte of a text of 1 to 3 (a line
    // break among them, so looked up rather than tested as a word).
    const char first = in[0];
    const char middle = in[size / 2];
    const char last = in[size - 1];
    if (!(kPassesAsIs[static_cast<unsigned char>(first)] & kPassesAsIs[static_cast<unsigned char>(middle)] &
          kPassesAsIs[static_cast<unsigned char>(last)])) {
      return false;
    }
    out[0] = first;
    out[size / 2] = middle;
    out[size - 1] = last;
  }
  return true;
}

// How many of a block's first lanes are set (16 when all are).
inline std::size_t leadingLanesSet(SignedBlock lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  if (halves[0] != ~std::uint64_t{0}) return static_cast<std::size_t>(std::countr_one(halves[0]) / 8);
  return 8 + static_cast<std::size_t>(std::countr_one(halves[1]) / 8);
}

// The sixteen bytes at in copied to out; how many of the first of them are
// printable ASCII (16 when all are), which stay as they are.
inline std::size_t copyPrintablePrefix(const char* in, char* out) {
  const ByteBlock block = loadBlock(in);
  std::memcpy(out, &block, kBlockBytes);
  return leadingLanesSet(printableLanes(block));
}

// Up to `blocks` blocks at in copied to out, until one holds a byte that is
// not printable ASCII: that byte's index, or blocks * 16 when there is none.
inline std::size_t copyPrintableRun(const char* in, char* out, std::size_t blocks) {
  for (std::size_t at = 0; at < blocks * kBlockBytes; at += kBlockBytes) {
    const ByteBlock block = loadBlock(in + at);
    std::memcpy(out + at, &block, kBlockBytes);
    const SignedBlock printable = printableLanes(block);
    if (!allLanesSet(printable)) return at + leadingLanesSet(printable);
  }
  return blocks * kBlockBytes;
}

}  // namespace dos
