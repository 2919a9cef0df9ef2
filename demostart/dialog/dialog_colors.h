#pragma once
// The dialog engine's 29 colour values and the six schemes they load from.
#include <array>
#include <cstdint>

namespace dos {

// Owned by the program, read by the engine at the moment of use; only the
// low byte of each value counts.
struct DialogColors {
  std::int16_t windowAttr = 0;          // 1: dialog window fill and frame, history drop-down frame
  std::int16_t titleAttr = 0;           // 2: title, and the top line when the frame style is 0
  std::int16_t editAttr = 0;            // 3: a field while it is edited
  std::int16_t fieldAttr = 0;           // 4: fields and list entries otherwise
  std::int16_t dlgButtonAttr = 0;       // 5: flat push button
  std::int16_t dlgButtonHotAttr = 0;    // 6: its hot-key letter
  std::int16_t currentButtonAttr = 0;   // 7: the current push button
  std::int16_t disabledButtonAttr = 0;  // 8: a disabled flat push button
  std::int16_t labelAttr = 0;           // 9: label, foreground only
  std::int16_t labelHotAttr = 0;        // 10: label hot-key letter, foreground only
  std::int16_t currentLabelAttr = 0;    // 11: the current label, all of it
  std::int16_t disabledLabelAttr = 0;   // 12: a disabled label, all of it
  std::int16_t menuAttr1 = 0;           // 13 to 18: pull-down menu roles
  std::int16_t menuAttr2 = 0;
  std::int16_t menuAttr3 = 0;
  std::int16_t menuAttr4 = 0;  // 16: also the window of a pop-up list box
  std::int16_t menuAttr5 = 0;
  std::int16_t menuAttr6 = 0;      // 18: also the selected entry of a list box that is not current
  std::int16_t textAttr = 0;       // 19: text the program writes into the dialog
  std::int16_t listArrowAttr = 0;  // 20: list scroll bar arrows and thumb, field history marker
  std::int16_t listTrackAttr = 0;  // 21: list scroll bar track
  std::int16_t spare22 = 0;
  std::int16_t spare23 = 0;
  std::int16_t listSelectAttr = 0;    // 24: selected entry of the list being worked in
  std::int16_t dialogFrameStyle = 0;  // 25: FrameStyle of the dialog window
  std::int16_t button3D = 0;          // 26: nonzero: raised push buttons
  std::int16_t spare27 = 0;
  std::int16_t spare28 = 0;
  std::int16_t spare29 = 0;

  bool operator==(const DialogColors&) const = default;
};

inline constexpr int kDialogColorCount = 29;

// The values in the order of their numbers: kDialogColorRoles[n - 1] is value n.
inline constexpr std::array<std::int16_t DialogColors::*, kDialogColorCount> kDialogColorRoles = {
    &DialogColors::windowAttr,
    &DialogColors::titleAttr,
    &DialogColors::editAttr,
    &DialogColors::fieldAttr,
    &DialogColors::dlgButtonAttr,
    &DialogColors::dlgButtonHotAttr,
    &DialogColors::currentButtonAttr,
    &DialogColors::disabledButtonAttr,
    &DialogColors::labelAttr,
    &DialogColors::labelHotAttr,
    &DialogColors::currentLabelAttr,
    &DialogColors::disabledLabelAttr,
    &DialogColors::menuAttr1,
    &DialogColors::menuAttr2,
    &DialogColors::menuAttr3,
    &DialogColors::menuAttr4,
    &DialogColors::menuAttr5,
    &DialogColors::menuAttr6,
    &DialogColors::textAttr,
    &DialogColors::listArrowAttr,
    &DialogColors::listTrackAttr,
    &DialogColors::spare22,
    &DialogColors::spare23,
    &DialogColors::listSelectAttr,
    &DialogColors::dialogFrameStyle,
    &DialogColors::button3D,
    &DialogColors::spare27,
    &DialogColors::spare28,
    &DialogColors::spare29};

inline constexpr int kColorSchemes = 6;

// Schemes 1 to 5 are fixed; scheme 0 starts as all zeros and takes, on the
// second load, the colours that were current before it.
class ColorSchemes {
 public:
  ColorSchemes();
  // Copies scheme n (below 0 counts as 0, above 5 as 5) into colors.
  void load(int n, DialogColors& colors);

 private:
  std::array<DialogColors, kColorSchemes> schemes_;
  int loads_ = 0;
};

// The program's colours; a toolkit start makes them all 0.
DialogColors& dialogColors();

// Loads scheme n into dialogColors() from the program's schemes.
void dlgColorScheme(int n);

}  // namespace dos
