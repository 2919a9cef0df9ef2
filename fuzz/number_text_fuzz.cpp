// dirsum's numbers: any text read as a number, and any finite double, shown
// in the text form; that text reads back as a value that shows the same.
// The size field the text makes, where the fast path for plain decimals
// takes it, reads as the same double and shows as the same text as on the
// exact path; the fast cuts of the fields are the rule's. The text as the
// bytes read ahead of a listing: where the fast echo takes its first line,
// that is the line rule's line, shown as the console shows it.
//
// Input: the text; its first eight bytes are also taken as a double.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "console.h"
#include "fast_echo.h"
#include "fast_fields.h"
#include "fuzz_check.h"
#include "line_rule.h"
#include "listing_line.h"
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

void checkFastPath(std::string_view field) {
  char out[16];
  const dos::FastSize fast = dos::readFastSize(field, out);
  if (fast.textEnd == nullptr) return;
  const std::optional<double> exact = dos::readNumber(field);
  check(exact.has_value(), "a plain decimal is within the double range", field);
  check(std::bit_cast<std::uint64_t>(fast.value) == std::bit_cast<std::uint64_t>(*exact),
        "the fast path reads the exact path's double", field);
  check(std::string_view(out, fast.textEnd) == dos::NumberText(*exact).view(),
        "the fast path shows the exact path's text", field);
  check(fast.nonZero == (*exact != 0), "the fast path knows zero", field);
}

void checkFastEcho(std::string_view ahead) {
  static std::string out(dos::kPlainLineRoom, '\0');
  const dos::PlainLine plain = dos::copyPlainLine(ahead, out.data());
  if (plain.next == 0) return;
  const dos::LineSpan span = dos::findLine(ahead, false);
  check(span.kind == dos::LineSpan::Kind::line && span.length == plain.length && span.next == plain.next,
        "the fast echo's line is the line rule's", ahead);
  static const dos::Console console(-1, {.utf8 = true});
  const std::string shown = std::string(console.shownText(ahead.substr(0, span.length)).from(0)) + "\n";
  check(std::string_view(out).substr(0, plain.length + 1) == shown, "the fast echo shows the line as the console does",
        ahead);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzing::bytes(data, size);
  if (const std::optional<double> value = dos::readNumber(text)) checkRoundTrip(*value);
  checkFastPath(text);
  checkFastEcho(text);
  checkFastPath(dos::sizeField(text));
  check(dos::fastSizeField(text) == dos::sizeField(text), "the fast size field is the size field", text);
  check(dos::fastNameField(text) == dos::nameField(text), "the fast name field is the name field", text);
  if (size >= sizeof(double)) {
    double bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    checkRoundTrip(bits);
  }
  return 0;
}
