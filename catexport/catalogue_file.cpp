/*
 * Serves records by number from a chunk of the file kept in memory. readRecord() asks holds()
 * whether the chunk covers the record, has fill() read a new chunk starting at that record if not,
 * and points record_ into the chunk. The next fill() overwrites those bytes, so a record has to be
 * used or copied before another is read.
 */
#include "catalogue_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "write_all.h"

namespace dos {
namespace {

constexpr std::int64_t kRecordSize = CatalogueRecord::kSize;
constexpr std::size_t kChunkRecords = 512;

}  // namespace

Catalogue openCatalogue() {
  LineFile file = ioOpenOrCreate("katalog.lst", Access::readOnly);
  if (!file.isOpen()) return Catalogue(errno);
  return Catalogue(std::move(file));
}

std::optional<std::int64_t> recordCount(Catalogue& catalogue) {
  const int fd = catalogue.file_.fd();
  const off_t here = ::lseek(fd, 0, SEEK_CUR);
  // A failed first seek skips the second, so errno still tells of the first.
  const off_t size = here < 0 ? -1 : ::lseek(fd, 0, SEEK_END);
  if (size < 0 || ::lseek(fd, here, SEEK_SET) < 0) {
    catalogue.error_ = errno;
    return std::nullopt;
  }
  return size / kRecordSize;
}

// The chunk has the record at `from`, or all of the file that is left there.
bool Catalogue::holds(std::int64_t from) const {
  const std::int64_t end = chunkStart_ + static_cast<std::int64_t>(chunk_.size());
  // A record cut short is held only if the file is known to end in this chunk. A from beyond end
  // is refused, which keeps the source pointer in readRecord() inside the chunk.
  return from >= chunkStart_ && (from + kRecordSize <= end || (chunkHoldsEnd_ && from <= end));
}

bool Catalogue::fill(std::int64_t from) {
  const std::size_t wanted = kChunkRecords * CatalogueRecord::kSize;
  chunk_.resize(wanted);
  const std::int64_t got = readAllAt(file_.fd(), chunk_, from);
  if (got < 0) {
    error_ = errno;
    chunk_.clear();
    return false;
  }
  // Fewer than 512 * 425 = 217600 bytes mean that the file ended.
  chunkHoldsEnd_ = static_cast<std::size_t>(got) < wanted;
  chunk_.resize(static_cast<std::size_t>(got));
  chunkStart_ = from;
  return true;
}

bool readRecord(Catalogue& catalogue, std::int64_t number) {
  const std::int64_t from = (number - 1) * kRecordSize;
  if (!catalogue.holds(from) && !catalogue.fill(from)) return false;
  const std::int64_t left = catalogue.chunkStart_ + static_cast<std::int64_t>(catalogue.chunk_.size()) - from;
  const auto present = static_cast<std::size_t>(std::clamp<std::int64_t>(left, 0, kRecordSize));
  const char* source = catalogue.chunk_.data() + (from - catalogue.chunkStart_);
  catalogue.recordWhole_ = present == CatalogueRecord::kSize;
  if (catalogue.recordWhole_) {
    catalogue.record_ = CatalogueRecord(source);
    return true;
  }
  // Filled up in a buffer of its own, because holds() takes the chunk's size for the end of the
  // file's bytes.
  std::vector<char>& last = catalogue.lastRecord_;
  last.assign(source, source + present);
  last.resize(CatalogueRecord::kSize, '\0');
  catalogue.record_ = CatalogueRecord(last.data());
  return true;
}

}  // namespace dos
