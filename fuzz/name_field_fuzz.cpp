// The file dialog's name field turned into its normal form and the two
// lists, from arbitrary texts typed in one of three folders (the working
// folder, one whose path is hundreds of characters long, one with UTF-8
// names): it always ends, creates nothing, the text stays within what was
// typed plus the folder shown and the parts the rules add, the field is the
// upper case of the spelling that lookups use, doing it again soon changes
// nothing more, and the lists keep their shape.
//
// Input: the default extension, a NUL byte, the name field's text (the
// whole input is the text, with ".LMP", when it holds no NUL byte). The
// input's length picks the folder shown when the text is typed.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cp437.h"
#include "directory_scan.h"
#include "drive_paths.h"
#include "entry_text.h"
#include "fuzz_check.h"

namespace {

using fuzzing::check;

// Rounds beyond one per two characters of the text: each round that
// changes the text uses up a ".\" of it (a long run of dots loses two at a
// time) or grows it by a "*" and a backslash, and a text too long for a
// path starts afresh.
constexpr int kRounds = 40;
constexpr int kRoundsUnsettled = 8;
constexpr std::size_t kLongestPath = 4096;

// A tree of demos, files and folders, gone when the process ends: the
// working folder DOOM\DEMOS, a folder 12 levels below it, a folder with
// UTF-8 names and one that is not UTF-8, and a link that loops.
class DemoTree {
 public:
  DemoTree() {
    const char* temporary = std::getenv("TMPDIR");
    std::string name = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                       "/dosutils-name-field-fuzz-XXXXXX";
    check(::mkdtemp(name.data()) != nullptr, "the scratch tree is made");
    root_ = name;
    const std::filesystem::path demos = root_ / "doom" / "demos";
    std::filesystem::path deep = demos;
    for (int level = 0; level < 12; ++level) deep /= "level-" + std::to_string(level) + "-of-a-deep-folder";
    for (const std::filesystem::path& folder :
         {demos / "sub.dir", demos / "Mixed Case", demos / "x.v19", demos / "jürgen", demos / "caf\xE9", deep}) {
      std::filesystem::create_directories(folder);
    }
    for (const auto* file : {"DEMO1.LMP", "demo2.lmp", "DEMO2.LMP", "README", "x.v19/E1.LMP", "sub.dir/.hidden",
                             "jürgen/café.lmp", "jürgen/\xFF.lmp", "caf\xE9/\x01\x1b[2J.lmp"}) {
      make(demos / file);
    }
    make(deep / "DEEP.LMP");
    std::filesystem::create_directory_symlink(".", demos / "loop");
    std::filesystem::current_path(demos);
    const std::string shown = dos::ioCurrentDrive() + dos::ioCurrentDir("C:");
    folders_ = {shown, shown + deep.lexically_relative(demos).string() + "\\", shown + "J\x81RGEN\\"};
    for (std::string& folder : folders_) std::replace(folder.begin(), folder.end(), '/', '\\');
    entries_ = entryCount();
  }
  ~DemoTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const std::string& folder(std::size_t pick) const { return folders_[pick % folders_.size()]; }
  std::size_t longestFolder() const { return folders_[1].size(); }
  bool unchanged() const { return entryCount() == entries_; }

 private:
  static void make(const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    check(out != nullptr, "a scratch file is made");
    std::fclose(out);
  }
  std::size_t entryCount() const {
    std::size_t count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(root_); it != std::filesystem::end(it); ++it) ++count;
    return count;
  }

  std::filesystem::path root_;
  std::array<std::string, 3> folders_;
  std::size_t entries_ = 0;
};

// The lists as a scan left them (a text that cannot be split keeps them).
void checkListShape(const std::vector<std::string>& names, int count) {
  check(count >= 0, "a count is not negative");
  check(names.size() == static_cast<std::size_t>(std::max(count, 1)) + 2,
        "a list holds its entries, index 0 and the empty end");
  const auto first = names.begin() + 1;
  const auto end = first + count;
  check(names.front().empty() && names.back().empty(), "index 0 and the end are empty");
  check(std::all_of(first, end, [](const std::string& n) { return !n.empty(); }), "listed names are not empty");
  check(std::is_sorted(first, end), "a list is sorted");
  if (count == 0) check(names[1] == "(keine)", "an empty list says so");
}

void checkScan(const dos::ScanState& scan) {
  checkListShape(scan.fileNames, scan.fileCount);
  checkListShape(scan.dirNames, scan.dirCount);
  check(scan.entryText == dos::dosUpperCase(scan.spelledText), "the field shows the spelling used in upper case",
        scan.entryText + " / " + scan.spelledText);
  // The parts are empty after a text that cannot be split.
  if (scan.drivePart.empty()) return;
  check(scan.spelledText.starts_with(scan.spelledFolder), "the spelling begins with the folder shown");
  const bool inner = scan.dirPart.size() > 1;
  check(!inner || scan.dirNames[1] != "(keine)", "a folder below the root can always be left");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DemoTree tree;
  const std::string_view input = fuzzing::bytes(data, size);
  const std::size_t nul = input.find('\0');
  const std::string text(nul == std::string_view::npos ? input : input.substr(nul + 1));

  const std::string collapsed = dos::collapseParentDirs(text);
  check(collapsed.size() <= text.size(), "collapsing parent folders never lengthens a path");
  check(dos::removeCurrentDirRefs(collapsed).size() <= collapsed.size(), "removing .\\ never lengthens a path");

  dos::ScanState scan;
  scan.defaultExtension = nul == std::string_view::npos ? ".LMP" : std::string(input.substr(0, nul));
  scan.entryText = tree.folder(size);
  dos::rescanLists(scan);
  scan.entryText = text;
  dos::rescanLists(scan);
  checkScan(scan);
  // The drive, the folder shown before a relative one, "*" before a bare
  // extension or the default pattern for a missing file part (twice when
  // an empty text's pattern ends in a folder); a text longer than a path
  // may be becomes the folder shown and that pattern.
  const std::size_t pattern = 1 + scan.defaultExtension.size();
  const std::size_t bound = std::max(tree.longestFolder() + text.size() + pattern, kLongestPath + 2) + 2 * pattern;
  check(scan.entryText.size() <= bound, "the normal form is the text and the parts the rules add",
        text + " -> " + scan.entryText);

  // Normalising the normal form again may move a trailing "." of the folder
  // part into the file part and give it its "*", or find it longer than a
  // path may be and start afresh from the folder shown; a ".\" that loses
  // its backslash joins the folder part to the file part. A default
  // extension with a folder in it (the dialog takes one from a typed folder
  // name with a dot, such as ".V19\X") may lengthen the text at every round
  // until it is too long, or take turns between two texts; all others soon
  // leave it as it is.
  const bool settles = scan.defaultExtension.find_first_of("\\/") == std::string::npos;
  std::string previous;
  const int settled = static_cast<int>(scan.entryText.size() / 2) + kRounds;
  const int rounds = settles ? settled : kRoundsUnsettled;
  for (int round = 1; round <= rounds && (!settles || previous != scan.entryText); ++round) {
    check(!settles || round < settled, "normalising again settles on one text", scan.entryText);
    previous = scan.entryText;
    dos::rescanLists(scan);
    checkScan(scan);
    check(scan.entryText.size() <= bound, "normalising again stays within the bound",
          previous + " -> " + scan.entryText);
  }
  check(tree.unchanged(), "nothing is created or removed");
  return 0;
}
