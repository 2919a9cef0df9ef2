/*
 * Splits pattern and name into base and extension and compares the two halves separately, place by
 * place. A single matchPattern call goes through a NamePattern as well, so both follow one rule.
 */
#include "match_pattern.h"

#include <algorithm>

#include "cp437.h"

namespace dos {
namespace {

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

NameParts split(std::string_view name) {
  // Splitting at 0 gives ".." an empty base and the extension "."; the last dot would give the
  // base "." instead.
  const std::size_t dot = (name == "." || name == "..") ? 0 : name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool partMatches(std::string_view pattern, std::string_view part) {
  const std::size_t length = std::max(pattern.size(), part.size());
  for (std::size_t i = 0; i < length; ++i) {
    // The shorter side reads as blanks: "DEMO?" against "DEMO12" fails at the sixth place, blank
    // against "2".
    const char p = i < pattern.size() ? pattern[i] : ' ';
    if (p == '*') return true;
    if (p == '?') continue;
    const char c = i < part.size() ? part[i] : ' ';
    if (p != c && cp437Upper(static_cast<unsigned char>(p)) != cp437Upper(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool matchPattern(std::string_view pattern, std::string_view name) { return NamePattern(pattern).matches(name); }

NamePattern::NamePattern(std::string_view pattern) {
  const NameParts parts = split(pattern);
  base_ = parts.base;
  extension_ = parts.extension;
}

bool NamePattern::matches(std::string_view name) const {
  // "*" takes a whole part, so "*.*" takes a name unseen.
  if (base_.starts_with('*') && extension_.starts_with('*')) return true;
  const NameParts n = split(name);
  return partMatches(base_, n.base) && partMatches(extension_, n.extension);
}

bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

}  // namespace dos
