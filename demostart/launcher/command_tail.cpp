/*
 * Joins the words first and trims afterwards, so blanks left by empty leading words go as well.
 */
#include "command_tail.h"

namespace dos {

std::string readCommandTail(const std::vector<std::string_view>& words) {
  std::string tail;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += words[i];
  }
  // When the tail is empty or all blanks the search returns npos, and erase then removes
  // everything.
  tail.erase(0, tail.find_first_not_of(' '));
  return tail;
}

}  // namespace dos
