// The file dialog's name field turned into its normal form and the two
// lists, from arbitrary texts: it always ends, the text stays within what
// was typed plus the parts the rules add, doing it again soon changes
// nothing more, and the lists keep their shape.
//
// Input: the default extension, a NUL byte, the name field's text (the
// whole input is the text, with ".LMP", when it holds no NUL byte).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "directory_scan.h"
#include "drive_paths.h"
#include "entry_text.h"
#include "fuzz_check.h"

namespace {

using fuzzing::check;

// More than a path of 65 characters can give: each round that changes the
// text uses up a ".\" of it or grows it by a "*" and a backslash.
constexpr int kRounds = 40;
constexpr int kRoundsUnsettled = 8;
constexpr std::size_t kLongestPath = 65;

// A small tree of demos, files and folders as a working directory, gone
// when the process ends.
class DemoTree {
 public:
  DemoTree() {
    const char* temporary = std::getenv("TMPDIR");
    std::string name = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                       "/dosutils-name-field-fuzz-XXXXXX";
    check(::mkdtemp(name.data()) != nullptr, "the scratch tree is made");
    root_ = name;
    const std::filesystem::path demos = root_ / "doom" / "demos";
    for (const auto* folder : {"sub.dir", "Mixed Case", "x.v19"}) std::filesystem::create_directories(demos / folder);
    for (const auto* file : {"DEMO1.LMP", "demo2.lmp", "README", "x.v19/E1.LMP", "sub.dir/.hidden"}) {
      std::FILE* out = std::fopen((demos / file).c_str(), "w");
      check(out != nullptr, "a scratch file is made");
      std::fclose(out);
    }
    std::filesystem::current_path(demos);
  }
  ~DemoTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};

// A text that cannot be split leaves the lists as they were (here: as a
// fresh state has them) and the drive empty.
void checkListShape(const std::vector<std::string>& names, std::int16_t count, bool scanned) {
  check(count >= 0 && count <= dos::kListCapacity, "a list holds at most its capacity");
  check(names.size() == dos::kListCapacity + 1, "a list keeps its size");
  const auto first = names.begin() + 1;
  const auto end = first + count;
  check(std::all_of(first, end, [](const std::string& n) { return !n.empty(); }), "listed names are not empty");
  check(std::is_sorted(first, end), "a list is sorted");
  const auto rest = count == 0 && scanned ? first + 1 : end;
  check(std::all_of(rest, names.end(), [](const std::string& n) { return n.empty(); }), "no name past the count");
  if (count == 0 && scanned) check(names[1] == "(keine)", "an empty list says so");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DemoTree tree;
  static const std::string currentDir = dos::ioCurrentDir("C:");
  const std::string_view input = fuzzing::bytes(data, size);
  const std::size_t nul = input.find('\0');
  const std::string text(nul == std::string_view::npos ? input : input.substr(nul + 1));

  const std::string collapsed = dos::collapseParentDirs(text);
  check(collapsed.size() <= text.size(), "collapsing parent folders never lengthens a path");
  check(dos::removeCurrentDirRefs(collapsed).size() <= collapsed.size(), "removing .\\ never lengthens a path");

  dos::ScanState scan;
  scan.defaultExtension = nul == std::string_view::npos ? ".LMP" : std::string(input.substr(0, nul));
  scan.entryText = text;
  dos::rescanLists(scan);
  // The drive, the current folder before a relative one, "*" before a bare
  // extension or the default pattern for a missing file part (twice when
  // an empty text's pattern ends in a folder); a text longer than a path
  // may be becomes the current folder and that pattern.
  const std::size_t pattern = 1 + scan.defaultExtension.size();
  const std::size_t bound = std::max(2 + currentDir.size() + text.size() + pattern, kLongestPath) + 2 * pattern;
  check(scan.entryText.size() <= bound, "the normal form is the text and the parts the rules add",
        text + " -> " + scan.entryText);
  checkListShape(scan.fileNames, scan.fileCount, !scan.drivePart.empty());
  checkListShape(scan.dirNames, scan.dirCount, !scan.drivePart.empty());

  // Normalising the normal form again may move a trailing "." of the folder
  // part into the file part and give it its "*", or find it longer than a
  // path may be and start afresh from the current folder; a ".\" that
  // loses its backslash joins the folder part to the file part. A default
  // extension with a folder in it (the dialog takes one from a typed folder
  // name with a dot, such as ".V19\X") may lengthen the text at every round
  // until it is too long, or take turns between two texts; all others soon
  // leave it as it is.
  const bool settles = scan.defaultExtension.find_first_of("\\/") == std::string::npos;
  std::string previous;
  const int rounds = settles ? kRounds : kRoundsUnsettled;
  for (int round = 1; round <= rounds && (!settles || previous != scan.entryText); ++round) {
    check(!settles || round < kRounds, "normalising again settles on one text", scan.entryText);
    previous = scan.entryText;
    dos::rescanLists(scan);
    check(scan.entryText.size() <= bound, "normalising again stays within the bound",
          previous + " -> " + scan.entryText);
  }
  return 0;
}
