#pragma once
// The launcher's command tail.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The command tail as DOS would hand it over: the words after the options
// joined by single blanks, leading blanks removed; tabs and trailing blanks
// stay.
std::string readCommandTail(const std::vector<std::string_view>& words);

}  // namespace dos
