#pragma once
// For the tests: what a stand-in game records, with the random part of the
// private folder that the demo's link lies in made readable.
#include <string>

namespace dos {

// The link to the demo in temporaryFolder, its folder's random part as XXXXXX.
inline std::string maskedLink(const std::string& temporaryFolder) {
  return temporaryFolder + "/demostart-XXXXXX/playback.lmp";
}

// text with the six random characters after each temporaryFolder +
// "/demostart-" as XXXXXX.
inline std::string withLinkFolderMasked(std::string text, const std::string& temporaryFolder) {
  const std::string folder = temporaryFolder + "/demostart-";
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at + 1)) {
    text.replace(at + folder.size(), 6, "XXXXXX");
  }
  return text;
}

}  // namespace dos
