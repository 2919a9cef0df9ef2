#pragma once
// The sixteen toolkit settings that input fields, push buttons, scroll bars
// and mouse clicks read.
#include <cstdint>

namespace dos {

// Read by the toolkit at every call that uses them; a toolkit start sets
// them to these defaults.
struct ToolkitConfig {
  std::int16_t editWidth = 80;
  std::int16_t editFieldAttr = 0;
  std::int16_t editSelectAttr = 0;
  std::int16_t editPreselect = -1;
  std::int16_t doubleClickTicks = 6;
  std::int16_t buttonAttr = 0x20;
  std::int16_t buttonHotAttr = 0x2e;
  std::int16_t scrollLeftChar = 0x11;
  std::int16_t scrollRightChar = 0x10;
  std::int16_t scrollDownChar = 0x1f;
  std::int16_t scrollUpChar = 0x1e;
  std::int16_t scrollTrackChar = 0xb1;
  std::int16_t scrollHThumbChar = 0x1d;
  std::int16_t scrollVThumbChar = 0x12;
  std::int16_t scrollTrackAttr = 8;
  std::int16_t scrollArrowAttr = 0x1e;

  bool operator==(const ToolkitConfig&) const = default;
};

// The started toolkit's settings.
ToolkitConfig& toolkitConfig();

}  // namespace dos
