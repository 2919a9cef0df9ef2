#include "label_markup.h"

#include <gtest/gtest.h>

#include <vector>

namespace dos {
namespace {

TEST(LabelMarkup, TheFirstCaretMarksTheHotKeyAndTakesNoCell) {
  struct Case {
    std::string markup;
    std::string text;
    int hot;
    KeyCode hotKey;
  };
  const std::vector<Case> cases = {
      {"^Dateien", "Dateien", 0, altKey('d')},
      {"Datei^name", "Dateiname", 5, altKey('n')},
      {"  ^Ok  ", "  Ok  ", 2, altKey('o')},
      {"^A^B", "AB", 0, altKey('a')},  // a second caret marks nothing
      {"a^^b", "ab", 1, altKey('b')},
      {"x^", "x", -1, 0},  // a caret at the end marks nothing
      {"^^", "", -1, 0},
      {"plain", "plain", -1, 0},
      {"^.", ".", 0, 0},  // Alt has no code for it
  };
  for (const Case& c : cases) {
    const LabelText label = parseLabel(c.markup);
    EXPECT_EQ(label.text, c.text) << c.markup;
    EXPECT_EQ(label.hot, c.hot) << c.markup;
    EXPECT_EQ(label.hotKey(), c.hotKey) << c.markup;
  }
}

}  // namespace
}  // namespace dos
