#include "file_dialog.h"

#include <gtest/gtest.h>

#include "key_codes.h"
#include "launcher_fixture.h"
#include "screen.h"

namespace dos {
namespace {

using Action = MouseEvent::Action;

class FileDialogTest : public LauncherFixture {
 protected:
  std::int16_t run(std::string initialName = "*.LMP", std::int16_t flag = 0) {
    name = std::move(initialName);
    newFileFlag = flag;
    return runFileDialog(" DEMO-START ", name, defaultExtension, newFileFlag);
  }
  // The texts the last screen showed in a list's nine rows.
  std::vector<std::string> shownList(int col) const {
    std::vector<std::string> rows;
    for (int row = 11; row <= 19; ++row) {
      std::string text = backend.shownText(row, col, 14);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) rows.push_back(text);
    }
    return rows;
  }
  std::string shownField() const { return backend.shownText(8, 8, 32); }

  std::string name;
  std::string defaultExtension;
  std::int16_t newFileFlag = 0;
};

TEST_F(FileDialogTest, OpensOnTheCurrentFolderWithOnlyExtensionlessFilesUntilEnter) {
  file("doom/demos/DEMO1.LMP");
  file("doom/demos/README");
  // A pause lets the dialog show itself before the key arrives.
  backend.pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(name, "*.LMP");
  EXPECT_EQ(newFileFlag, 0);
  // The field is being edited, scrolled so that the cursor after the text shows.
  EXPECT_NE(shownField().find("\\DOOM\\DEMOS\\*.LMP "), std::string::npos) << shownField();
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"README"}));
  EXPECT_EQ(shownList(25), (std::vector<std::string>{"..\\"}));
  // The window's last row, the frames around the lists, the button.
  EXPECT_EQ(backend.shownCell(22, 30), (Cell{' ', 0x7F}));
  EXPECT_EQ(backend.shownCell(10, 7), (Cell{0xDA, 0x73}));
  EXPECT_EQ(backend.shownCell(10, 24), (Cell{0xDA, 0x73}));
  EXPECT_EQ(backend.shownText(12, 43, 10), "\xB3   Ok   \xB3");
}

TEST_F(FileDialogTest, TheListsShowNineRows) {
  for (char c = 'A'; c <= 'J'; ++c) file("doom/demos/" + std::string(1, c));
  backend.pause(1).key(keys::esc);
  run();
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
}

TEST_F(FileDialogTest, WithoutMatchesTheFileListAndOkAreDisabledAndEnterSetsTheExtension) {
  file("doom/demos/DEMO1.LMP");
  file("doom/demos/DEMO2.LMP");
  // Ok cannot be pressed while nothing matches.
  backend.key(altKey('O')).key(keys::esc);
  EXPECT_EQ(run(), 0);
  // Enter keeps the pattern; the lists follow the new extension; Tab walks.
  backend.key(keys::enter).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(defaultExtension, ".LMP");
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"DEMO1.LMP", "DEMO2.LMP"}));
}

TEST_F(FileDialogTest, ADotInAFolderNameBecomesTheExtension) {
  folder("doom.v19");
  file("doom.v19/DEMO1.LMP");
  backend.text(dosFolder("doom.v19") + "*.LMP").key(keys::enter).pause(1).key(keys::esc);
  run();
  EXPECT_EQ(defaultExtension.substr(defaultExtension.size() - 10), ".V19\\*.LMP");
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"(keine)"}));
}

TEST_F(FileDialogTest, AcceptsExistingAndNewNamesTypedIntoTheField) {
  file("doom/demos/DEMO3.LMP");
  folder("doom/demos/DEMOS");
  struct Case {
    std::string typed;
    std::string accepted;
    std::int16_t flag;
  };
  const std::string here = dosFolder("doom/demos");
  const Case cases[] = {
      {"DEMO3.LMP", here + "DEMO3.LMP", 0},
      {"demo9", here + "DEMO9", -1},
      {"DEMOS", here + "DEMOS", -1},  // a folder is no file: a new name
      {here + "NEW.LMP", here + "NEW.LMP", -1},
  };
  for (const Case& c : cases) {
    defaultExtension.clear();
    backend.text(c.typed).key(keys::enter);
    EXPECT_EQ(run(), -1) << c.typed;
    EXPECT_EQ(name, c.accepted);
    EXPECT_EQ(newFileFlag, c.flag);
    EXPECT_TRUE(backend.scriptEnded());
  }
}

TEST_F(FileDialogTest, ATypedNameTakesTheExtensionSetBefore) {
  // Enter moves on to the next item; Alt+N comes back to the name field.
  backend.key(keys::enter).key(altKey('N')).text("DEMO3").key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, dosFolder("doom/demos") + "DEMO3.LMP");
}

TEST_F(FileDialogTest, ANameInAMissingFolderIsNotAccepted) {
  backend.text("\\NO\\SUCH\\DIR\\DEMO3").key(keys::enter).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(name, "*.LMP");
}

TEST_F(FileDialogTest, ANewFileFlagOnEntryLeavesTheNameFieldDisabled) {
  // The text goes to the folder list, and Enter there walks up.
  backend.text("X").key(keys::enter).key(keys::esc);
  EXPECT_EQ(run("*.LMP", -1), 0);
}

TEST_F(FileDialogTest, ATrailingBackslashOrSlashChangesIntoTheFolder) {
  // The dot in the folder's name must not become the default extension.
  folder("doom/demos/SUB.D");
  file("doom/demos/SUB.D/IN.LMP");
  defaultExtension = ".LMP";
  for (const std::string typed : {"SUB.D\\", "SUB.D/"}) {
    backend.text(typed).key(keys::enter).pause(1).key(keys::esc);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shownList(8), (std::vector<std::string>{"IN.LMP"})) << typed;
    EXPECT_EQ(defaultExtension, ".LMP");
  }
  // The field holds the folder and the default pattern, its end in view while edited.
  backend.text("SUB.D\\").key(keys::enter).key(altKey('N')).pause(1).key(keys::esc);
  run();
  const std::string entry = dosFolder("doom/demos/SUB.D") + "*.LMP";
  ASSERT_GT(entry.size(), 32u);
  EXPECT_EQ(shownField(), entry.substr(entry.size() - 31) + " ");
}

TEST_F(FileDialogTest, TabOutOfTheFieldRebuildsTheListsButNeverAccepts) {
  file("doom/demos/DEMO1.LMP");
  backend.text("DEMO1.LMP").key(keys::tab).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(defaultExtension, ".LMP");
}

TEST_F(FileDialogTest, WalksUpAndDownTheFolderList) {
  folder("doom/demos/SUB");
  file("doom/E1M1.LMP");
  file("doom/demos/SUB/DEEP.LMP");
  // Enter in the field moves on to the folder list (no file matches), on
  // "..\": up, back down into DEMOS, then into SUB; the folder list stays
  // current all the way.
  backend.key(keys::enter).key(keys::enter).key(keys::down).key(keys::enter).key(keys::down).key(keys::enter);
  backend.pause(1).key(keys::esc);
  run();
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"DEEP.LMP"}));
  EXPECT_EQ(shownList(25), (std::vector<std::string>{"..\\"}));
}

TEST_F(FileDialogTest, TheParentEntryShowsTheParentFolder) {
  file("doom/E1M1.LMP");
  backend.key(keys::enter).key(keys::enter).pause(1).key(keys::esc);
  run();
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"E1M1.LMP"}));
  EXPECT_EQ(shownList(25), (std::vector<std::string>{"..\\", "demos\\"}));
  // The folder list stays current: its selection in the list colour.
  EXPECT_EQ(backend.shownCell(11, 25).attr, 0x4F);

  // ".." typed into the field goes there too.
  backend.text("..").key(keys::enter).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(8), (std::vector<std::string>{"E1M1.LMP"}));
  EXPECT_EQ(shownList(25), (std::vector<std::string>{"..\\", "demos\\"}));
}

TEST_F(FileDialogTest, ChoosesFromTheFileListWithEnterTheOkButtonAndTheMouse) {
  file("doom/demos/A.LMP");
  file("doom/demos/B.LMP");
  const std::string here = dosFolder("doom/demos");
  backend.key(keys::enter).key(keys::down).key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "B.LMP");
  EXPECT_EQ(newFileFlag, 0);

  backend.key(keys::enter).key(altKey('O'));
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "A.LMP");

  // A double click on the second entry of the file list.
  backend.key(keys::enter).click(12, 9).click(12, 9);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "B.LMP");

  // Leaving the file list with Tab chooses nothing.
  backend.key(keys::enter).key(keys::tab).key(keys::esc);
  EXPECT_EQ(run(), 0);
}

TEST_F(FileDialogTest, ShowsTheInformationLineOfTheSelectedFile) {
  file("doom/demos/DEMO1.LMP", 12345);
  testing_support::setModificationTime(tree.path() + "/doom/demos/DEMO1.LMP", 1995, 3, 3, 14, 5);
  backend.key(keys::enter).pause(1).key(keys::esc);
  run();
  EXPECT_EQ(backend.shownText(21, 6, 52), " DEMO1.LMP        12,345 byt  03.03.95  14:05h ...A ");
  EXPECT_EQ(backend.shownCell(21, 6).attr, 0x1E);
}

TEST_F(FileDialogTest, ANameOverSixtyFiveCharactersIsCutWhenTheFieldIsEntered) {
  // A working folder whose DOS path is exactly 65 characters: the field
  // holds it and "*.LMP", and entering the field cuts the pattern away.
  const std::size_t shortPath = dosFolder("doom/demos").size();
  const std::string deep = "doom/demos/" + std::string(65 - shortPath - 1, 'L');
  folder(deep);
  ASSERT_EQ(dosFolder(deep).size(), 65u);
  testing_support::WorkingDirectory inDeep(tree.path() + "/" + deep);
  backend.key(keys::enter).key(keys::esc);
  EXPECT_EQ(run(), 0);
  // Uncut, the field's "*.LMP" would have set the default extension.
  EXPECT_EQ(defaultExtension, "");
}

TEST_F(FileDialogTest, ACancelledDialogRestoresTheScreen) {
  ptPrintAt(10, 10, "underneath", 0x2A);
  std::vector<Cell> before(screenCells().begin(), screenCells().end());
  backend.key(keys::enter).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(std::vector<Cell>(screenCells().begin(), screenCells().end()), before);
}

}  // namespace
}  // namespace dos
