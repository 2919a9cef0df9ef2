#include "file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "key_codes.h"
#include "launcher_fixture.h"
#include "screen.h"

namespace dos {
namespace {

using Rows = std::vector<std::string>;

// The dialog's left edge, 5, plus the list columns 3 and 20 that runFileDialog passes.
constexpr int kFileColumn = 8;
constexpr int kDirColumn = 25;
// The launcher's colours for an enabled and a disabled label.
constexpr int kLabelAttr = 0x70;
constexpr int kDisabledLabelAttr = 0x78;

class FileDialogTest : public LauncherFixture {
 protected:
  // defaultExtension is not reset, so a value left by one run enters the next; the extension in
  // initialName, if there is one, takes precedence over it.
  std::int16_t run(std::string initialName = "*.LMP", std::int16_t flag = 0) {
    name = std::move(initialName);
    newFileFlag = flag;
    return runFileDialog(" DEMO-START ", name, defaultExtension, newFileFlag);
  }
  // The texts the last screen showed in a list's nine rows.
  Rows shownList(int col) const {
    Rows rows;
    // The lists start six rows below the dialog's top at 5 and have nine rows.
    for (int row = 11; row <= 19; ++row) {
      std::string text = backend.shownText(row, col, 14);
      // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the whole text is
      // erased and the row is skipped.
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) rows.push_back(text);
    }
    return rows;
  }
  // The dialog's origin (5, 5) plus the field's offset (3, 3), over the field's width of 32.
  std::string shownField() const { return backend.shownText(8, 8, 32); }
  // The origin plus (16, 1), where showFileInfo prints; 52 is the dialog's width without its two
  // edge columns.
  std::string shownInfoLine() const { return backend.shownText(21, 6, 52); }
  // The field while it is edited with the cursor after text: its last 31
  // characters and the cursor's cell.
  static std::string editedField(const std::string& text) {
    // One of the 32 cells belongs to the cursor. A text of 40 characters shows its last 31 and a
    // blank; one of 10 is followed by 22 blanks.
    const std::string tail = text.size() > 31 ? text.substr(text.size() - 31) : text;
    return tail + std::string(32 - tail.size(), ' ');
  }
  // The information line of a demo of size bytes made today at 10:20.
  std::string infoLineOf(const std::string& shownName, const std::string& size) const {
    // shownName may have at most 13 characters, or the unsigned subtraction would wrap. With size
    // already padded to 10 the parts add up to 52: 1 + 13 + 10 + 6 + 8 + 14. today_ is set by
    // demo(), so that has to run first.
    return " " + shownName + std::string(13 - shownName.size(), ' ') + size + " byt  " + today_ + "  10:20h ...A ";
  }
  void demo(const std::string& relative, std::size_t size = 10) {
    file(relative, size);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The time is set after the file is written, because writing would stamp it anew. tm_year
    // counts from 1900 and tm_mon from 0.
    testing_support::setModificationTime(tree.path() + "/" + relative, local.tm_year + 1900, local.tm_mon + 1,
                                         local.tm_mday, 10, 20);
    char date[16];
    std::strftime(date, sizeof date, "%d.%m.%y", &local);
    today_ = date;
  }

  std::string name;
  std::string defaultExtension;
  std::int16_t newFileFlag = 0;
  std::string today_;
};

TEST_F(FileDialogTest, TheFirstScreenListsThePatternsFilesWithTheFirstSelected) {
  demo("doom/demos/DEMO1.LMP", 100);
  demo("doom/demos/DEMO2.LMP");
  file("doom/demos/README");
  // A pause lets the dialog show itself before the key arrives.
  backend.pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(name, "*.LMP");
  EXPECT_EQ(newFileFlag, 0);
  // The extension comes back even from a cancelled dialog, here taken from the pattern "*.LMP".
  EXPECT_EQ(defaultExtension, ".LMP");
  // The field is being edited, scrolled so that the cursor after the text shows.
  EXPECT_EQ(shownField(), editedField(dosFolder("doom/demos") + "*.LMP"));
  // README has no extension and is left out.
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEMO1.LMP", "DEMO2.LMP"}));
  EXPECT_EQ(backend.shownCell(11, kFileColumn).attr, 0xF0);  // selected, not current
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\"}));
  EXPECT_EQ(shownInfoLine(), infoLineOf("DEMO1.LMP", "       100"));
  EXPECT_EQ(backend.shownCell(10, 9).attr, kLabelAttr);  // the "a" of "Dateien"
  EXPECT_EQ(backend.shownText(12, 45, 6), "  Ok  ");
  EXPECT_EQ(backend.shownCell(12, 48).attr, kLabelAttr);  // the "k" of "Ok"
  // The window's last row, and the frames around the lists.
  EXPECT_EQ(backend.shownCell(22, 30), (Cell{' ', 0x7F}));
  EXPECT_EQ(backend.shownCell(10, 7), (Cell{0xDA, 0x73}));
  EXPECT_EQ(backend.shownCell(10, 24), (Cell{0xDA, 0x73}));
}

TEST_F(FileDialogTest, WithoutAMatchTheFileListAndOkAreDisabled) {
  file("doom/demos/README");
  backend.pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(kFileColumn), (Rows{"(keine)"}));
  // A file count of 0 disables both the list and the button, which the colour of their hot key
  // letters shows.
  EXPECT_EQ(backend.shownCell(10, 9).attr, kDisabledLabelAttr);
  EXPECT_EQ(backend.shownCell(12, 48).attr, kDisabledLabelAttr);
  EXPECT_EQ(shownInfoLine(), std::string(52, ' '));
}

TEST_F(FileDialogTest, ADotInAFolderNameIsNoExtension) {
  folder("doom.v19");
  file("doom.v19/DEMO1.LMP");
  backend.text(dosFolder("doom.v19") + "*.LMP").key(keys::enter).pause(1).key(keys::esc);
  run();
  // The extension is looked for after the last separator. From the first dot of the whole text it
  // could have been ".v19\*.LMP".
  EXPECT_EQ(defaultExtension, ".LMP");
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEMO1.LMP"}));
  backend.text(spelledFolder("doom.v19") + "DEMO1").key(keys::enter);
  // "DEMO1" has no dot of its own, so the default extension is added although the folder's name
  // contains one.
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, spelledFolder("doom.v19") + "DEMO1.LMP");
  EXPECT_EQ(newFileFlag, 0);
}

TEST_F(FileDialogTest, AcceptsExistingAndNewNamesTypedIntoTheFieldInTheSpellingTyped) {
  file("doom/demos/DEMO3.LMP");
  struct Case {
    std::string typed;
    std::string accepted;
    std::int16_t flag;
  };
  const std::string here = spelledFolder("doom/demos");
  const Case cases[] = {
      {"DEMO3.LMP", here + "DEMO3.LMP", 0},
      {"demo3.lmp", here + "demo3.lmp", 0},
      {"demo9", here + "demo9.LMP", -1},  // the pattern's extension
      {dosFolder("doom/demos") + "NEW.LMP", here + "NEW.LMP", -1},
      {spelledFolder("doom") + "DEMOS\\NEW", spelledFolder("doom") + "DEMOS\\NEW.LMP", -1},
  };
  // The first two names find the same file whatever their case, and the accepted name keeps the
  // letters typed. The others name no file, but their folder exists, which gives flag -1.
  for (const Case& c : cases) {
    // Without this, the extension left by the previous case would be passed in.
    defaultExtension.clear();
    backend.text(c.typed).key(keys::enter);
    EXPECT_EQ(run(), -1) << c.typed;
    EXPECT_EQ(name, c.accepted);
    EXPECT_EQ(newFileFlag, c.flag);
    // With the script used up, the Enter typed is what ended the dialog.
    EXPECT_TRUE(backend.scriptEnded());
  }
}

TEST_F(FileDialogTest, AFileIsFoundInTheSpellingTypedWhereItsUpperCaseNamesAFolder) {
  file("doom/demos/demo.lmp");
  folder("doom/demos/DEMO.LMP");
  backend.text("demo.lmp").key(keys::enter);
  // The folder test runs before the file test, so the folder DEMO.LMP must not answer to
  // "demo.lmp" there: a backslash would be added and the folder opened instead.
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, spelledFolder("doom/demos") + "demo.lmp");
  EXPECT_EQ(newFileFlag, 0);
}

TEST_F(FileDialogTest, WithTwoSpellingsSideBySideEachCanBeTypedAndTheFieldShowsUpperCase) {
  file("doom/demos/demo.lmp", 11);
  file("doom/demos/DEMO.LMP", 22);
  const std::string here = spelledFolder("doom/demos");
  for (const std::string typed : {"demo.lmp", "DEMO.LMP"}) {
    // Both files show the same upper-case text in the field, so a lookup of that text could not
    // tell them apart.
    backend.text(typed).key(keys::enter);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(name, here + typed);
  }
  // Back in the field after Tab, it shows the end of its text.
  backend.text("demo.lmp").key(keys::tab).key(altKey('N')).pause(1).key(keys::esc);
  // Tab rebuilds the lists without accepting, and Alt+N returns to the field, whose text is by
  // then normalised.
  run();
  EXPECT_EQ(shownField(), editedField(dosFolder("doom/demos") + "DEMO.LMP"));
}

TEST_F(FileDialogTest, AFolderNameTypedWithoutABackslashOpensTheFolder) {
  folder("doom/demos/DEMOS");
  file("doom/demos/DEMOS/IN.LMP");
  folder("doom/demos/SUB.D");
  file("doom/demos/SUB.D/DOTTED.LMP");
  // "sub.d" could also be read as a name with the extension ".d". The check for a folder comes
  // first, so a backslash and "*.LMP" are added and the default extension stays.
  const std::pair<std::string, std::string> cases[] = {{"demos", "IN.LMP"}, {"sub.d", "DOTTED.LMP"}};
  for (const auto& [typed, listed] : cases) {
    backend.text(typed).key(keys::enter).pause(1).key(keys::esc);
    EXPECT_EQ(run(), 0) << typed;
    EXPECT_EQ(shownList(kFileColumn), Rows{listed});
    EXPECT_EQ(defaultExtension, ".LMP");
  }
}

TEST_F(FileDialogTest, ATypedNameWithoutAnExtensionGetsThePatternsOne) {
  backend.text("DEMO3").key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, spelledFolder("doom/demos") + "DEMO3.LMP");
}

TEST_F(FileDialogTest, ANameInAMissingFolderIsNotAccepted) {
  // A refused name leaves the dialog open, so the script needs Esc to end it. name is written on
  // acceptance alone and keeps the pattern.
  backend.text("\\NO\\SUCH\\DIR\\DEMO3").key(keys::enter).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(name, "*.LMP");
}

TEST_F(FileDialogTest, ADriveAloneNamesTheFolderShownNotItsRoot) {
  file("doom/demos/DEMO1.LMP");
  backend.text("C:").key(keys::enter).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  // "C:" has no file part, so it does not count as a folder name. The default extension makes it
  // "C:.LMP", which the scan turns into "*.LMP" in the folder shown.
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEMO1.LMP"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\"}));
}

TEST_F(FileDialogTest, ANewFileFlagOnEntryLeavesTheNameFieldDisabled) {
  // The text goes to the folder list, and Enter there walks up.
  backend.text("X").key(keys::enter).key(keys::esc);
  // Had the field taken the X, Enter would have accepted X.LMP as a new name and returned -1.
  EXPECT_EQ(run("*.LMP", -1), 0);
}

TEST_F(FileDialogTest, ATrailingBackslashOrSlashChangesIntoTheFolder) {
  // The dot in the folder's name must not become the default extension.
  folder("doom/demos/SUB.D");
  file("doom/demos/SUB.D/IN.LMP");
  // Slashes are turned round before the text is examined, so both spellings become "SUB.D\*.LMP".
  for (const std::string typed : {"SUB.D\\", "SUB.D/"}) {
    backend.text(typed).key(keys::enter).pause(1).key(keys::esc);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shownList(kFileColumn), (Rows{"IN.LMP"})) << typed;
    EXPECT_EQ(defaultExtension, ".LMP");
  }
}

TEST_F(FileDialogTest, TabOutOfTheFieldRebuildsTheListsButNeverAccepts) {
  file("doom/demos/DEMO1.LMP");
  file("doom/demos/DEMO1.TXT");
  // The file exists, so Enter would have accepted it; Tab is what makes the difference.
  backend.text("DEMO1.TXT").key(keys::tab).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(defaultExtension, ".TXT");
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEMO1.TXT"}));
}

TEST_F(FileDialogTest, TheFieldTakesAsMuchAsAHostPath) {
  // Characters past the 4,096th are lost; the extension shows what stayed.
  backend.text("*." + std::string(5000, 'X')).key(keys::tab).key(keys::esc);
  run();
  // Of the 5,002 characters typed 4,096 stay: "*", "." and 4,094 times X.
  EXPECT_EQ(defaultExtension, "." + std::string(4094, 'X'));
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
  // After each change of folder the selection is back on "..\", so one Down reaches the first real
  // subfolder.
  run();
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEEP.LMP"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\"}));
}

TEST_F(FileDialogTest, TheParentEntryShowsTheParentFolder) {
  file("doom/E1M1.LMP");
  backend.key(keys::enter).key(keys::enter).pause(1).key(keys::esc);
  run();
  EXPECT_EQ(shownList(kFileColumn), (Rows{"E1M1.LMP"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\", "demos\\"}));
  // The folder list stays current: its selection in the list colour.
  EXPECT_EQ(backend.shownCell(11, kDirColumn).attr, 0x4F);

  // ".." typed into the field goes there too.
  backend.text("..").key(keys::enter).pause(1).key(keys::esc);
  // The dialog turns ".." into "..\" before it scans. The scan alone would read it as a file part
  // and show "*..".
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(kFileColumn), (Rows{"E1M1.LMP"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\", "demos\\"}));
}

TEST_F(FileDialogTest, RelativeNamesTypedAfterWalkingAreTakenInTheFolderShown) {
  folder("doom/demos/SUB");
  file("doom/demos/SUB/DEEP.LMP");
  file("doom/demos/SUB/DEEP.TXT");
  // Into SUB with the folder list, then back to the field.
  const auto intoSub = [this] { backend.key(keys::enter).key(keys::down).key(keys::enter).key(altKey('N')); };
  // Needed before each run, because a new dialog starts in the working folder again and not where
  // the last one ended.
  intoSub();
  backend.text("..").key(keys::enter).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(kFileColumn), (Rows{"(keine)"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\", "SUB\\"}));

  intoSub();
  backend.text("*.txt").key(keys::enter).pause(1).key(keys::esc);
  // The lower-case pattern also matches DEEP.TXT, and its extension replaces ".LMP" as the default
  // for this run.
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEEP.TXT"}));

  intoSub();
  backend.text("deep.lmp").key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, spelledFolder("doom/demos/SUB") + "deep.lmp");
  EXPECT_EQ(newFileFlag, 0);
}

TEST_F(FileDialogTest, ChoosesFromTheFileListWithEnterTheOkButtonAndTheMouse) {
  file("doom/demos/A.LMP");
  file("doom/demos/b.lmp");
  const std::string here = spelledFolder("doom/demos");
  // Enter on a pattern accepts nothing and moves on to the file list, where Down goes from A.LMP
  // to b.lmp.
  backend.key(keys::enter).key(keys::down).key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "b.lmp");
  EXPECT_EQ(newFileFlag, 0);

  // Ok takes the list's selection, which is still the first entry.
  backend.key(altKey('O'));
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "A.LMP");

  // A double click on the second entry of the file list.
  backend.click(12, 9).click(12, 9);
  // Row 11 holds the first entry, so the clicks on row 12 hit b.lmp.
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "b.lmp");
}

// As three presses of Up or Down in the list under the pointer, current or
// not; elsewhere the wheel does nothing.
TEST_F(FileDialogTest, TheWheelMovesTheListUnderThePointerByThreeEntries) {
  for (int n = 1; n <= 9; ++n) file("doom/demos/DEMO" + std::to_string(n) + ".LMP");
  for (int n = 1; n <= 6; ++n) folder("doom/demos/SUB" + std::to_string(n));
  const std::string here = spelledFolder("doom/demos");
  using Action = MouseEvent::Action;
  // Over the Ok button, a list's frame and the name field it does nothing;
  // then down twice and up once over the file list.
  backend.mouse(Action::wheelDown, 12, 46).mouse(Action::wheelDown, 10, 7).mouse(Action::wheelDown, 8, 10);
  backend.mouse(Action::wheelDown, 13, 10).mouse(Action::wheelDown, 15, 12).mouse(Action::wheelUp, 11, 9);
  backend.key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "DEMO4.LMP");
  // The folder list, not current, moves and becomes current: Enter enters
  // its fourth entry ("..\" first).
  backend.mouse(Action::wheelDown, 11, 26).key(keys::enter).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  // The name field shows the end of the new text.
  const std::string entered = dosFolder("doom/demos/sub3") + "*.LMP";
  ASSERT_GT(entered.size(), 32u);
  EXPECT_EQ(shownField(), entered.substr(entered.size() - 32));
}

TEST_F(FileDialogTest, ShowsTheInformationLineOfTheSelectedFile) {
  file("doom/demos/DEMO1.LMP", 12345);
  testing_support::setModificationTime(tree.path() + "/doom/demos/DEMO1.LMP", 1995, 3, 3, 14, 5);
  backend.pause(1).key(keys::esc);
  run();
  // The size is grouped with a comma and right-aligned in ten columns; the date is day, month and
  // two-digit year.
  EXPECT_EQ(shownInfoLine(), " DEMO1.LMP        12,345 byt  03.03.95  14:05h ...A ");
  EXPECT_EQ(backend.shownCell(21, 6).attr, 0x1E);
}

TEST_F(FileDialogTest, ALongNameKeepsTheColumnsOfTheInformationLineAndTheList) {
  demo("doom/demos/averylongdemoname.lmp", 574);
  demo("doom/demos/thirteen13.lmp", 5);
  backend.pause(1).key(keys::esc);
  run();
  // The information line has 13 columns for a name and the list 14, the "~" of a shortened name
  // included. "thirteen13.lmp" has exactly 14 characters and stays whole in the list.
  EXPECT_EQ(shownInfoLine(), infoLineOf("averylongdem~", "       574"));
  EXPECT_EQ(backend.shownText(11, kFileColumn, 14), "averylongdemo~");
  EXPECT_EQ(backend.shownText(12, kFileColumn, 14), "thirteen13.lmp");
}

// A folder path of more than 300 characters: ten folders of 30 below DOOM\DEMOS.
class DeepFolderTest : public FileDialogTest {
 protected:
  static std::string deepPath() {
    std::string path = "doom/demos";
    // A level adds 30 characters with its slash, so the ten add 300 to "doom/demos".
    for (int level = 0; level < 10; ++level) path += "/level-" + std::to_string(level) + "-of-a-rather-deep-tree";
    return path;
  }
  void SetUp() override {
    FileDialogTest::SetUp();
    folder(deep + "/LOWER");
    file(deep + "/DEEP.LMP");
    file(deep + "/LOWER/LOWEST.LMP");
    // Guards the premise of these tests: with shorter folder names they would still pass but no
    // longer try a long path.
    ASSERT_GT(dosFolder(deep).size(), 300u);
  }

  // inDeep is built from deep, so deep comes first. Both are initialised before SetUp runs, which
  // is why the folder is created here and SetUp adds its contents.
  const std::string deep = deepPath();
  testing_support::WorkingDirectory inDeep{folder(deep)};
};

TEST_F(DeepFolderTest, ChoosesFromTheListAndTakesRelativeAndAbsoluteNames) {
  const std::string here = spelledFolder(deep);
  backend.pause(1).key(keys::esc);
  run();
  EXPECT_EQ(shownField(), editedField(dosFolder(deep) + "*.LMP"));
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEEP.LMP"}));
  backend.key(keys::enter).key(keys::enter);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, here + "DEEP.LMP");
  // A relative name in lower case, an absolute one, and one whose "LOWER\..\" is collapsed and so
  // is absent from the accepted name too.
  for (const std::string& typed : Rows{"deep.lmp", dosFolder(deep) + "DEEP.LMP", "LOWER\\..\\DEEP.LMP"}) {
    backend.text(typed).key(keys::enter);
    EXPECT_EQ(run(), -1) << typed;
    EXPECT_EQ(name, here + (typed == "deep.lmp" ? "deep.lmp" : "DEEP.LMP"));
    EXPECT_EQ(newFileFlag, 0);
  }
}

TEST_F(DeepFolderTest, WalksDownAndUpWithTheFolderList) {
  // Alt+V: the folder list; down into LOWER, choose its demo.
  backend.key(altKey('V')).key(keys::down).key(keys::enter).pause(1).key(altKey('D')).key(keys::enter);
  // Alt+D moves to the file list, where Enter takes LOWEST.LMP, the sole entry.
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(name, spelledFolder(deep + "/LOWER") + "LOWEST.LMP");
  // Down and up again with "..\".
  backend.key(altKey('V')).key(keys::down).key(keys::enter).key(keys::home).key(keys::enter);
  backend.pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(kFileColumn), (Rows{"DEEP.LMP"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\", "LOWER\\"}));
}

TEST_F(FileDialogTest, ListsEveryDemoAndEndReachesTheLast) {
  for (const int count : {250, 10000}) {
    SCOPED_TRACE(count);
    const std::string many = "many" + std::to_string(count);
    folder(many);
    Rows last;
    // Five padded digits make creation order and byte order agree, so the last nine names created
    // are the nine rows visible after End.
    for (int i = 1; i <= count; ++i) {
      char demoName[16];
      std::snprintf(demoName, sizeof demoName, "D%05d.LMP", i);
      if (i == count) {
        // The last file alone needs a known time, since End selects it and the information line
        // shows it.
        demo(many + "/" + demoName, 2);
      } else {
        file(many + "/" + demoName, 2);
      }
      if (i > count - 9) last.emplace_back(demoName);
    }
    // Declared inside the loop, so it ends before the next count enters its own folder.
    const testing_support::WorkingDirectory inMany(tree.path() + "/" + many);
    backend.key(keys::enter).key(keys::end).pause(1).key(keys::esc);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shownList(kFileColumn), last);
    EXPECT_EQ(shownInfoLine(), infoLineOf(last.back(), "         2"));
    backend.key(keys::enter).key(keys::end).key(keys::enter);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(name, spelledFolder(many) + last.back());
  }
}

TEST_F(FileDialogTest, AFolderNobodyMayWriteIsListedAndWalkedInto) {
  folder("doom/demos/cdrom");
  file("doom/demos/cdrom/CD.LMP");
  // The mode is changed last, because an ordinary user could not add CD.LMP to the folder
  // afterwards.
  ASSERT_EQ(chmod((tree.path() + "/doom/demos/cdrom").c_str(), 0555), 0);
  backend.key(altKey('V')).key(keys::down).key(keys::enter).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownList(kFileColumn), (Rows{"CD.LMP"}));
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\"}));
}

TEST_F(FileDialogTest, AFolderThatCannotBeReadIsLeftWithItsParentEntry) {
  folder("doom/demos/closed");
  file("doom/demos/closed/IN.LMP");
  file("doom/demos/OUT.LMP");
  ASSERT_EQ(chmod((tree.path() + "/doom/demos/closed").c_str(), 0), 0);
  testing_support::handToUnprivileged(tree.path());
  // Mode 0 does not stop root, so both runs take place as an unprivileged user. What they showed
  // comes back as one string to be compared outside.
  const std::string shown = testing_support::asUnprivileged([this] {
    std::string lists;
    const auto take = [&] {
      for (const int col : {kFileColumn, kDirColumn}) {
        for (const std::string& row : shownList(col)) lists += row + " ";
        lists += "| ";
      }
    };
    // Into the closed folder from the list, out again with "..\".
    backend.key(altKey('V')).key(keys::down).key(keys::enter).pause(1);
    backend.key(keys::esc);
    run();
    take();
    // Down and Enter open the closed folder; there "..\" is selected, so the second Enter leads
    // straight back.
    backend.key(altKey('V')).key(keys::down).key(keys::enter).key(keys::enter).pause(1).key(keys::esc);
    run();
    take();
    return lists;
  });
  EXPECT_EQ(shown, "(keine) | ..\\ | OUT.LMP | ..\\ closed\\ | ");
}

TEST_F(FileDialogTest, NamesInUtf8AreShownAndTypedInCodePage437) {
  folder("doom/demos/jürgen");
  file("doom/demos/jürgen/café.lmp", 7);
  // The folder list, and the folder typed as the keyboard gives ü.
  backend.pause(1).key(keys::esc);
  run();
  EXPECT_EQ(shownList(kDirColumn), (Rows{"..\\", "j\x81rgen\\"}));
  backend.text("j\x81rgen").key(keys::enter).key(altKey('N')).pause(1).key(keys::esc);
  run();
  // The name typed without a backslash is recognised as a folder after conversion from code page
  // 437 to the host's UTF-8.
  EXPECT_EQ(shownList(kFileColumn), (Rows{"caf\x82.lmp"}));
  EXPECT_EQ(shownField(), editedField(dosFolder("doom/demos") + "J\x9ARGEN\\*.LMP"));
  backend.text("j\x81rgen\\caf\x82.lmp").key(keys::enter);
  EXPECT_EQ(run(), -1);
  // The accepted name stays in code page 437, byte for byte as typed.
  EXPECT_EQ(name, spelledFolder("doom/demos") + "j\x81rgen\\caf\x82.lmp");
  EXPECT_EQ(newFileFlag, 0);
}

TEST_F(FileDialogTest, OddNamesLoopingLinksAndOverlongPathsNeitherBreakNorCreateAnything) {
  const std::string longName = std::string(251, 'x') + ".lmp";  // 255 bytes, the most a name may have
  for (const std::string& odd : {std::string("ctl\x01\x1b[2J.lmp"), std::string("bad\xff.lmp"), std::string("\xff"),
                                 std::string("caf\xe9.lmp"), longName}) {
    demo("doom/demos/" + odd, 3);
  }
  ASSERT_EQ(symlink(".", (tree.path() + "/doom/demos/loop").c_str()), 0);
  const auto entries = [this] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(tree.path() + "/doom/demos")) {
      found.push_back(entry.path().filename());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> before = entries();
  std::string loops;
  for (int i = 0; i < 60; ++i) loops += "loop\\";
  // The long name is the list's last.
  backend.key(keys::enter).key(keys::end).pause(1).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(shownInfoLine(), infoLineOf("xxxxxxxxxxxx~", "         3"));
  EXPECT_EQ(shownList(kFileColumn), (Rows{"bad\xff.lmp", "caf\xe9.lmp", "ctl\x01\x1b[2J.lmp", "xxxxxxxxxxxxx~"}));
  // A link that loops, a path too long for the host, a new name beyond the loop.
  backend.text(loops).key(keys::enter);
  backend.key(altKey('N')).text("C:\\" + std::string(4000, 'd') + "\\DEMO.LMP").key(keys::enter);
  backend.key(altKey('N')).text(loops + "NEW").key(keys::enter).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(entries(), before);
  EXPECT_TRUE(backend.scriptEnded());
}

TEST_F(FileDialogTest, ACancelledDialogRestoresTheScreen) {
  // (10, 10) lies under the dialog, which covers 18 rows and 54 columns from (5, 5), so the text
  // is drawn over and has to come back.
  ptPrintAt(10, 10, "underneath", 0x2A);
  // A copy, because the dialog draws on the same screen afterwards.
  std::vector<Cell> before(screenCells().begin(), screenCells().end());
  backend.key(keys::enter).key(keys::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(std::vector<Cell>(screenCells().begin(), screenCells().end()), before);
}

}  // namespace
}  // namespace dos
