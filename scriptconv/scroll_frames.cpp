/*
 * Cuts text and pads it with blanks to frames of exactly 32 characters, which displayCommand wraps
 * into a script line.
 */
#include "scroll_frames.h"

#include <algorithm>

namespace dos {

std::string scrollInFrame(std::string_view text, std::size_t step) {
  const std::size_t shown = std::min({step, text.size(), kWindowWidth});
  std::string frame(kWindowWidth - shown, ' ');
  frame.append(text.substr(0, shown));
  return frame;
}

std::string_view scrollOutTail(std::string_view text, std::size_t step) {
  // substr throws when its start lies past the end, so a late step is clamped to an empty tail.
  return text.substr(std::min(step + kWindowWidth, text.size()));
}

std::string scrollOutFrame(std::string_view tail) {
  std::string frame(tail.substr(0, kWindowWidth));
  frame.resize(kWindowWidth, ' ');
  return frame;
}

std::string displayCommand(std::string_view frame) {
  std::string line = "task\"%46,22%@15@";
  line.append(frame).append("\"");
  return line;
}

}  // namespace dos
