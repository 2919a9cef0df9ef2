#include "entry_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace dos {
namespace {

// A name's first eight bytes as one number that sorts as they do (names hold
// no NUL, so a shorter name's zeros sort it first), and where the name is.
struct Keyed {
  std::uint64_t key;
  std::size_t index;
};

std::uint64_t keyOf(std::string_view name) {
  std::array<char, 8> bytes{};
  name.copy(bytes.data(), bytes.size());
  std::uint64_t key = 0;
  for (const char byte : bytes) key = key << 8 | static_cast<unsigned char>(byte);
  return key;
}

// Thousands of names come in the directory's hash order: a radix sort, one
// byte of the key per pass from the last, takes them in a few linear passes
// where comparisons would mispredict at every step. Stable, so equal keys
// keep their order; a byte that every key shares needs no pass.
void sortByKey(std::vector<Keyed>& keyed) {
  std::vector<Keyed> moved(keyed.size());
  for (int shift = 0; shift < 64; shift += 8) {
    const auto digit = [shift](const Keyed& k) { return static_cast<std::size_t>(k.key >> shift & 0xFF); };
    std::array<std::size_t, 256> starts{};
    for (const Keyed& k : keyed) ++starts[digit(k)];
    if (std::find(starts.begin(), starts.end(), keyed.size()) != starts.end()) continue;
    std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::size_t{0});
    for (const Keyed& k : keyed) moved[starts[digit(k)]++] = k;
    keyed.swap(moved);
  }
}

// Moves names[first + i] to where keyed[i] says it belongs, one cycle of the
// permutation at a time, so that no second list of names is needed.
void placeInOrder(std::vector<std::string>& names, std::size_t first, std::vector<Keyed>& keyed) {
  constexpr std::size_t kPlaced = static_cast<std::size_t>(-1);
  for (std::size_t start = 0; start < keyed.size(); ++start) {
    if (keyed[start].index == kPlaced) continue;
    std::string carried = std::move(names[first + start]);
    std::size_t place = start;
    while (keyed[place].index != first + start) {
      const std::size_t from = keyed[place].index;
      names[first + place] = std::move(names[from]);
      keyed[place].index = kPlaced;
      place = from - first;
    }
    names[first + place] = std::move(carried);
    keyed[place].index = kPlaced;
  }
}

}  // namespace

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
  std::vector<Keyed> keyed;
  keyed.reserve(count);
  for (std::size_t i = first; i < first + count; ++i) keyed.push_back({keyOf(names[i]), i});
  sortByKey(keyed);
  // Names alike in their first eight bytes: by the whole name.
  for (auto run = keyed.begin(); run != keyed.end();) {
    const auto end = std::find_if(run, keyed.end(), [run](const Keyed& k) { return k.key != run->key; });
    std::sort(run, end, [&names](const Keyed& a, const Keyed& b) { return names[a.index] < names[b.index]; });
    run = end;
  }
  placeInOrder(names, first, keyed);
}

}  // namespace dos
