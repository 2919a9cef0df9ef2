#pragma once
// The scrolling-text animation: 32-character windows onto the source text and
// the script lines that show them.
#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

constexpr std::size_t kWindowWidth = 32;
constexpr std::string_view kPauseCommand = "wait 800";

// Scroll-in step 1 to 32: the first `step` characters of text (all of it when
// shorter), right-aligned in the window.
std::string scrollInFrame(std::string_view text, std::size_t step);

// Scroll-out step 1 to text.size() - 32: what is left of text from character
// step + 33 on. Character 33 is therefore in no frame.
std::string_view scrollOutTail(std::string_view text, std::size_t step);

// The first 32 characters of the tail, left-aligned, blanks after it.
std::string scrollOutFrame(std::string_view tail);

// task"%46,22%@15@<frame>"
std::string displayCommand(std::string_view frame);

}  // namespace dos
