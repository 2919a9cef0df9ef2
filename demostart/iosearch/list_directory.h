#pragma once
// The directory search that fills a list of names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

namespace search_mode {
inline constexpr int files = 0;         // normal files: no hidden, system or directory entries
inline constexpr int directories = 16;  // only plain directories (attribute exactly 16), named with "\"
}  // namespace search_mode

// Lists that receive each name's values at the name's index. A list that is
// empty, or whose first element holds -1 (all bits set) when the call
// starts, is left alone; so is every index past a list's end.
struct EntryValueLists {
  std::span<std::uint32_t> sizes;
  std::span<std::uint16_t> dates;
  std::span<std::uint16_t> times;
  std::span<std::uint8_t> attributes;
};

// Stores the names of up to maxCount entries that match mask into
// names[first], names[first + 1], ..., empties the rest of those maxCount
// elements, and returns how many it stored. Reading stops once maxCount
// names are stored; nothing is written past the end of names. maxCount 0
// changes nothing.
int ioListDirectory(std::string_view mask, int attributeMode, int maxCount, std::vector<std::string>& names,
                    std::size_t first, const EntryValueLists& values = {});

// The names of every entry that matches mask, as ioListDirectory stores
// them, in the order the host's directory read gives them.
std::vector<std::string> listAllNames(std::string_view mask, int attributeMode);

}  // namespace dos
