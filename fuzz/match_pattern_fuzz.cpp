// matchPattern with arbitrary masks and names, and the rules any answer
// must keep.
//
// Input: the mask, a NUL byte, the name (the whole input is the name when it
// holds no NUL byte, and the mask is then empty).
#include <string>

#include "cp437.h"
#include "fuzz_check.h"
#include "match_pattern.h"

namespace {

using fuzzing::check;

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string upperCp437(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(dos::cp437Upper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzing::bytes(data, size);
  const std::size_t nul = input.find('\0');
  const std::string_view mask = nul == std::string_view::npos ? std::string_view() : input.substr(0, nul);
  const std::string_view name = nul == std::string_view::npos ? input : input.substr(nul + 1);

  const bool matches = dos::matchPattern(mask, name);
  check(dos::matchPattern("*.*", name), "*.* takes every name");
  check(dos::matchPattern(name, name), "a name matches itself");
  check(dos::matchPattern(upperCp437(mask), lowerAscii(name)) == matches, "letter case does not count");
  check(dos::matchPattern(upperCp437(mask), upperCp437(name)) == matches, "letter case does not count");
  return 0;
}
