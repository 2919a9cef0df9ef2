#pragma once
// For launcher tests: a fresh toolkit on a memory back end with the
// launcher's looks, working in a scratch folder DOOM\DEMOS of a temporary tree.
#include <filesystem>

#include <string>

#include "launcher.h"
#include "test_support.h"
#include "toolkit_fixture.h"
#include "windows.h"

namespace dos {

// A host path of ASCII names as the name field shows it: "C:", backslashes,
// upper case.
inline std::string shownPath(const std::string& hostPath) {
  std::string path = testing_support::dosPath(hostPath);
  for (char& c : path) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return path;
}

class LauncherFixture : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    winInit();
    setUpLauncherLooks();
  }

  // The folder below the tree's root, made with its parents.
  std::string folder(const std::string& relative) const {
    const std::string path = tree.path() + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
  }
  void file(const std::string& relative, std::size_t size = 10) const {
    testing_support::writeFile(tree.path() + "/" + relative, std::string(size, 'x'));
  }
  // The DOS spelling the dialog shows for a folder of the tree (its path
  // is ASCII), "\" at the end.
  std::string dosFolder(const std::string& relative) const { return shownPath(tree.path() + "/" + relative) + "\\"; }
  // The host's spelling of that folder as a DOS path, "\" at the end.
  std::string spelledFolder(const std::string& relative) const {
    return testing_support::dosPath(tree.path() + "/" + relative) + "\\";
  }

  static std::string madeTree(const testing_support::TempDir& dir) {
    std::filesystem::create_directories(dir.path() + "/doom/demos");
    return dir.path() + "/doom/demos";
  }

  testing_support::TempDir tree;
  testing_support::WorkingDirectory workingDirectory{madeTree(tree)};
};

}  // namespace dos
