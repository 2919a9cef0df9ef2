/*
 * Cuts windows from the caller's text without copying and writes them into one reused buffer,
 * whose frame is unset until the first show call.
 */
#include "scroll_frames.h"

#include <algorithm>

namespace dos {

std::string_view scrollInText(std::string_view text, std::size_t step) {
  return text.substr(0, std::min(step, kWindowWidth));
}

std::string_view scrollOutTail(std::string_view text, std::size_t step) {
  // substr throws for a start past the end, hence the cap: 40 characters at step 9 start at 40,
  // not 41.
  return text.substr(std::min(step + kWindowWidth, text.size()));
}

std::string_view scrollOutText(std::string_view tail) { return tail.substr(0, kWindowWidth); }

DisplayCommand::DisplayCommand() {
  std::copy(kPrefix.begin(), kPrefix.end(), line_.begin());
  line_.back() = '"';
}

void DisplayCommand::showRightAligned(std::string_view text) {
  char* frame = line_.data() + kPrefix.size();
  // The count is unsigned, so text must fit the window: 5 characters get 27 blanks.
  std::fill_n(frame, kWindowWidth - text.size(), ' ');
  std::copy(text.begin(), text.end(), frame + kWindowWidth - text.size());
}

void DisplayCommand::showLeftAligned(std::string_view text) {
  char* frame = line_.data() + kPrefix.size();
  std::copy(text.begin(), text.end(), frame);
  // Blanks out what a longer earlier frame left.
  std::fill_n(frame + text.size(), kWindowWidth - text.size(), ' ');
}

}  // namespace dos
