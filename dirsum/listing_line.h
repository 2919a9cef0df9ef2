#pragma once
// The two fields of a listing line and the line that ends the listing.
#include <string_view>

namespace dos {

// Of the line's first 21 bytes the last 7: bytes 15 to 21 of a long line.
std::string_view sizeField(std::string_view line);

// The first 12 bytes, blanks removed at both ends.
std::string_view nameField(std::string_view line);

// "ENDE" with blanks at either end.
bool isTerminator(std::string_view line);

}  // namespace dos
