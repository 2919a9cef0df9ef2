#pragma once
// A host directory entry as DOS shows it: attribute byte, packed date and
// time words, and a 32-bit size.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

namespace attr {
inline constexpr std::uint8_t readOnly = 1;
inline constexpr std::uint8_t hidden = 2;
inline constexpr std::uint8_t system = 4;
inline constexpr std::uint8_t volumeLabel = 8;
inline constexpr std::uint8_t directory = 16;
inline constexpr std::uint8_t archive = 32;
}  // namespace attr

struct DosStamp {
  std::uint16_t date = 0;  // bits 9-15 year - 1980, 5-8 month, 0-4 day
  std::uint16_t time = 0;  // bits 11-15 hour, 5-10 minute, 0-4 seconds / 2
};

struct DosEntry {
  std::string name;  // the DOS form of the host's name
  std::uint32_t size = 0;
  DosStamp stamp;
  std::uint8_t attributes = 0;
};

// Local time packed as DOS does; before 1980 gives 1 Jan 1980 00:00, after
// 2107 gives 31 Dec 2107 23:59:58.
DosStamp dosStamp(std::time_t when);

// Sizes of 4 GiB and more show as 4,294,967,295.
std::uint32_t dosSize(std::int64_t bytes);

// A leading "." hides a name; "." and ".." themselves are not hidden.
bool isHiddenName(std::string_view name);

// The attribute byte of an entry of that name whose type a directory read
// tells (a dirent's d_type), all but the read-only bit, which needs a
// lookup; nothing for a link or an unknown type, which need one too.
std::optional<std::uint8_t> dosAttributesOfType(unsigned char type, std::string_view name);

// The entry at path, taken relative to the directory dirFd (AT_FDCWD: the
// working directory) and named by its last component; symbolic links count as
// what they point to. nullopt when it is missing, dangling or cannot be
// examined.
std::optional<DosEntry> dosEntryAt(int dirFd, const std::string& path);

}  // namespace dos
