#pragma once
// For dialog tests: a fresh toolkit, the launcher's colours and settings,
// a patterned screen, and its file dialog's layout on demand.
#include <string>
#include <vector>

#include "boxes.h"
#include "dialog.h"
#include "dialog_state.h"
#include "toolkit_fixture.h"
#include "windows.h"

namespace dos {

class DialogFixture : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    ColorSchemes schemes;
    schemes.load(4, dialogColors());
    dialogColors().windowAttr = 0x7F;
    dialogColors().editAttr = 0x4F;
    dialogColors().textAttr = 0x1E;
    dialogColors().listSelectAttr = 0x4F;
    dialogColors().fieldAttr = 0x1E;
    for (int r = 1; r <= ptScreenRows(); ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        screenPut(
            r, c,
            Cell{static_cast<std::uint8_t>('a' + (r * 7 + c) % 26), static_cast<std::uint8_t>(0x10 + (r + c) % 7)});
      }
    }
    winInit();
  }
  // The launcher's file dialog: window rows 5-22, columns 5-58; name field
  // at screen (8, 8) showing 32 of 65 characters, its marker at column 40;
  // file list rows 11-19, columns 8-21 (scroll bar 22); directory list
  // columns 25-38 (scroll bar 39); raised OK button rows 11-13, columns
  // 43-52, its label on row 12 from column 45.
  void openFileDialog() {
    dlgCreate(top, left, 18, 54, " DEMO-START ", 1);
    winDrawBox(10, 7, 11, 16, 0x73, 1, 0, 0);
    winDrawBox(10, 24, 11, 16, 0x73, 1, 0, 0);
    ASSERT_EQ(dlgAddField(2, 3, "Datei^name", 3, 3, 65, name, history), 1);
    ASSERT_EQ(dlgAddList(5, 3, "^Dateien", 6, 3, 14, files, 1, fileSelection, 0), 2);
    ASSERT_EQ(dlgAddList(5, 20, "^Verzeichnisse", 6, 20, 14, dirs, 1, dirSelection, 0), 3);
    ASSERT_EQ(dlgAddButton(6, 38, "  ^Ok  "), 4);
  }

  static std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> list{""};
    for (int i = 1; i <= count; ++i) list.push_back(stem + std::to_string(i));
    list.emplace_back();
    return list;
  }

  std::int16_t top = 5;
  std::int16_t left = 5;
  std::string name = "C:\\DOOM\\*.LMP";
  std::string history;
  std::vector<std::string> files = numbered("DEMO", 20);
  std::vector<std::string> dirs = numbered("DIR", 3);
  int fileSelection = 1;
  int dirSelection = 1;
};

}  // namespace dos
