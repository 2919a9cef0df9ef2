#include "attribute_pen.h"

#include "terminal_colour.h"

namespace dos {

Pen penFor(std::uint8_t attr, int colours) {
  const int foreground = attr & 0x0F;
  const int background = attr >> 4;
  Pen pen;
  if (colours >= 16) {
    pen.foreground = terminalColour(foreground);
    pen.background = terminalColour(background);
  } else if (colours >= 8) {
    pen.foreground = terminalColour(foreground & 7);
    pen.background = terminalColour(background & 7);
    pen.bold = (foreground & 8) != 0;
  } else {
    pen.bold = (foreground & 8) != 0;
    // Blue, the darkest colour, stays dark like black: lists and fields on
    // blue then stand apart from the reversed window and from the reversed
    // red of their selection.
    pen.reverse = (background & 7) > 1;
  }
  return pen;
}

namespace {

// The change from `now` to `to` where no reset is needed: bold and reverse
// on, the colours and the alternate character set as `to` has them.
void switchTo(const TerminalCaps& caps, const Pen& now, const Pen& to, std::string& out) {
  if (to.bold && !now.bold) out += caps.bold;
  if (to.reverse && !now.reverse) out += caps.reverse;
  if (to.foreground != now.foreground && to.foreground >= 0) out += caps.foreground[to.foreground];
  if (to.background != now.background && to.background >= 0) out += caps.background[to.background];
  if (to.alternate != now.alternate) out += to.alternate ? caps.alternateOn : caps.alternateOff;
}

}  // namespace

void changePen(const TerminalCaps& caps, const std::optional<Pen>& from, const Pen& to, std::string& out) {
  Pen now = from.value_or(Pen{});
  // Bold and reverse can only be switched off together with everything else.
  if (!from || (now.bold && !to.bold) || (now.reverse && !to.reverse)) {
    out += caps.resetAttributes;
    // Not every terminal's reset leaves the alternate character set.
    if (!from || now.alternate) out += caps.alternateOff;
    now = Pen{};
  }
  switchTo(caps, now, to, out);
}

}  // namespace dos
