#include "unique_handle.h"

#include <gtest/gtest.h>

#include <vector>

namespace dos {
namespace {

std::vector<int> released;
void noteRelease(int handle) { released.push_back(handle); }
using Noted = UniqueHandle<noteRelease>;

TEST(UniqueHandle, ReleasesEachHandleOnceWhereverMovesTakeIt) {
  released.clear();
  {
    Noted first(3);
    Noted second(std::move(first));
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.get(), 3);
    Noted third(5);
    third = std::move(second);  // 5 goes, 3 stays held
    EXPECT_EQ(released, (std::vector<int>{5}));
    EXPECT_EQ(third.get(), 3);
    Noted given(7);
    EXPECT_EQ(given.take(), 7);  // given up, not released
    given.reset(9);
  }
  EXPECT_EQ(released, (std::vector<int>{5, 9, 3}));
}

}  // namespace
}  // namespace dos
