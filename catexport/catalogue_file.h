#pragma once
// katalog.lst opened for record access: records counted from its size and
// read by number, many at once, each shown where it was read.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "catalogue_record.h"
#include "line_file.h"

namespace dos {

class Catalogue {
 public:
  explicit Catalogue(int openError) : error_(openError) {}
  explicit Catalogue(LineFile file) : file_(std::move(file)) {}

  bool isOpen() const { return file_.isOpen(); }
  // errno of the failed open, seek or read; 0 while all went well.
  int error() const { return error_; }
  // The record of the last successful readRecord, until the next readRecord.
  const CatalogueRecord& record() const { return record_; }
  // That record was all there: none of its bytes was filled with 0x00.
  bool recordWhole() const { return recordWhole_; }

  friend std::optional<std::int64_t> recordCount(Catalogue& catalogue);
  friend bool readRecord(Catalogue& catalogue, std::int64_t number);

 private:
  bool holds(std::int64_t from) const;
  bool fill(std::int64_t from);

  LineFile file_;  // only its handle: records are read with pread
  // A view onto the chunk, or onto the record the file ends in filled up
  // (on the heap, so that the view survives a move).
  CatalogueRecord record_;
  bool recordWhole_ = false;
  std::vector<char> lastRecord_;
  // Many records read at once, file bytes from chunkStart_ on.
  std::vector<char> chunk_;
  std::int64_t chunkStart_ = 0;
  bool chunkHoldsEnd_ = false;
  int error_ = 0;
};

// katalog.lst in the current directory (in any letter case), for reading
// and writing, else for reading only; created empty when missing. A write-only
// open is never tried: it could not read a record. Not open, with error()
// set, when none of this works.
Catalogue openCatalogue();

// Whole records in the file: its size / 425, a trailing part not counted.
// nullopt (and error() set) when the size cannot be found.
std::optional<std::int64_t> recordCount(Catalogue& catalogue);

// Record number (1 or more) into record(); bytes the file does not have
// read as 0x00. False (and error() set) on a read error.
bool readRecord(Catalogue& catalogue, std::int64_t number);

}  // namespace dos
