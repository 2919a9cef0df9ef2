#pragma once
// An output file (FILES.GET, shit.csi, spiele.txt), opened as a shell's ">"
// opens it and then replaced, written in place, or written to a stream,
// whichever the opened file allows.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "line_file.h"
#include "signal_undo.h"
#include "unique_handle.h"

namespace dos {

class OutputFile {
 public:
  OutputFile() = default;  // the failed open
  OutputFile(OutputFile&& other) noexcept = default;
  // Assigning over an output would have to undo it first; none is.
  OutputFile& operator=(OutputFile&& other) = delete;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // An output that was not committed: its new file is removed, one written
  // in place is cut after what was written.
  ~OutputFile();

  bool isOpen() const { return lines_.isOpen(); }
  // What is written, with ioWriteLine.
  LineFile& lines() { return lines_; }
  // errno of the failed open, write, close or rename; 0 while all went well.
  // ESTALE: the target's name was given to another file during the run.
  int error() const { return error_ != 0 ? error_ : lines_.error(); }

  // Writes what is buffered and finishes the output as its way promises.
  // False, error() set, when any step fails.
  bool commit();

  friend OutputFile openOutput(std::string_view name);

 private:
  enum class Way { replace, inPlace, stream };

  explicit OutputFile(int openError) : error_(openError) {}
  // Replace: a new file beside the target takes its place whole at commit;
  // until then, and after a failure or a kill, the target stays as it was.
  static OutputFile replacing(int target, const struct stat& opened);
  // Write in place: the target itself, from its start, cut at the end; a
  // failure or a kill leaves it cut after what was written.
  static OutputFile inPlace(int target);
  // Write to a stream: the lines go where fd goes, in order with what else
  // goes there; nothing is replaced or cut.
  static OutputFile toStream(int fd);

  bool stillTheTarget() const;
  bool putInPlace();
  void discard();

  LineFile lines_;
  Way way_ = Way::stream;
  UndoSlot slot_;
  int error_ = 0;
  // A replaced output: the target's folder (a descriptor), the target's
  // name and the new file's there, and the file opened as the target.
  FileDescriptor folder_;
  std::string targetName_;
  std::string newName_;
  struct stat target_ {};
};

// name (through the DOS name mapping) opened for writing as a shell's ">"
// opens it: the kernel follows a symbolic link (and refuses one its link
// protection forbids), a missing file is created, a FIFO without a reader is
// an error. The program's own standard output or error, a terminal, FIFO or
// device is written to as a stream; a regular file is replaced (the link
// stays; the new file, hidden with a "\" in its name that no DOS name can
// spell, gets the old one's owner, group and mode), or written in place
// where it cannot be: a file mounted over its name, a folder that takes no
// new file, an owner the new file cannot get.
OutputFile openOutput(std::string_view name);

}  // namespace dos
