#pragma once
// The test of a catalogue field for blanks alone, done the fast way: two
// thirds of the description fields are blank, so it goes sixteen bytes at a
// time, the last sixteen overlapping those before. Inline, so that a
// field's width known where it is called unrolls the loop. bench/README.md
// has the figure; bench/catexport_bench.sh guards it.
#include <string_view>

#include "byte_block.h"

namespace dos {

// A field of blanks (0x20) alone; a 0x00 byte is not a blank.
inline bool isEmptyField(std::string_view field) {
  if (field.size() < kBlockBytes) return field.find_first_not_of(' ') == std::string_view::npos;
  auto nonBlank = loadBlock(field.data() + field.size() - kBlockBytes) != ' ';
  for (std::size_t i = 0; i + kBlockBytes < field.size(); i += kBlockBytes) {
    nonBlank |= loadBlock(field.data() + i) != ' ';
  }
  return !anyLaneSet(nonBlank);
}

}  // namespace dos
