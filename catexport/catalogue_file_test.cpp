/*
 * Runs the catalogue code on real files: each test that needs one makes a temporary directory its
 * current one, writes katalog.lst there and opens it by that fixed name. The tests cover counting,
 * reading inside and across chunks, records the file has only in part or not at all, and what
 * opening does with missing, read-only and unreadable files. The isEmptyField tests need no file.
 */
#include "catalogue_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "catalogue_fixture.h"
#include "empty_field.h"
#include "test_support.h"

namespace dos {
namespace {

using catalogue_fixture::Game;
using catalogue_fixture::padded;
using catalogue_fixture::recordBytes;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::WorkingDirectory;
using testing_support::writeFile;

// Each title carries its record's number, so a read from a wrong offset shows up as a wrong title.
std::string numberedRecords(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += recordBytes({"Game " + std::to_string(i), "", "", {}});
  return bytes;
}

TEST(RecordCount, CountsWholeRecordsOnly) {
  // Sizes just below, at and above a multiple of 425; 1000 bytes are two records and 150 bytes
  // left over.
  const std::vector<std::pair<std::size_t, std::int64_t>> cases = {{0, 0}, {424, 0}, {425, 1}, {850, 2}, {1000, 2}};
  TempDir dir;
  WorkingDirectory here(dir.path());
  for (const auto& [size, count] : cases) {
    writeFile(dir.file("katalog.lst"), std::string(size, 'x'));
    Catalogue catalogue = openCatalogue();
    ASSERT_TRUE(catalogue.isOpen());
    // An optional without a value equals no count, so a failed seek fails here too.
    EXPECT_EQ(recordCount(catalogue), count) << size << " bytes";
  }
}

TEST(RecordCount, IsNotCutTo16Bits) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  int fd = ::open("katalog.lst", O_CREAT | O_WRONLY, 0644);
  // ftruncate sets the length, 41779207 bytes, without any data being written; the last 7 bytes
  // must not count as a record.
  ASSERT_EQ(::ftruncate(fd, 98304 * 425 + 7), 0);  // low 16 bits of the count: 32768
  ::close(fd);
  Catalogue catalogue = openCatalogue();
  EXPECT_EQ(recordCount(catalogue), 98304);
}

TEST(ReadRecord, ShowsTheTenFieldsAndFillsMissingBytesWithZero) {
  const Game game = {"Demo Game", "Id", "Box 3", {"one", "two", "three", "four", "five", "six", "seven"}};
  TempDir dir;
  WorkingDirectory here(dir.path());
  writeFile("katalog.lst", recordBytes({"first", "", "", {}}) + recordBytes(game) + "partial");
  Catalogue catalogue = openCatalogue();
  ASSERT_TRUE(readRecord(catalogue, 2));
  // The reference stays on the catalogue's one record, so after each readRecord below it shows the
  // record just read.
  const CatalogueRecord& record = catalogue.record();
  EXPECT_EQ(record.title(), padded("Demo Game", 25));
  EXPECT_EQ(record.author(), padded("Id", 25));
  EXPECT_EQ(record.boxDisk(), padded("Box 3", 25));
  for (std::size_t line = 1; line <= 7; ++line) {
    EXPECT_EQ(record.description(line), padded(game.descriptions[line - 1], 50));
  }

  // Record 3 begins at byte 850 and has 7 bytes in the file; the other 18 of its title are filled
  // in.
  ASSERT_TRUE(readRecord(catalogue, 3));
  EXPECT_EQ(record.title(), "partial" + std::string(18, '\0'));
  EXPECT_EQ(record.description(7), std::string(50, '\0'));
  // Record 9 would begin at byte 3400, far past the end at 857: still a success, with nothing but
  // zeros.
  ASSERT_TRUE(readRecord(catalogue, 9));
  EXPECT_EQ(record.title(), std::string(25, '\0'));
  // The chunk now starts at byte 3400, so going back to record 1 takes a new read.
  ASSERT_TRUE(readRecord(catalogue, 1));
  EXPECT_EQ(record.title(), padded("first", 25));
}

// The record the file ends in read after a chunk of whole ones: its missing
// bytes are zeros, not what the chunk held before.
TEST(ReadRecord, FillsTheRecordTheFileEndsInWithZerosAfterOtherRecords) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  // More than the 512 records of one chunk, so that record 601, at byte 255000, needs a second
  // read into the same buffer.
  writeFile("katalog.lst", numberedRecords(600) + "partial");
  Catalogue catalogue = openCatalogue();
  ASSERT_TRUE(readRecord(catalogue, 1));
  ASSERT_TRUE(readRecord(catalogue, 601));
  EXPECT_EQ(catalogue.record().title(), "partial" + std::string(18, '\0'));
  EXPECT_EQ(catalogue.record().description(7), std::string(50, '\0'));
}

TEST(ReadRecord, FindsEveryRecordAcrossManyReadsInAnyOrder) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  writeFile("katalog.lst", numberedRecords(1500));
  Catalogue catalogue = openCatalogue();
  // Reading 1 loads records 1 to 512, so 513 is the first to need a new chunk, and 1025 the next.
  // 2 and 700 then lie before the chunk held at that moment and force a read backwards.
  for (std::int64_t number : {1, 511, 512, 513, 1024, 1025, 1500, 2, 1499, 700}) {
    ASSERT_TRUE(readRecord(catalogue, number));
    EXPECT_EQ(catalogue.record().title(), padded("Game " + std::to_string(number), 25));
  }
  for (std::int64_t number = 1; number <= 1500; ++number) {
    // ASSERT rather than EXPECT, so that one wrong offset does not report hundreds of records.
    ASSERT_TRUE(readRecord(catalogue, number));
    ASSERT_EQ(catalogue.record().title(), padded("Game " + std::to_string(number), 25));
  }
}

TEST(IsEmptyField, TakesOnlyBlanksAsEmpty) {
  EXPECT_TRUE(isEmptyField(std::string(50, ' ')));
  // Zeros, as readRecord() fills in for missing bytes, do not make a field empty.
  EXPECT_FALSE(isEmptyField(std::string(50, '\0')));
  EXPECT_FALSE(isEmptyField(std::string(49, ' ') + "x"));
  EXPECT_FALSE(isEmptyField("\t" + std::string(49, ' ')));
}

TEST(IsEmptyField, FindsANonBlankAtAnyPositionOfAnyWidth) {
  // Widths on both sides of 16, 32 and 64, where a comparison in blocks would change over to its
  // remainder, and the record's own widths 25 and 50. A field of width 0 counts as empty.
  for (std::size_t width : {0, 1, 15, 16, 17, 25, 31, 32, 33, 50, 64, 65}) {
    EXPECT_TRUE(isEmptyField(std::string(width, ' '))) << width;
    for (std::size_t at = 0; at < width; ++at) {
      std::string field(width, ' ');
      field[at] = '\xFF';
      EXPECT_FALSE(isEmptyField(field)) << width << " at " << at;
      field[at] = '\xA0';  // a blank with the high bit set
      EXPECT_FALSE(isEmptyField(field)) << width << " at " << at;
    }
  }
}

TEST(OpenCatalogue, CreatesAMissingCatalogueAndFindsOneInAnyCase) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  {
    // In a scope of its own, so that the first catalogue is closed before its file is removed.
    Catalogue created = openCatalogue();
    ASSERT_TRUE(created.isOpen());
    EXPECT_EQ(recordCount(created), 0);
  }
  EXPECT_EQ(readFile(dir.file("katalog.lst")), "");
  ::unlink("katalog.lst");
  writeFile("KATALOG.LST", numberedRecords(2));
  Catalogue found = openCatalogue();
  EXPECT_EQ(recordCount(found), 2);
  // The upper-case file was used; no second one was created beside it.
  EXPECT_FALSE(fileExists(dir.file("katalog.lst")));
}

TEST(OpenCatalogue, ReadsACatalogueItMayNotWrite) {
  // The superuser is not held back by permission bits, so the chmod below would prove nothing
  // without another user.
  if (!testing_support::unprivilegedUserAvailable()) GTEST_SKIP() << "no user without the right to write everything";
  TempDir dir;
  WorkingDirectory here(dir.path());
  writeFile("katalog.lst", numberedRecords(3));
  ASSERT_EQ(::chmod("katalog.lst", 0444), 0);
  testing_support::handToUnprivileged(dir.path());
  const std::string title = testing_support::asUnprivileged([] {
    Catalogue catalogue = openCatalogue();
    // The title is copied into a string because the catalogue it comes from ends with the lambda.
    return catalogue.isOpen() && readRecord(catalogue, 3) ? std::string(catalogue.record().title()) : "not read";
  });
  EXPECT_EQ(title, padded("Game 3", 25));
}

TEST(OpenCatalogue, FailsWhereNoRecordCanBeRead) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  // Linux lets a directory be opened for reading, so falling back to read-only must not make this
  // an open catalogue.
  ASSERT_EQ(::mkdir("katalog.lst", 0755), 0);
  EXPECT_EQ(openCatalogue().error(), EISDIR);
  ::rmdir("katalog.lst");
  // The link's target lies in a directory that does not exist, so the file cannot be created
  // through it either.
  ASSERT_EQ(::symlink("missing/katalog.lst", "katalog.lst"), 0);
  EXPECT_EQ(openCatalogue().error(), ENOENT);
  ::unlink("katalog.lst");

  // Write permission alone is not enough: the catalogue has to stay closed and report EACCES.
  writeFile("katalog.lst", numberedRecords(2));
  ::chmod("katalog.lst", 0200);
  testing_support::handToUnprivileged(dir.path());
  const std::string writeOnly = testing_support::asUnprivileged([] {
    Catalogue catalogue = openCatalogue();
    // State and reason go back as one string, so the comparison below checks both.
    return std::string(catalogue.isOpen() ? "open" : "closed") + " " + std::strerror(catalogue.error());
  });
  EXPECT_EQ(writeOnly, std::string("closed ") + std::strerror(EACCES));
}

}  // namespace
}  // namespace dos
