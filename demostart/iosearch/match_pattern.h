#pragma once
// Which names a DOS directory search returns.
#include <string>
#include <string_view>

namespace dos {

// The 8.3 rule, widened for long names: pattern and name are split into a
// base and an extension at their last "." ("." and ".." at their first), and
// each part is compared at full length as if padded with blanks: "?" takes
// any character or none, "*" the rest of its part, letters compare without
// regard to case. "*.LMP" matches "my.demo.lmp"; "*" only names without an
// extension; "*.*" every name.
bool matchPattern(std::string_view pattern, std::string_view name);

// matchPattern with the pattern split once, for the many names of a search.
class NamePattern {
 public:
  explicit NamePattern(std::string_view pattern);
  bool matches(std::string_view name) const;

 private:
  std::string base_;
  std::string extension_;
};

// The name holds "*" or "?".
bool hasWildcards(std::string_view name);

}  // namespace dos
