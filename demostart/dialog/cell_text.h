#pragma once
// Writing the engine's texts into screen cells in an exact attribute.
#include <string>
#include <string_view>

namespace dos {

// The text's bytes in cells from (row, col) to the right, in attr's low
// byte; cells off the screen are skipped.
void putText(int row, int col, std::string_view text, int attr);

// text cut or filled up with blanks to width.
std::string fitted(std::string_view text, int width);

// text filled up with blanks to width, or, when it is wider, its first
// characters and "~" in the last cell.
std::string fittedWithTilde(std::string_view text, int width);

// Attribute a's foreground on attribute background's background.
int foregroundOn(int a, int background);

}  // namespace dos
