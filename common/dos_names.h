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

// The host path of a DOS name. Each component is looked up in its spelling
// (UTF-8 form, then its bytes, see host_names.h), then in its upper case,
// then as the first entry in byte order whose DOS form equals it without
// regard to case; a component that names nothing gets its new host name,
// so that a file created through the result gets it. nullopt when the name
// starts with a drive other than C: or holds a NUL byte.
std::optional<std::string> hostPath(std::string_view dosName);

}  // namespace dos
