/*
 * Checks the dialog engine's drawing cell by cell, as character and attribute, and the colours its
 * schemes load. The fixture gives each test scheme 4 with some colours replaced and a patterned
 * screen, so cells not restored on closing differ from the snapshot. Adding an item already draws
 * it, so whatever the first drawing should show is set before the dialog opens; later changes need
 * dlgRedraw or dlgRun to appear. Keys are queued before dlgRun, which waits for them.
 */
#include "dialog.h"

#include "cell_text.h"
#include "dialog_fixture.h"
#include "keyboard.h"
#include "mouse_zones.h"
#include "toolkit_config.h"

namespace dos {
namespace {

using DialogLooksTest = DialogFixture;

// attrs needs one value for each character of text: its iterator advances with text and is not
// checked against the end.
void expectRow(int row, int col, std::string_view text, std::initializer_list<int> attrs) {
  auto attr = attrs.begin();
  for (std::size_t i = 0; i < text.size(); ++i, ++attr) {
    const Cell cell = screenCell(row, col + static_cast<int>(i));
    EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(text[i])) << row << "," << col + static_cast<int>(i);
    EXPECT_EQ(cell.attr, *attr) << row << "," << col + static_cast<int>(i);
  }
}

// On 25 rows, (25 - 18) / 2 gives row 3, and (80 - 54) / 2 + 1 gives column 14, so the window
// covers rows 3 to 20 and columns 14 to 67.
TEST_F(DialogLooksTest, CreateCentresAtRow3Column14WritesThatBackAndCloseRestoresEverything) {
  const std::vector<Cell> before = screenCells();
  std::int16_t row = 0, col = 0;
  // Scheme 4 gives arrows and track the same 0x70; a different arrow value shows that each setting
  // takes its own colour.
  dialogColors().listArrowAttr = 0x72;
  dlgCreate(row, col, 18, 54, " DEMO-START ", 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 14);
  // Frame style 0: the whole top line in titleAttr, the title centred in it.
  for (int c = 14; c <= 67; ++c) EXPECT_EQ(screenCell(3, c).attr, 0x5F) << c;
  EXPECT_EQ(screenText(3, 35, 12), " DEMO-START ");
  EXPECT_EQ(screenCell(3, 16).ch, 0xFE);  // the close box
  EXPECT_EQ(screenCell(10, 30), (Cell{' ', 0x7F}));
  EXPECT_EQ(screenCell(20, 67), (Cell{' ', 0x7F}));
  EXPECT_EQ(screenCell(21, 68).attr, 0x07);  // shadow type 2
  EXPECT_TRUE(mouseVisible());
  const ToolkitConfig& t = toolkitConfig();
  EXPECT_EQ(t.editWidth, 32);
  EXPECT_EQ(t.editFieldAttr, 0x4F);
  EXPECT_EQ(t.editSelectAttr, 0x0F);
  EXPECT_EQ(t.editPreselect, 1);
  EXPECT_EQ(t.scrollTrackAttr, 0x70);
  EXPECT_EQ(t.scrollArrowAttr, 0x72);

  dlgClose();
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(t.editWidth, 80);
  EXPECT_EQ(t.editFieldAttr, 0);
  EXPECT_EQ(t.editSelectAttr, 0x0F);
  EXPECT_FALSE(mouseVisible());
  EXPECT_EQ(zoneCount(), 0);

  // A pointer shown before stays shown.
  mouseShow();
  dlgCreate(row, col, 18, 54, " DEMO-START ", 1);
  dlgClose();
  EXPECT_TRUE(mouseVisible());
}

TEST_F(DialogLooksTest, OnlyATitleAtTheTopColoursTheTopLineOfAFramelessWindow) {
  struct Case {
    std::int16_t position;
    int topLineAttr;
  };
  // Positions 3 and 4 stand on either side of the limit below which the top line takes titleAttr.
  for (const Case c : {Case{1, 0x5F}, Case{3, 0x5F}, Case{4, 0x7F}, Case{6, 0x7F}}) {
    dialogSettings().titlePosition = c.position;
    std::int16_t row = 3, col = 14;
    dlgCreate(row, col, 10, 30, "T", 1);
    EXPECT_EQ(screenCell(3, 20).attr, c.topLineAttr) << "title position " << c.position;
    dlgClose();
  }
}

TEST_F(DialogLooksTest, AGivenPositionStaysAndAFramedWindowGetsNoTitleBar) {
  dialogColors().dialogFrameStyle = 2;
  // Only the 0 is replaced, by (80 - 20) / 2 + 1 = 31. The one-letter title then lands at 31 + (20
  // - 1) / 2 = 40.
  std::int16_t row = 4, col = 0;
  dlgCreate(row, col, 10, 20, "T", 1);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 31);
  EXPECT_EQ(screenCell(4, 31), (Cell{0xC9, 0x7F}));
  EXPECT_EQ(screenCell(4, 40), (Cell{'T', 0x5F}));
  EXPECT_EQ(screenCell(4, 41), (Cell{0xCD, 0x7F}));
}

TEST_F(DialogLooksTest, ADialogWithoutItsOwnWindowGivesBackWhatItsItemsCovered) {
  const std::vector<Cell> before = screenCells();
  std::int16_t row = 2, col = 2;
  dlgCreate(row, col, 10, 30, "unused", 0);
  EXPECT_EQ(screenCell(2, 2), before[81]);  // no window drawn
  std::string text = "abc", earlier;
  // The field lands on row 4 and the button starts on row 7, both inside rows 2 to 11 and columns
  // 2 to 31, the area dlgClose puts back.
  dlgAddField(1, 1, "^Name", 2, 1, 10, text, earlier);
  dlgAddButton(5, 1, "^Go");
  EXPECT_NE(screenCells(), before);
  dlgClose();
  EXPECT_EQ(screenCells(), before);
  EXPECT_EQ(zoneCount(), 0);
}

TEST_F(DialogLooksTest, LabelsShowTheHotKeyInForegroundsOnTheWindowAndTheCurrentLabelIsRestoredOnLeaving) {
  dialogColors().labelAttr = 0x02;  // only foregrounds count
  dialogColors().labelHotAttr = 0x0E;
  dialogColors().currentLabelAttr = 0x1A;
  openFileDialog();
  expectRow(7, 8, "Dateiname", {0x72, 0x72, 0x72, 0x72, 0x72, 0x7E, 0x72, 0x72, 0x72});
  std::vector<Cell> whileEditing;
  // Copies the screen while dlgRun waits for input. The copy is read before the next step, whose
  // own waits could overwrite it.
  setIdleCallback([&] { whileEditing = screenCells(); });
  backend.key(keys::tab);
  dlgRun();
  const auto cell = [&](int r, int c) { return whileEditing[static_cast<std::size_t>((r - 1) * 80 + c - 1)]; };
  for (int c = 8; c <= 16; ++c) EXPECT_EQ(cell(7, c).attr, 0x1A) << c;
  // The focus is on the file list now: its label is current, the field's is back.
  backend.key(keys::esc);
  // The Tab only stored a forward direction. This step carries it out, giving the field's label
  // its normal look and marking the list's; Esc then moves no focus, so that mark stays.
  dlgRun();
  expectRow(7, 8, "Dateiname", {0x72, 0x72, 0x72, 0x72, 0x72, 0x7E, 0x72, 0x72, 0x72});
  EXPECT_EQ(screenText(10, 8, 7), "Dateien");
  EXPECT_EQ(screenCell(10, 8).attr, 0x1A);
}

TEST_F(DialogLooksTest, ADisabledLabelIsAllInItsColourFromTheNextDrawing) {
  openFileDialog();
  dlgEnable(3, 0);
  EXPECT_EQ(screenCell(10, 25).attr, 0x7F);  // not yet: the hot key stands out
  dlgRedraw();
  for (int c = 25; c <= 37; ++c) EXPECT_EQ(screenCell(10, c).attr, 0x78) << c;
}

TEST_F(DialogLooksTest, LabelsOfMoreThan29CharactersAreRefused) {
  openFileDialog();
  std::string text, earlier;
  int index = 1;
  const std::string long30(30, 'x'), long29(29, 'x');
  EXPECT_EQ(dlgAddButton(15, 3, long30), 0);
  EXPECT_EQ(dlgAddField(14, 3, long30, 15, 3, 5, text, earlier), 0);
  EXPECT_EQ(dlgAddList(14, 3, long30, 15, 3, 5, files, 1, index, 0), 0);
  // Number 5 directly follows the four items of openFileDialog, so the refused calls used up no
  // numbers.
  EXPECT_EQ(dlgAddField(14, 3, long29, 15, 3, 5, text, earlier), 5);
}

TEST_F(DialogLooksTest, ARaisedButtonHasLightTopLeftAndDarkBottomRightEdgesOnTheBackgroundFound) {
  openFileDialog();
  const int light = 0x7F, dark = 0x78, face = 0x70;
  // The label's 6 cells plus 4 give columns 43 to 52. The bottom-left corner belongs to the light
  // edge, the top-right one to the dark edge.
  expectRow(11, 43, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
            {light, light, light, light, light, light, light, light, light, dark});
  expectRow(12, 43, "\xB3   Ok   \xB3", {light, face, face, face, light, face, face, face, face, dark});
  expectRow(13, 43, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
            {light, dark, dark, dark, dark, dark, dark, dark, dark, dark});
  dlgEnable(4, 0);
  dlgRedraw();
  expectRow(12, 45, "  Ok  ", {dark, dark, dark, dark, dark, dark});
  dlgEnable(4, 1);
  dlgFocus(4);
  // A plain x neither moves the focus nor reaches an item, so it ends the step with the button
  // unpressed and still drawn as current.
  backend.key('x');
  dlgRun();
  expectRow(12, 45, "  Ok  ", {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F});
}

TEST_F(DialogLooksTest, AFlatButtonIsItsLabelInTheButtonColours) {
  dialogColors().button3D = 0;
  openFileDialog();
  expectRow(11, 43, "  Ok  ", {0x5F, 0x5F, 0x5E, 0x5F, 0x5F, 0x5F});
  dlgFocus(4);
  backend.key('x');
  dlgRun();
  expectRow(11, 43, "  Ok  ", {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F});
  dlgEnable(4, 0);
  dlgRedraw();
  expectRow(11, 43, "  Ok  ", {0x50, 0x50, 0x50, 0x50, 0x50, 0x50});
}

TEST_F(DialogLooksTest, FieldsShowTheirLastColumnsAndAMarkerAndListsTheirRowsWithTheSelectionInValue18) {
  // A path's end holds its folder and pattern.
  name = "START" + std::string(40, 'n') + "END";
  fileSelection = 2;
  openFileDialog();
  // The name has 5 + 40 + 3 = 48 characters; showing 32 drops the first 16, which leaves 29 n's
  // and END.
  EXPECT_EQ(screenText(8, 8, 32), std::string(29, 'n') + "END");
  for (int c = 8; c <= 39; ++c) EXPECT_EQ(screenCell(8, c).attr, 0x1E) << c;
  EXPECT_EQ(screenCell(8, 40), (Cell{0x19, 0x70}));
  EXPECT_EQ(screenCell(8, 41), (Cell{' ', 0x7F}));
  const char* const rows[] = {"DEMO1         ", "DEMO2         ", "DEMO3         ", "DEMO4         ", "DEMO5         ",
                              "DEMO6         ", "DEMO7         ", "DEMO8         ", "DEMO9         "};
  for (int r = 11; r <= 19; ++r) {
    EXPECT_EQ(screenText(r, 8, 14), rows[r - 11]) << r;
    EXPECT_EQ(screenCell(r, 8).attr, r == 12 ? 0xF0 : 0x1E) << r;
  }
  EXPECT_EQ(screenText(14, 25, 14), "              ");  // three directories only
  EXPECT_EQ(screenCell(11, 22), (Cell{0xB3, 0x73}));    // no scroll bar outside the step
}

TEST_F(DialogLooksTest, AnEntryWiderThanItsListShowsItsFirstCharactersAndATilde) {
  // In 14 cells, 14 characters fit whole, while 15 are cut to the first 13 and the tilde. The list
  // starts at entry 1, so the leading empty text does not end it.
  files = {"", "FOURTEEN.CHARS", "FIFTEEN.CHARS.X", "averylongdemoname.lmp", "\x82t\x82.lmp", ""};
  openFileDialog();
  EXPECT_EQ(screenText(11, 8, 14), "FOURTEEN.CHARS");
  EXPECT_EQ(screenText(12, 8, 14), "FIFTEEN.CHARS~");
  EXPECT_EQ(screenText(13, 8, 14), "averylongdemo~");
  EXPECT_EQ(screenText(14, 8, 14), "\x82t\x82.lmp       ");
  EXPECT_EQ(screenText(12, 22, 1), "\xB3");  // the frame beside the list stays
}

TEST_F(DialogLooksTest, RedrawClampsListIndexesIntoTheirLists) {
  openFileDialog();
  fileSelection = 25;
  dirSelection = -3;
  dlgRedraw();
  EXPECT_EQ(fileSelection, 20);
  EXPECT_EQ(dirSelection, 1);
  EXPECT_EQ(screenText(19, 8, 6), "DEMO20");
  // Assignment keeps the vector object the engine refers to. With no closing empty text the list
  // ends where the vector does, so index 20 is clamped to 1.
  files = {"", "ONLY"};  // a fresh list, as a rescan makes
  dlgRedraw();
  EXPECT_EQ(fileSelection, 1);
  EXPECT_EQ(screenText(11, 8, 14), "ONLY          ");
  EXPECT_EQ(screenText(12, 8, 14), "              ");
}

TEST_F(DialogLooksTest, SchemeFourHasTheLaunchersRolesAndSchemesAboveFiveCountAsFive) {
  ColorSchemes schemes;
  DialogColors c;
  schemes.load(4, c);
  EXPECT_EQ(c.windowAttr, 0x75);
  EXPECT_EQ(c.titleAttr, 0x5F);
  EXPECT_EQ(c.currentButtonAttr, 0x0F);
  EXPECT_EQ(c.disabledLabelAttr, 0x78);
  EXPECT_EQ(c.menuAttr6, 0xF0);
  EXPECT_EQ(c.listSelectAttr, 0x0F);
  EXPECT_EQ(c.dialogFrameStyle, 0);
  EXPECT_EQ(c.button3D, 1);
  EXPECT_EQ(c.spare29, 0x0F);
  DialogColors five, nine;
  schemes.load(5, five);
  schemes.load(9, nine);
  EXPECT_EQ(nine, five);
  EXPECT_EQ(five.titleAttr, 0x07);
}

TEST_F(DialogLooksTest, SchemeZeroIsZerosUntilTheSecondLoadSavesTheColoursBeforeIt) {
  ColorSchemes schemes;
  DialogColors c;
  c.windowAttr = 0x42;
  // The first load saves nothing, so 0x42 is lost and the second load finds only zeros to keep.
  schemes.load(0, c);
  EXPECT_EQ(c, DialogColors{});
  schemes.load(2, c);  // the second load keeps the all-zero colours
  schemes.load(3, c);
  schemes.load(0, c);
  EXPECT_EQ(c, DialogColors{});

  ColorSchemes other;
  DialogColors mine;
  other.load(1, mine);
  mine.windowAttr = 0x4E;
  const DialogColors saved = mine;
  // Later loads leave scheme 0 alone, so loading scheme 2 next does not replace the saved colours
  // with their 0x4E.
  other.load(3, mine);  // the second load saves
  other.load(2, mine);
  other.load(0, mine);
  EXPECT_EQ(mine, saved);
}

}  // namespace
}  // namespace dos
