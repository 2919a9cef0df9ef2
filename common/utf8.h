#pragma once
// A strict UTF-8 decoder: the shortest form only, no surrogates, nothing
// past U+10FFFF. Host file names and typed text are read with it.
#include <cstddef>
#include <optional>
#include <string_view>

namespace dos {

struct Utf8Char {
  // Bytes taken. 0 when the bytes end inside a character that more bytes
  // could still complete; an invalid sequence takes its longest valid start
  // (at least one byte), so the byte that broke it is read anew.
  std::size_t length = 0;
  std::optional<char32_t> codePoint;  // nothing for bytes that are not UTF-8
};

// The character at the front of bytes (which must not be empty).
Utf8Char decodeUtf8(std::string_view bytes);

// Every byte belongs to a valid character and none is cut off at the end.
bool isValidUtf8(std::string_view bytes);

}  // namespace dos
