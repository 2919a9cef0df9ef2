/*
 * Looks a terminal type up in the terminfo database and copies what the program needs into a
 * TerminalCaps that stands on its own. loadTerminalCaps makes the type terminfo's current
 * terminal, has capsOfCurrentTerminal query it, then releases it; the tiget calls work only
 * between those two steps. Strings lose their delay marks on the way in. Fixed ones are then ready
 * to send, while parameterised ones stay formats that moveTo, moveRight and ColourString fill in
 * on demand. A capability the terminal lacks becomes an empty string, and a missing cursor address
 * is the one gap that makes the load fail.
 */
#include "terminal_caps.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "key_sequences.h"

// Last: term.h defines a macro for every capability name.
#include <term.h>

namespace dos {
namespace {

// "$<5>" and the like ask for delays that no terminal of this century needs.
std::string withoutPadding(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        // The loop's own ++i then steps past the '>', so "ab$<5>c" gives "abc". A "$<" that is
        // never closed stays in the text.
        i = close;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

std::string stringCap(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr has two failure values: null for a capability the terminal lacks, and -1 cast to a
  // pointer for a name that is no string capability. Neither may be read as text.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return withoutPadding(value);
}

// tiparm fills a static buffer; its text is copied before the next call.
std::string filledIn(const std::string& format, int first, int second = 0) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), first, second);
  return text == nullptr ? std::string() : std::string(text);
}

// Every terminal that calls itself xterm, screen or tmux has the bright
// colours, whatever its terminfo entry says; SGR 90-97 and 100-107 reach them.
constexpr std::string_view kBrightForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
// Colours 0 to 7 take the first branch, higher ones the second with 8 taken off: 3 gives
// "\x1b[43m" and 11 gives "\x1b[103m".
constexpr std::string_view kBrightBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";

bool namedForSixteenColours(std::string_view type) {
  return type.find("xterm") != std::string_view::npos || type.starts_with("screen") || type.starts_with("tmux");
}

// The count and both formats change together, since the entry's own strings may not reach colours
// 8 to 15. Assigning new ColourStrings also drops text filled in from the old formats.
void useSixteenColours(TerminalCaps& caps) {
  caps.colours = 16;
  caps.foreground = ColourString(std::string(kBrightForeground));
  caps.background = ColourString(std::string(kBrightBackground));
}

std::vector<KeyString> terminalKeys() {
  static constexpr std::array<std::pair<const char*, KeyCode>, 14> kEditingKeys = {{
      {"kcuu1", keys::up},
      {"kcud1", keys::down},
      {"kcub1", keys::left},
      {"kcuf1", keys::right},
      {"khome", keys::home},
      {"kend", keys::end},
      {"kpp", keys::pageUp},
      {"knp", keys::pageDown},
      {"kich1", keys::insert},
      {"kdch1", keys::del},
      {"kcbt", keys::shiftTab},
      {"kent", keys::enter},
      {"kLFT5", keys::ctrlLeft},
      {"kRIT5", keys::ctrlRight},
  }};
  std::vector<KeyString> keys;
  for (const auto& [name, code] : kEditingKeys) {
    // An empty byte sequence could identify no key, so keys the terminal lacks get no entry.
    if (std::string bytes = stringCap(name); !bytes.empty()) keys.push_back({bytes, code});
  }
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "kf" + std::to_string(n);
    if (std::string bytes = stringCap(name.c_str()); !bytes.empty()) keys.push_back({bytes, functionKey(n)});
  }
  return keys;
}

TerminalCaps capsOfCurrentTerminal() {
  TerminalCaps caps;
  // tigetnum answers -1 or -2 when there is no number; max turns both into 0.
  caps.colours = std::max(tigetnum("colors"), 0);
  // With am the cursor wraps after the last column, which scrolls at the bottom right; xenl means
  // the wrap is held back, so that cell can be written.
  caps.scrollsAtLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  caps.terminfoRows = std::max(tigetnum("lines"), 0);
  caps.terminfoCols = std::max(tigetnum("cols"), 0);
  caps.clear = stringCap("clear");
  caps.resetAttributes = stringCap("sgr0");
  caps.bold = stringCap("bold");
  caps.reverse = stringCap("rev");
  caps.showCursor = stringCap("cnorm");
  caps.hideCursor = stringCap("civis");
  caps.alternateOn = stringCap("smacs");
  caps.alternateOff = stringCap("rmacs");
  caps.alternateChars = stringCap("acsc");
  caps.enableAlternate = stringCap("enacs");
  caps.keypadOn = stringCap("smkx");
  caps.keypadOff = stringCap("rmkx");
  caps.keys = terminalKeys();
  caps.cursorAddressFormat = stringCap("cup");
  caps.cursorRightFormat = stringCap("cuf");
  caps.foreground = ColourString(stringCap("setaf"));
  caps.background = ColourString(stringCap("setab"));
  // A count of 0 also keeps loadTerminalCaps from switching to sixteen colours.
  if (caps.foreground.empty() || caps.background.empty()) caps.colours = 0;
  return caps;
}

}  // namespace

const std::string& ColourString::operator[](int colour) const {
  // A colour outside 0 to 15 makes at() throw; a negative one does too, as the cast turns it into
  // a huge index.
  std::optional<std::string>& text = filled_.at(static_cast<std::size_t>(colour));
  if (!text) text = filledIn(format_, colour);
  return *text;
}

// cup takes positions counted from 0. On an ANSI terminal moveTo(5, 10) passes 4 and 9, and the
// format's %i adds the one back, giving "\x1b[5;10H".
std::string TerminalCaps::moveTo(int row, int col) const { return filledIn(cursorAddressFormat, row - 1, col - 1); }

std::string TerminalCaps::moveRight(int count) const { return filledIn(cursorRightFormat, count); }

std::optional<TerminalCaps> loadTerminalCaps(const std::string& type, std::string& problem) {
  if (type.empty()) {
    problem = "TERM is not set";
    return std::nullopt;
  }
  // Because it is given somewhere to put the status, setupterm returns an error instead of
  // printing a message and ending the program.
  int status = 0;
  // No file descriptor: the size comes from the terminal itself, later.
  if (setupterm(type.c_str(), -1, &status) != 0) {
    problem = "unknown terminal type \"" + type + "\"";
    return std::nullopt;
  }
  TerminalCaps caps = capsOfCurrentTerminal();
  // Everything is copied out; terminfo keeps no state of ours.
  del_curterm(cur_term);
  // Only where it has colours at all: xterm-mono stays without.
  if (caps.colours >= 8 && caps.colours < 16 && namedForSixteenColours(type)) useSixteenColours(caps);
  if (caps.cursorAddressFormat.empty()) {
    problem = "terminal type \"" + type + "\" cannot place the cursor";
    return std::nullopt;
  }
  return caps;
}

}  // namespace dos
