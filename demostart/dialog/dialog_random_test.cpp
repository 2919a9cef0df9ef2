#include <random>

#include "dialog.h"
#include "dialog_fixture.h"
#include "dialog_keys.h"
#include "keyboard.h"
#include "mouse_zones.h"

namespace dos {
namespace {

using Mouse = MouseEvent::Action;

// Long random streams of keys, clicks, double clicks and drags on a dialog
// with every kind of item, while the program between steps changes enable
// states, focus and list contents as the launcher does.
class RandomDialogTest : public DialogFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  static constexpr int kEvents = 3000;

  void SetUp() override {
    DialogFixture::SetUp();
    rng.seed(GetParam());
    dialogColors().button3D = GetParam() % 2;
    dialogColors().dialogFrameStyle = static_cast<std::int16_t>(GetParam() % 3);
    top = static_cast<std::int16_t>(GetParam() % 4 == 0 ? 0 : 4);
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  KeyCode randomKey() {
    // Beside the dialog's keys: F1, Ctrl+A with and without its scan code,
    // and a code page 437 letter.
    static const std::vector<KeyCode> pool = [] {
      std::vector<KeyCode> all = dialogKeys();
      all.insert(all.end(), {0x3B00, 0x1E01, 0x0001, 0x0094});
      return all;
    }();
    return pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
  }

  void scriptEvent() {
    const int kind = pick(1, 100);
    if (kind <= 60) {
      backend.key(randomKey());
    } else if (kind <= 90) {
      backend.pause(static_cast<std::uint32_t>(pick(0, 8)));
      backend.click(pick(2, 25), pick(1, 66));
    } else {
      // All events are queued before the first step, so top and left hold the place where
      // dlgCreate put the dialog.
      const int row = windowRow(), col = windowCol();
      backend.mouse(Mouse::press, row, pick(col, col + 53));
      for (int n = pick(0, 4); n > 0; --n) backend.mouse(Mouse::drag, pick(1, 25), pick(1, 80));
      backend.mouse(Mouse::release, pick(1, 25), pick(1, 80));
    }
  }

  // Where the window's title line may be now: mostly where the dialog is.
  int windowRow() { return chance(80) ? top : pick(1, 25); }
  // 27 is the last column where 54 columns still fit: 27 + 53 = 80.
  int windowCol() { return chance(80) ? left : pick(1, 27); }

  void betweenSteps() {
    if (chance(10)) dlgEnable(pick(1, 5), pick(0, 2));
    if (chance(5)) dlgFocus(pick(0, 6));
    if (chance(5)) {
      // A rescan: a fresh list of another length, "(keine)" for none.
      const int count = pick(0, 30);
      files = count == 0 ? std::vector<std::string>{"", "(keine)", ""} : numbered("F", count);
    }
    if (chance(3)) dlgRedraw();
  }

  void expectSelectionsInTheirLists() {
    const auto inside = [](int index, const std::vector<std::string>& list, std::size_t first) {
      int count = 0;
      while (first + static_cast<std::size_t>(count) < list.size() &&
             !list[first + static_cast<std::size_t>(count)].empty())
        ++count;
      return index >= 1 && index <= std::max(count, 1);
    };
    ASSERT_TRUE(inside(fileSelection, files, 1)) << fileSelection;
    ASSERT_TRUE(inside(dirSelection, dirs, 1)) << dirSelection;
    ASSERT_TRUE(inside(choice, choices, 0)) << choice;
  }

  std::mt19937 rng;
  std::vector<std::string> choices{"red", "green", "blue", "cyan"};
  int choice = 1;
};

TEST_P(RandomDialogTest, NeverBreaksKeepsSelectionsInTheirListsAndCloseGivesTheScreenBack) {
  const std::vector<Cell> before = screenCells();
  // Each entry fills the field's 65 characters: 10 + 55 and 5 + 60.
  history = std::string("C:\\A\\*.LMP") + std::string(55, ' ') + "C:\\B\\" + std::string(60, ' ');
  openFileDialog();
  ASSERT_EQ(dlgAddList(14, 38, "^Pick", 15, 38, 10, choices, 0, choice, 1), 5);
  for (int i = 0; i < kEvents; ++i) scriptEvent();
  int steps = 0;
  try {
    // Stops after 12000 steps, so that steps which take no input end in FAIL instead of running
    // forever.
    for (; steps < 4 * kEvents; ++steps) {
      const int item = dlgRun();
      ASSERT_GE(item, 0);
      ASSERT_LE(item, 5);
      // Checked before betweenSteps, which may shorten files and leave the selection too high
      // until the next redraw.
      expectSelectionsInTheirLists();
      betweenSteps();
    }
    FAIL() << "the steps did not use up the script";
  } catch (const ScriptEnded&) {
  }
  EXPECT_GT(steps, 100);
  expectSelectionsInTheirLists();
  EXPECT_LE(name.size(), 65u);
  // ScriptEnded can break off a step midway, so closing is checked from whatever state that
  // leaves.
  dlgClose();
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(zoneCount(), 0);
  EXPECT_EQ(winCount(), 0);
}

// The range excludes 9. Seeds 1 to 6 already pair both button styles with all three frame styles,
// and 4 and 8 centre the dialog's row.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomDialogTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace dos
