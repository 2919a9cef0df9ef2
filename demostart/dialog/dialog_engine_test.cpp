#include "dialog.h"

#include "dialog_fixture.h"
#include "keyboard.h"
#include "toolkit_config.h"

namespace dos {
namespace {

using DialogEngineTest = DialogFixture;

// What a run leaves behind, in every part of the program-wide state, is
// gone after the next toolkit start, as each fixture relies on.
TEST_F(DialogEngineTest, StartsAfreshWithEveryToolkitStart) {
  dlgColorScheme(1);
  dlgColorScheme(2);  // scheme 0 takes scheme 1's colours
  dialogSettings().fieldWidth = 5;
  openFileDialog();
  backend.key(keys::tab);
  dlgRun();
  ASSERT_EQ(dlgEndKey(), keys::tab);
  setInsertMode(false);
  ASSERT_NE(toolkitConfig(), ToolkitConfig{});

  toolkitStart(backend);
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_EQ(dlgEndKey(), 0);
  EXPECT_EQ(dialogColors(), DialogColors{});
  EXPECT_EQ(dialogSettings().fieldWidth, 32);
  EXPECT_EQ(toolkitConfig(), ToolkitConfig{});
  EXPECT_TRUE(insertMode());
  dlgColorScheme(0);  // the first load again: scheme 0 is all zeros
  EXPECT_EQ(dialogColors(), DialogColors{});
}

}  // namespace
}  // namespace dos
