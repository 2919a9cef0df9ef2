#pragma once
// A listing's size field read as a number, the way BASIC's VAL reads text.
#include <optional>
#include <string_view>

namespace dos {

// Leading blanks, tabs and line feeds skipped; "&H", "&O", "&Q", "&B" or a
// bare "&" start a 16-bit integer of that base; otherwise an optional sign,
// digits with at most one point and an exponent after E, e, D or d. Reading
// stops at the first byte that does not fit, and text without a digit reads
// as 0. The value is the decimal number rounded to the nearest double;
// nullopt when it lies beyond the range of a double.
std::optional<double> readNumber(std::string_view text);

}  // namespace dos
