// dirsum's numbers: any text read as a number, and any finite double, shown
// in the text form; that text reads back as a value that shows the same.
//
// Input: the text; its first eight bytes are also taken as a double.
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "number_reading.h"
#include "number_text.h"

namespace {

using fuzzing::check;

// A shown text stands for a value rounded to 15 digits, which beyond the
// largest double's 1.79769313486232E+308 no double can hold.
constexpr double kLargestShownAsFinite = 1.797693134862315e308;

void checkRoundTrip(double value) {
  if (!std::isfinite(value)) return;
  const std::string shown(dos::NumberText(value).view());
  check(!shown.empty() && (shown.front() == ' ' || shown.front() == '-'), "the text starts with its sign position");
  const std::optional<double> readBack = dos::readNumber(shown);
  if (!readBack) {
    check(std::fabs(value) > kLargestShownAsFinite, "the text form of a value reads back");
    return;
  }
  check(dos::NumberText(*readBack).view() == shown, "the text read back shows as the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const std::optional<double> value = dos::readNumber(fuzzing::bytes(data, size))) checkRoundTrip(*value);
  if (size >= sizeof(double)) {
    double bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    checkRoundTrip(bits);
  }
  return 0;
}
