#include "frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "powertools.h"

namespace dos {
namespace {

TEST(SetUpFrame, RestoresEveryDefaultAndTheInsertState) {
  // Values unlike the defaults, so that a set-up that did nothing would fail below.
  toolkitConfig.editWidth = 3;
  toolkitConfig.editSelectAttr = 0x0F;
  toolkitConfig.doubleClickTicks = 99;
  toolkitConfig.scrollArrowAttr = 0;
  ptState.insertMode = false;
  setUpFrame();
  EXPECT_EQ(toolkitConfig.editWidth, 80);
  EXPECT_EQ(toolkitConfig.editFieldAttr, 0);
  EXPECT_EQ(toolkitConfig.editSelectAttr, 0);
  EXPECT_EQ(toolkitConfig.editPreselect, -1);
  EXPECT_EQ(toolkitConfig.doubleClickTicks, 6);
  EXPECT_EQ(toolkitConfig.buttonAttr, 0x20);
  EXPECT_EQ(toolkitConfig.buttonHotAttr, 0x2e);
  EXPECT_EQ(toolkitConfig.scrollLeftChar, 0x11);
  EXPECT_EQ(toolkitConfig.scrollRightChar, 0x10);
  EXPECT_EQ(toolkitConfig.scrollDownChar, 0x1f);
  EXPECT_EQ(toolkitConfig.scrollUpChar, 0x1e);
  EXPECT_EQ(toolkitConfig.scrollTrackChar, 0xb1);
  EXPECT_EQ(toolkitConfig.scrollHThumbChar, 0x1d);
  EXPECT_EQ(toolkitConfig.scrollVThumbChar, 0x12);
  EXPECT_EQ(toolkitConfig.scrollTrackAttr, 8);
  EXPECT_EQ(toolkitConfig.scrollArrowAttr, 0x1e);
  EXPECT_TRUE(ptState.insertMode);
}

// Global because a CursorHandler is a plain function pointer, and a lambda converts to one only
// without captures.
std::vector<bool> cursorCalls;

TEST(SetCursorVisible, ReachesTheRegisteredHandlerWithAnyNonzeroAsVisible) {
  setCursorHandler([](bool visible) { cursorCalls.push_back(visible); });
  setCursorVisible(1);
  setCursorVisible(0);
  setCursorVisible(-1);
  setCursorHandler(nullptr);
  setCursorVisible(1);  // without a screen nothing happens
  EXPECT_EQ(cursorCalls, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace dos
