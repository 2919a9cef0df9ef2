#include "entry_text.h"

#include <algorithm>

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
  auto begin = names.begin() + static_cast<std::ptrdiff_t>(first);
  // std::string compares as unsigned bytes, and a prefix sorts first.
  std::sort(begin, begin + static_cast<std::ptrdiff_t>(count));
}

}  // namespace dos
