#pragma once
// The scrolling-text animation: 32-character windows onto the source text and
// the script lines that show them.
#include <array>
#include <cstddef>
#include <string_view>

namespace dos {

constexpr std::size_t kWindowWidth = 32;
constexpr std::string_view kPauseCommand = "wait 800";

// Scroll-in step 1 to 32: the first `step` characters of text (all of it when
// shorter), which the window shows right-aligned.
std::string_view scrollInText(std::string_view text, std::size_t step);

// Scroll-out step 1 to text.size() - 32: what is left of text from character
// step + 33 on. Character 33 is therefore in no frame.
std::string_view scrollOutTail(std::string_view text, std::size_t step);

// The first 32 characters of the tail, which the window shows left-aligned.
std::string_view scrollOutText(std::string_view tail);

// task"%46,22%@15@<frame>", built in one buffer of which only the frame
// changes from step to step.
class DisplayCommand {
 public:
  DisplayCommand();
  // The frame: text (at most 32 characters) at the window's right or left
  // end, blanks in the rest.
  void showRightAligned(std::string_view text);
  void showLeftAligned(std::string_view text);
  std::string_view frame() const { return line().substr(kPrefix.size(), kWindowWidth); }
  std::string_view line() const { return {line_.data(), line_.size()}; }

 private:
  static constexpr std::string_view kPrefix = "task\"%46,22%@15@";

  std::array<char, kPrefix.size() + kWindowWidth + 1> line_;
};

}  // namespace dos
