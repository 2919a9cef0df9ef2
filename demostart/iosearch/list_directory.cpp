/*
 * Fills lists of names, and on request their sizes, dates, times and attributes, from a
 * DirectorySearch. ioListDirectory writes into a fixed stretch of an existing list, while
 * listFolder appends to two growing ones. Both rely on directories mode letting normal files
 * through the search, so each sorts the entries out itself.
 */
#include "list_directory.h"

#include <algorithm>

#include "directory_search.h"
#include "match_pattern.h"

namespace dos {
namespace {

template <typename T>
std::span<T> wanted(std::span<T> list) {
  // The mark is -1 cast to the element type, 0xFFFF for a 16-bit list. An empty span stands for an
  // unwanted list, because store then finds no index inside it.
  if (list.empty() || list.front() == static_cast<T>(-1)) return {};
  return list;
}

template <typename T>
void store(std::span<T> list, std::size_t index, T value) {
  if (index < list.size()) list[index] = value;
}

// The next entry the mode takes, a directory's name with its "\".
std::optional<DosEntry> nextTaken(DirectorySearch& search, int attributeMode) {
  while (std::optional<DosEntry> entry = search.next()) {
    if (attributeMode != search_mode::directories) return entry;
    if (entry->attributes != attr::directory) continue;
    entry->name += '\\';
    return entry;
  }
  return std::nullopt;
}

// Appends name to names. Room grows fourfold rather than twofold: every
// larger block is touched anew, page by page, which costs more than copying
// the names, and room not yet used costs no memory.
std::string& appended(std::vector<std::string>& names, std::string_view name) {
  // A full block of 16 names grows to 64. On an empty list the reserve asks for nothing and
  // emplace_back makes the first block.
  if (names.size() == names.capacity()) names.reserve(4 * names.size());
  return names.emplace_back(name);
}

}  // namespace

int ioListDirectory(std::string_view mask, int attributeMode, int maxCount, std::vector<std::string>& names,
                    std::size_t first, const EntryValueLists& values) {
  if (maxCount <= 0 || first >= names.size()) return 0;
  const std::size_t room = std::min(static_cast<std::size_t>(maxCount), names.size() - first);
  // The marks are judged once, before the loop, so a stored value that equals the mark cannot
  // switch a list off halfway.
  const EntryValueLists to{wanted(values.sizes), wanted(values.dates), wanted(values.times), wanted(values.attributes)};
  DirectorySearch search(mask, static_cast<std::uint8_t>(attributeMode));
  std::size_t count = 0;
  while (count < room) {
    std::optional<DosEntry> entry = nextTaken(search, attributeMode);
    if (!entry) break;
    const std::size_t index = first + count;
    names[index] = std::move(entry->name);
    store(to.sizes, index, entry->size);
    store(to.dates, index, entry->stamp.date);
    store(to.times, index, entry->stamp.time);
    store(to.attributes, index, entry->attributes);
    ++count;
  }
  // This also runs when nothing was found, so a missing folder leaves the whole stretch empty.
  for (std::size_t i = first + count; i < first + room; ++i) names[i].clear();
  return static_cast<int>(count);
}

void listFolder(std::string_view folder, std::string_view filePattern, std::vector<std::string>& files,
                std::vector<std::string>& folders) {
  const std::string path(folder);
  // A separator in the pattern means its files lie in another folder, which needs a second read.
  const bool patternElsewhere = filePattern.find_first_of("\\/") != std::string_view::npos;
  const NamePattern filesWanted(filePattern);
  // Directories mode yields normal files too: the files mode's entries.
  DirectorySearch search(path + "*.*", search_mode::directories);
  while (const FoundName* found = search.nextName()) {
    if (found->attributes == attr::directory) {
      appended(folders, found->name) += '\\';
    } else if ((found->attributes & attr::directory) == 0 && !patternElsewhere && filesWanted.matches(found->name)) {
      appended(files, found->name);
    }
  }
  if (!patternElsewhere) return;
  DirectorySearch elsewhere(path + std::string(filePattern), search_mode::files);
  while (const FoundName* found = elsewhere.nextName()) appended(files, found->name);
}

}  // namespace dos
