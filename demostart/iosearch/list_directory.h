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

// Both lists of a folder (a DOS path that ends in a separator, or a drive),
// every name, in the order the host's directory read gives them: appends
// to files the names that ioListDirectory's files mode stores for folder +
// filePattern, and to folders those its directories mode stores for folder
// + "*.*". One read of the folder gives both, unless the pattern names
// another folder.
void listFolder(std::string_view folder, std::string_view filePattern, std::vector<std::string>& files,
                std::vector<std::string>& folders);

}  // namespace dos
