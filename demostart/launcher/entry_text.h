#pragma once
// The text rules that turn the file dialog's name field into its normal form.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// "/" turned into "\": on this host both separate directories.
std::string withBackslashes(std::string_view text);

// Removes each "NAME\..\" from a directory part, left to right, so that
// "\A\B\..\" gives "\A\" and "\..\" gives "". A "..\" that no backslash
// precedes (at the start, or as in "\A..\") removes nothing and ends the work.
std::string collapseParentDirs(std::string dirPart);

// Removes every ".\", left to right, without overlaps.
std::string removeCurrentDirRefs(std::string_view dirPart);

// Byte order, a name that begins another sorting first.
void sortNames(std::vector<std::string>& names, std::size_t first, std::size_t count);

}  // namespace dos
