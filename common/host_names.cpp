#include "host_names.h"

#include <algorithm>
#include <optional>

#include "cp437.h"
#include "utf8.h"

namespace dos {
namespace {

// The code page 437 bytes of a host name, when it is UTF-8 and the code page
// has every one of its characters.
std::optional<std::string> cp437Spelling(std::string_view hostName) {
  std::string bytes;
  bytes.reserve(hostName.size());
  while (!hostName.empty()) {
    const Utf8Char c = decodeUtf8(hostName);
    const int byte = c.codePoint ? cp437FromUnicode(*c.codePoint) : -1;
    if (byte < 0) return std::nullopt;
    bytes += static_cast<char>(byte);
    hostName.remove_prefix(c.length);
  }
  return bytes;
}

// Each byte above 0x7F as its character; ASCII, control bytes included, stays.
std::string utf8FormOf(std::string_view dosName) {
  std::string text;
  text.reserve(dosName.size() * 2);
  for (const char c : dosName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text.append(cp437ToUtf8(byte));
    }
  }
  return text;
}

}  // namespace

std::string dosFormOf(std::string_view hostName) {
  std::string dosName;
  assignDosFormOf(dosName, hostName);
  return dosName;
}

void assignDosFormOf(std::string& dosName, std::string_view hostName) {
  // Most names are ASCII, which both sides spell alike.
  const bool ascii = std::all_of(hostName.begin(), hostName.end(), [](char c) { return (c & 0x80) == 0; });
  if (!ascii) {
    if (std::optional<std::string> bytes = cp437Spelling(hostName)) {
      dosName = std::move(*bytes);
      return;
    }
  }
  dosName.assign(hostName);
}

std::string dosFormOfPath(std::string_view hostPath) {
  std::string path;
  path.reserve(hostPath.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = hostPath.find('/', start);
    path.append(dosFormOf(hostPath.substr(start, slash - start)));
    if (slash == std::string_view::npos) return path;
    path += '/';
    start = slash + 1;
  }
}

std::vector<std::string> hostSpellingsOf(std::string_view dosName) {
  // The name a new entry gets comes first, so that finding agrees with
  // creating where two host names share the DOS form ("☺" and "Γÿ║").
  std::vector<std::string> spellings{newHostNameOf(dosName)};
  std::string other = spellings.front() == dosName ? utf8FormOf(dosName) : std::string(dosName);
  if (other != spellings.front()) spellings.push_back(std::move(other));
  return spellings;
}

std::string newHostNameOf(std::string_view dosName) {
  if (isValidUtf8(dosName) && !cp437Spelling(dosName)) return std::string(dosName);
  return utf8FormOf(dosName);
}

}  // namespace dos
