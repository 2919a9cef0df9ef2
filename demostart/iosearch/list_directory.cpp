#include "list_directory.h"

#include <algorithm>

#include "directory_search.h"

namespace dos {
namespace {

template <typename T>
std::span<T> wanted(std::span<T> list) {
  if (list.empty() || list.front() == static_cast<T>(-1)) return {};
  return list;
}

template <typename T>
void store(std::span<T> list, std::size_t index, T value) {
  if (index < list.size()) list[index] = value;
}

bool taken(const DosEntry& entry, int attributeMode) {
  return attributeMode != search_mode::directories || entry.attributes == attr::directory;
}

}  // namespace

int ioListDirectory(std::string_view mask, int attributeMode, int maxCount, std::vector<std::string>& names,
                    std::size_t first, const EntryValueLists& values) {
  if (maxCount <= 0 || first >= names.size()) return 0;
  const std::size_t room = std::min(static_cast<std::size_t>(maxCount), names.size() - first);
  const EntryValueLists to{wanted(values.sizes), wanted(values.dates), wanted(values.times),
                           wanted(values.attributes)};
  DirectorySearch search(mask, static_cast<std::uint8_t>(attributeMode));
  std::size_t count = 0;
  while (count < room) {
    std::optional<DosEntry> entry = search.next();
    if (!entry) break;
    if (!taken(*entry, attributeMode)) continue;
    const std::size_t index = first + count;
    names[index] = std::move(entry->name);
    if (attributeMode == search_mode::directories) names[index] += '\\';
    store(to.sizes, index, entry->size);
    store(to.dates, index, entry->stamp.date);
    store(to.times, index, entry->stamp.time);
    store(to.attributes, index, entry->attributes);
    ++count;
  }
  for (std::size_t i = first + count; i < first + room; ++i) names[i].clear();
  return static_cast<int>(count);
}

}  // namespace dos
