#pragma once
// For tests: a fresh toolkit on a memory back end for each test.
#include <gtest/gtest.h>

#include <string>

#include "memory_backend.h"
#include "screen.h"
#include "toolkit.h"

namespace dos {

class ToolkitFixture : public ::testing::Test {
 protected:
  void SetUp() override { toolkitStart(backend); }
  void TearDown() override { toolkitStop(); }

  // The characters of width cells of screen memory from (row, col).
  static std::string screenText(int row, int col, int width) {
    std::string text;
    for (int c = col; c < col + width; ++c) text += static_cast<char>(screenCell(row, c).ch);
    return text;
  }

  MemoryBackend backend;
};

}  // namespace dos
