/*
 * Turns what the host knows of a file into a DOS directory entry. dosEntryAt does one stat that
 * follows links, then derives name, attributes, size and stamp from it, clamping size and date to
 * what their fields hold. dosAttributesOfType shares the attribute rules but works from a
 * directory read's type alone.
 */
#include "dos_entry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host_names.h"

namespace dos {
namespace {

constexpr DosStamp kEarliest{(1 << 5) | 1, 0};
constexpr DosStamp kLatest{(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};

enum class Kind : std::uint8_t { directory, file, other };

std::uint8_t attributesOf(Kind kind, bool writable, std::string_view name) {
  std::uint8_t bits = isHiddenName(name) ? attr::hidden : 0;
  switch (kind) {
    case Kind::directory:
      // Never read-only: every folder of a read-only medium stays listable.
      return bits | attr::directory;
    case Kind::file: return bits | attr::archive | (writable ? 0 : attr::readOnly);
    case Kind::other: break;
  }
  return bits | attr::system;
}

Kind kindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return Kind::directory;
  return S_ISREG(st.st_mode) ? Kind::file : Kind::other;
}

}  // namespace

DosStamp dosStamp(std::time_t when) {
  std::tm local{};
  // localtime_r fails when the year does not fit its int, so the sign of the time tells which end
  // of the range to use.
  if (localtime_r(&when, &local) == nullptr) return when < 0 ? kEarliest : kLatest;
  const int year = local.tm_year + 1900;
  if (year < 1980) return kEarliest;
  if (year > 2107) return kLatest;
  DosStamp stamp;
  // The range checks above keep year - 1980 within its seven bits. 3 March 1995 packs as 15 * 512
  // + 3 * 32 + 3 = 7779.
  stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  stamp.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return stamp;
}

std::uint32_t dosSize(std::int64_t bytes) {
  if (bytes < 0) return 0;
  if (bytes > 0xFFFF'FFFFLL) return 0xFFFF'FFFFU;
  return static_cast<std::uint32_t>(bytes);
}

bool isHiddenName(std::string_view name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

std::optional<std::uint8_t> dosAttributesOfType(unsigned char type, std::string_view name) {
  switch (type) {
    case DT_DIR: return attributesOf(Kind::directory, true, name);
    case DT_REG: return attributesOf(Kind::file, true, name);
    case DT_LNK:
    case DT_UNKNOWN: return std::nullopt;
    default: return attributesOf(Kind::other, true, name);
  }
}

std::optional<DosEntry> dosEntryAt(int dirFd, const std::string& path) {
  struct stat st {};
  if (fstatat(dirFd, path.c_str(), &st, 0) != 0) return std::nullopt;
  DosEntry entry;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  entry.name = dosFormOf(std::string_view(path).substr(path.rfind('/') + 1));
  // Asks with the effective user's rights, and for regular files only, since attributesOf ignores
  // the answer for other kinds.
  const bool writable = S_ISREG(st.st_mode) && faccessat(dirFd, path.c_str(), W_OK, AT_EACCESS) == 0;
  entry.attributes = attributesOf(kindOf(st), writable, entry.name);
  entry.size = S_ISDIR(st.st_mode) ? 0 : dosSize(st.st_size);
  entry.stamp = dosStamp(st.st_mtim.tv_sec);
  return entry;
}

}  // namespace dos
