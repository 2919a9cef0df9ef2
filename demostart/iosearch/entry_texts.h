#pragma once
// Display texts for a directory entry's packed date, packed time and
// attribute byte.
#include <cstdint>
#include <string>

namespace dos {

// "DD.MM.YY", the year modulo 100.
std::string ioDateText(std::uint16_t packedDate);

// "HH:MM"; the seconds are not shown.
std::string ioTimeText(std::uint16_t packedTime);

// Four characters "HSRA" for hidden, system, read-only and archive, "." for
// each bit that is clear.
std::string ioAttrText(std::uint8_t attributes);

}  // namespace dos
