#pragma once
// The DOS view of the host file system: one drive C: rooted at "/", both
// separators, and DOS's case-blind lookup of each path component.
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// "\" or "/": on this host both separate directories.
inline bool isDosSeparator(char c) { return c == '\\' || c == '/'; }

// Equal under the DOS upper-case rule.
bool sameDosName(std::string_view a, std::string_view b);

// True for "C:" or "c:" at the start of name.
bool hasDrivePrefix(std::string_view name);

// The host path of a DOS (or host) name. Each existing component is taken
// as spelled when such an entry exists, else the first entry in byte order
// that equals it without regard to case; missing components keep the given
// spelling, so a file created through the result gets it. nullopt when the
// name starts with a drive other than C: or holds a NUL byte.
std::optional<std::string> hostPath(std::string_view dosName);

}  // namespace dos
