// catexport's work done by hand: katalog.lst read in large pieces, each
// record from the second on shown by its title and written as its labelled
// block to spiele.txt (a new file renamed over the old one).
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "same_work.h"

namespace {

using same_work::Output;

// Three fields of 25 bytes and seven description lines of 50: 75 + 350 = 425.
constexpr std::size_t kRecord = 425;
// A whole number of records, so none is split between two reads.
constexpr std::size_t kChunk = 512 * kRecord;
constexpr std::size_t kScreenFlush = 64 * 1024;
constexpr std::size_t kTextFlush = 1024 * 1024;

// Looks at the whole field without stopping at the first non-blank, so the loop's length does not
// depend on the data.
bool isBlank(const char* field, std::size_t width) {
  unsigned char other = 0;
  for (std::size_t i = 0; i < width; ++i) other |= field[i] != ' ';
  return other == 0;
}

// The label must be 12 bytes long. Returns the position after the CR LF, where the next line goes:
// a field of 25 takes 39 bytes.
char* putLine(char* out, const char* label, const char* field, std::size_t width) {
  std::memcpy(out, label, 12);
  std::memcpy(out + 12, field, width);
  std::memcpy(out + 12 + width, "\r\n", 2);
  return out + 12 + width + 2;
}

void exportRecord(const char* record, const same_work::ScreenForms& forms, Output& screen, Output& text) {
  char* shown = forms.show(record, 25, screen.room(3 * 25 + 2));
  *shown++ = '\n';
  screen.done(shown);

  // Room for the longest block: three short lines, all seven description lines and the closing
  // empty line, 117 + 448 + 2 = 567 bytes.
  char* out = text.room(3 * (12 + 25 + 2) + 7 * (12 + 50 + 2) + 2);
  out = putLine(out, "Spiel     : ", record, 25);
  out = putLine(out, "Autor     : ", record + 25, 25);
  out = putLine(out, "Box/Disk  : ", record + 50, 25);
  out = putLine(out, "Beschr.   : ", record + 75, 50);
  for (std::size_t line = 2; line <= 7; ++line) {
    const char* field = record + 75 + 50 * (line - 1);
    if (!isBlank(field, 50)) out = putLine(out, "            ", field, 50);
  }
  std::memcpy(out, "\r\n", 2);
  text.done(out + 2);
}

}  // namespace

int main() {
  const same_work::ScreenForms forms(same_work::utf8Locale());
  const int catalogue = same_work::openInput("katalog.lst");
  struct stat st {};
  if (::fstat(catalogue, &st) != 0) same_work::fail("katalog.lst");
  // The division drops an incomplete record at the end: 1000 bytes count as 2 records, and the
  // inner loop's bound leaves the last 150 bytes unread. An empty catalogue gives 0 records and an
  // empty text file.
  const auto records = static_cast<std::size_t>(st.st_size) / kRecord;
  Output screen(1, kScreenFlush);
  same_work::ReplacedFile textFile("spiele.txt");
  Output text(textFile.fd(), kTextFlush);

  char* chunk = static_cast<char*>(std::malloc(kChunk));
  if (chunk == nullptr) same_work::fail("out of memory");
  for (std::size_t first = 0; first < records; first += kChunk / kRecord) {
    const std::size_t got = same_work::readFull(catalogue, chunk, kChunk);
    // Record 1 is not exported.
    for (std::size_t at = first == 0 ? kRecord : 0; at + kRecord <= got; at += kRecord) {
      exportRecord(chunk + at, forms, screen, text);
    }
  }
  std::free(chunk);
  // Flushed before the commit, so the text is complete when it takes the old file's name.
  text.flush();
  textFile.commit();
  return 0;
}
