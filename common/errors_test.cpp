#include "errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace dos {
namespace {

// Failures that tests cannot bring about on demand (a full file system when
// a file is created, a busy device) still get their DOS numbers.
TEST(DosErrorNumber, NamesEachKindOfFailureAsDosDoes) {
  struct Case {
    int err;
    int dosError;
  };
  const std::vector<Case> cases = {
      {ENOENT, 76}, {ELOOP, 76}, {EMFILE, 67}, {EACCES, 75}, {EISDIR, 75}, {EROFS, 70},
      {EBUSY, 70},  {ENXIO, 68}, {ENOSPC, 72}, {EFBIG, 72},  {EIO, 57},    {0, 57},
  };
  for (const Case& c : cases) EXPECT_EQ(dosErrorNumber(c.err), c.dosError) << c.err;
}

}  // namespace
}  // namespace dos
