#include "entry_text.h"

#include <algorithm>
#include <cstdint>

namespace dos {

std::string withBackslashes(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

std::string collapseParentDirs(std::string dirPart) {
  // Positions are 0-based here; pos starts after the leading backslash.
  std::size_t pos = 1;
  for (;;) {
    const std::size_t p = dirPart.find("..\\");
    if (p == std::string::npos) return dirPart;
    // Only a backslash right before "..\" closes a name that can go; the
    // search below would circle for ever otherwise.
    if (p == 0 || dirPart[p - 1] != '\\') return dirPart;
    const std::size_t q = dirPart.find('\\', pos);
    if (q == p - 1) dirPart = dirPart.substr(0, pos) + dirPart.substr(p + 3);
    pos = q == std::string::npos ? 0 : q + 1;
  }
}

std::string removeCurrentDirRefs(std::string_view dirPart) {
  std::string result;
  result.reserve(dirPart.size());
  for (std::size_t i = 0; i < dirPart.size(); ++i) {
    if (dirPart.compare(i, 2, ".\\") == 0) {
      ++i;
    } else {
      result += dirPart[i];
    }
  }
  return result;
}

void sortNames(std::vector<std::string>& names, std::size_t first, std::size_t count) {
  // Thousands of names sort fast by their first eight bytes as one number
  // (names hold no NUL, so a shorter name's zeros sort it first), by the
  // whole name only where those are equal, and move only once.
  struct Keyed {
    std::uint64_t key;
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(count);
  for (std::size_t i = first; i < first + count; ++i) {
    std::uint64_t key = 0;
    for (std::size_t byte = 0; byte < sizeof key; ++byte) {
      key = key << 8 | (byte < names[i].size() ? static_cast<unsigned char>(names[i][byte]) : 0);
    }
    keyed.push_back({key, i});
  }
  std::sort(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : names[a.index] < names[b.index];
  });
  std::vector<std::string> sorted;
  sorted.reserve(count);
  for (const Keyed& k : keyed) sorted.push_back(std::move(names[k.index]));
  std::move(sorted.begin(), sorted.end(), names.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace dos
