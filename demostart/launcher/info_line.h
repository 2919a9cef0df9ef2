#pragma once
// The file dialog's information line about the selected file.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

inline constexpr std::size_t kInfoLineWidth = 52;

// A size in the mask "##,###,### byt"; one that needs more than the ten
// places comes in full behind a "%".
std::string sizeMaskText(std::uint32_t size);

struct InfoFields {
  std::string_view name;
  std::uint32_t size;
  std::string_view date;        // "DD.MM.YY"
  std::string_view time;        // "HH:MM"
  std::string_view attributes;  // "HSRA" style
};

// The 52 characters: name in columns 2 to 14 (a longer one shows its first
// characters and "~" in column 14), size from 15, date from 31, time and "h"
// from 41, attributes from 48; a longer size pushes nothing but is
// overwritten by the date.
std::string infoLine(const InfoFields& fields);

}  // namespace dos
