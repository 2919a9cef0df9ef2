#pragma once
// An output file that is replaced whole or not at all: written to a new
// file beside the target and renamed over it by commit(). Until then the
// old file stays as it was, also when the program is killed.
#include <string>
#include <string_view>

#include "line_file.h"

namespace dos {

class OutputFile {
 public:
  OutputFile() = default;  // the failed open
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the new file of an output that was not committed.
  ~OutputFile();

  bool isOpen() const { return lines_.isOpen(); }
  // What is written, with ioWriteLine.
  LineFile& lines() { return lines_; }
  // errno of the failed open, write, close or rename; 0 while all went well.
  int error() const { return error_ != 0 ? error_ : lines_.error(); }

  // Writes what is buffered, closes the file and puts it in the target's
  // place (a target written in place is cut off after what was written).
  // False, error() set, when any step fails: the target is then as it was,
  // unless it was written in place.
  bool commit();

  friend OutputFile openOutput(std::string_view name);

 private:
  void discard();

  LineFile lines_;
  std::string target_;
  std::string newPath_;  // empty while the target itself is written
  int slot_ = -1;        // newPath_'s place on the list of names a signal unlinks
  int error_ = 0;
};

// name (through the DOS name mapping) opened for output. Refused where
// ioOpenOrCreate would refuse it (a file the user may not write, a folder).
// Of a symbolic link the file it points to is replaced. The new file holds
// a "\" in its name, which no DOS name can spell, and gets the old file's
// owner, group and permission bits, or those of a file created anew. A
// device, a file mounted over the name, a folder that takes no new file,
// and an old file whose owner or mode the new one cannot get, are written
// in place as before.
OutputFile openOutput(std::string_view name);

}  // namespace dos
