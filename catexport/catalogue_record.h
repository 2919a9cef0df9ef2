#pragma once
// One game of katalog.lst: 425 bytes, ten blank-filled code page 437 fields
// with no length bytes or terminators.
#include <array>
#include <cstddef>
#include <string_view>

namespace dos {

// A view onto a record's 425 bytes, where they were read.
class CatalogueRecord {
 public:
  static constexpr std::size_t kSize = 425;

  CatalogueRecord() = default;  // 425 bytes 0x00
  explicit CatalogueRecord(const char* bytes) : bytes_(bytes) {}

  // Each field at its full width, trailing blanks included; the views live
  // as long as the bytes the record was made from.
  std::string_view title() const { return field(0, 25); }
  std::string_view author() const { return field(25, 25); }
  std::string_view boxDisk() const { return field(50, 25); }
  // Description line 1 to 7.
  std::string_view description(std::size_t line) const { return field(75 + 50 * (line - 1), 50); }

 private:
  static constexpr std::array<char, kSize> kNoBytes{};

  std::string_view field(std::size_t offset, std::size_t width) const { return {bytes_ + offset, width}; }

  const char* bytes_ = kNoBytes.data();
};

}  // namespace dos
