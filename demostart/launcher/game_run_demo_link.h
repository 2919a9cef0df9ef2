#pragma once
// The demo goes to the game under a neutral name: engines that load the
// demo as a lump named after its file would put it in place of the IWAD's
// lump of that name (E1M1, MAP07, TEXTURE1, DEMO1, ...), and fail.
#include <string>
#include <string_view>

namespace dos {

// A symbolic link with a neutral name to the demo, in a private folder made
// below a temporary folder. The link and its folder are removed when the
// object goes, and by an ending signal before that. One at a time.
class DemoLink {
 public:
  DemoLink(const std::string& demoHostPath, const std::string& temporaryFolder);
  ~DemoLink();
  DemoLink(const DemoLink&) = delete;
  DemoLink& operator=(const DemoLink&) = delete;

  // 0 when the link is there, else the errno of what failed.
  int error() const { return error_; }
  // The link's path, for the game.
  const std::string& path() const { return path_; }

 private:
  int error_ = 0;
  std::string path_;
};

}  // namespace dos
