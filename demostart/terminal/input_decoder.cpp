#include "input_decoder.h"

#include <array>

#include "cp437.h"
#include "key_sequences.h"
#include "us_keyboard.h"
#include "utf8.h"

namespace dos {
namespace {

constexpr char kEsc = '\x1b';

// Longer parameter strings are garbage, not a key; they are dropped rather
// than held back without end.
constexpr std::size_t kMaxSequence = 32;

InputEvent keyEvent(KeyCode code) {
  InputEvent event;
  event.key = code;
  return event;
}

std::optional<InputEvent> keyEventOf(std::optional<KeyCode> code) {
  return code ? std::optional(keyEvent(*code)) : std::nullopt;
}

InputEvent mouseEvent(MouseEvent::Action action, int row, int col) {
  InputEvent event;
  event.kind = InputEvent::Kind::mouse;
  event.mouse = {action, row, col};
  return event;
}

// Alt with a letter or digit has its own code; with other keys Alt is
// dropped rather than the key, so that a stray Esc never cancels a dialog.
std::optional<InputEvent> withAlt(std::optional<InputEvent> event) {
  if (!event || event->kind != InputEvent::Kind::key) return event;
  const auto character = static_cast<unsigned char>(event->key & 0xFF);
  if (altScanCode(character) != 0) event->key = altKey(character);
  return event;
}

// Up to three ";"-separated decimal numbers; an empty field is -1.
std::optional<std::array<int, 3>> parseNumbers(std::string_view text) {
  std::array<int, 3> numbers = {-1, -1, -1};
  std::size_t field = 0;
  for (char c : text) {
    if (c == ';') {
      if (++field == numbers.size()) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      numbers[field] = numbers[field] < 0 ? digit : numbers[field] * 10 + digit;
      if (numbers[field] > 9999) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

}  // namespace

InputDecoder::InputDecoder(const std::vector<KeyString>& terminalKeys, bool utf8, std::chrono::milliseconds escDelay)
    : utf8_(utf8), escDelay_(escDelay) {
  // Only escape sequences need the table; single bytes decode the same everywhere.
  for (const KeyString& key : terminalKeys) {
    if (key.bytes.size() >= 2 && key.bytes[0] == kEsc) terminalKeys_.push_back(key);
  }
}

void InputDecoder::feed(std::string_view bytes, Clock::time_point now, std::vector<InputEvent>& events) {
  timeout(now, events);
  held_.append(bytes);
  lastInput_ = now;
  decodeHeldBytes(events);
}

std::optional<InputDecoder::Clock::time_point> InputDecoder::deadline() const {
  if (held_.empty()) return std::nullopt;
  return lastInput_ + escDelay_;
}

void InputDecoder::timeout(Clock::time_point now, std::vector<InputEvent>& events) {
  if (auto due = deadline(); due && now >= *due) decideHeldBytes(events);
}

void InputDecoder::decodeHeldBytes(std::vector<InputEvent>& events) {
  std::size_t start = 0;
  while (start < held_.size()) {
    Step step = decodeFront(std::string_view(held_).substr(start));
    if (step.length == 0) break;
    if (step.event) events.push_back(*step.event);
    start += step.length;
  }
  held_.erase(0, start);
}

void InputDecoder::decideHeldBytes(std::vector<InputEvent>& events) {
  if (held_.size() == 1 && held_[0] == kEsc) {
    events.push_back(keyEvent(keys::esc));
  } else if (held_.size() == 2 && held_[0] == kEsc) {
    // "ESC O" or "ESC [" with nothing after it: the user typed Alt with that key.
    if (auto event = withAlt(decodeCharacter(std::string_view(held_).substr(1)).event)) events.push_back(*event);
  }
  // Anything longer is a sequence cut short; its bytes are not the user's text.
  held_.clear();
}

InputDecoder::Step InputDecoder::decodeFront(std::string_view bytes) {
  if (bytes[0] == kEsc) return decodeEscape(bytes);
  return decodeCharacter(bytes);
}

namespace {

// The longest of the terminal's own key strings that the bytes start with,
// and whether a longer one may still come.
struct KeyStringMatch {
  const KeyString* longest = nullptr;
  bool longerPossible = false;
};

KeyStringMatch matchKeyString(const std::vector<KeyString>& keys, std::string_view bytes) {
  KeyStringMatch match;
  for (const KeyString& key : keys) {
    if (bytes.starts_with(key.bytes)) {
      if (match.longest == nullptr || key.bytes.size() > match.longest->bytes.size()) match.longest = &key;
    } else if (key.bytes.starts_with(bytes)) {
      match.longerPossible = true;
    }
  }
  return match;
}

// ESC [ parameters intermediates final, taken apart before it is decoded.
struct ControlSequence {
  std::string_view parameters;
  std::string_view intermediates;
  char final = 0;          // 0: broken, too long or cut short by a byte that cannot be in it
  std::size_t length = 0;  // the bytes it takes (of a broken one: those dropped); 0: unfinished
};

ControlSequence parseControlSequence(std::string_view bytes) {
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  const std::size_t paramsEnd = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i >= kMaxSequence) return {{}, {}, 0, i};
  if (i == bytes.size()) return {};
  const char final = bytes[i];
  // A byte that cannot be in a sequence ends a broken one; it is decoded anew.
  if (final < 0x40 || final > 0x7E) return {{}, {}, 0, i};
  return {bytes.substr(2, paramsEnd - 2), bytes.substr(paramsEnd, i - paramsEnd), final, i + 1};
}

// ESC [ number ; modifier final, each 1 when left out.
std::optional<InputEvent> csiKeyEvent(std::string_view parameters, char final) {
  auto numbers = parseNumbers(parameters);
  if (!numbers) return std::nullopt;
  const int number = (*numbers)[0] < 0 ? 1 : (*numbers)[0];
  const int modifier = (*numbers)[1] < 0 ? 1 : (*numbers)[1];
  return keyEventOf(csiKey(number, modifier, final));
}

}  // namespace

InputDecoder::Step InputDecoder::decodeEscape(std::string_view bytes) {
  const KeyStringMatch match = matchKeyString(terminalKeys_, bytes);
  if (match.longest != nullptr) return {match.longest->bytes.size(), keyEvent(match.longest->code)};
  if (match.longerPossible || bytes.size() == 1) return {};

  switch (bytes[1]) {
    case '[': return decodeControlSequence(bytes);
    case 'O': return decodeSs3(bytes);
    case kEsc: return {1, keyEvent(keys::esc)};
    case '\t': return {2, keyEvent(keys::shiftTab)};  // the Linux console's Shift+Tab
    default: return decodeAltKey(bytes);
  }
}

// ESC O final; without a final byte after it, the O was typed with Alt.
InputDecoder::Step InputDecoder::decodeSs3(std::string_view bytes) const {
  if (bytes.size() < 3) return {};
  if (bytes[2] >= 0x40 && bytes[2] <= 0x7E) return {3, keyEventOf(ss3Key(bytes[2]))};
  return {2, withAlt(decodeCharacter(bytes.substr(1, 1)).event)};
}

// ESC and the bytes of a key: the user typed Alt with that key.
InputDecoder::Step InputDecoder::decodeAltKey(std::string_view bytes) const {
  Step step = decodeCharacter(bytes.substr(1));
  if (step.length == 0) return {};
  return {step.length + 1, withAlt(step.event)};
}

InputDecoder::Step InputDecoder::decodeControlSequence(std::string_view bytes) {
  if (bytes.size() < 3) return {};
  if (bytes[2] == '[') {
    if (bytes.size() < 4) return {};
    return {4, keyEventOf(linuxConsoleKey(bytes[3]))};
  }
  if (bytes[2] == 'M') return decodeX10Mouse(bytes);
  const ControlSequence sequence = parseControlSequence(bytes);
  // Unfinished, or broken and dropped; no key's sequence has intermediates.
  if (sequence.final == 0) return {sequence.length, std::nullopt};
  if (!sequence.intermediates.empty()) return {sequence.length, std::nullopt};
  if (sequence.parameters.starts_with('<')) {
    return decodeSgrMouse(sequence.parameters.substr(1), sequence.final, sequence.length);
  }
  return {sequence.length, csiKeyEvent(sequence.parameters, sequence.final)};
}

// ESC [ M button column row, each byte 32 more than the value.
InputDecoder::Step InputDecoder::decodeX10Mouse(std::string_view bytes) {
  if (bytes.size() < 6) return {};
  const int button = static_cast<unsigned char>(bytes[3]) - 32;
  const int col = static_cast<unsigned char>(bytes[4]) - 32;
  const int row = static_cast<unsigned char>(bytes[5]) - 32;
  // This encoding reports every release as button 3.
  const bool released = (button & 3) == 3;
  return {6, mouseReport(released ? button & ~3 : button, released, row, col)};
}

// ESC [ < button ; column ; row M (pressed or moved) or m (released).
InputDecoder::Step InputDecoder::decodeSgrMouse(std::string_view params, char final, std::size_t length) {
  auto numbers = parseNumbers(params);
  if (!numbers || (final != 'M' && final != 'm')) return {length, std::nullopt};
  const auto [button, col, row] = *numbers;
  if (button < 0) return {length, std::nullopt};
  return {length, mouseReport(button, final == 'm', row, col)};
}

std::optional<InputEvent> InputDecoder::mouseReport(int buttonBits, bool released, int row, int col) {
  // Bits 0-1: the button (0 left), or with 64 the wheel (0 up, 1 down); 32: moved.
  if (row < 1 || col < 1) return std::nullopt;
  if ((buttonBits & (64 | 32 | 2)) == 64 && !released) {
    return mouseEvent((buttonBits & 1) == 0 ? MouseEvent::Action::wheelUp : MouseEvent::Action::wheelDown, row, col);
  }
  if ((buttonBits & (3 | 64)) != 0) return std::nullopt;
  if (released) {
    if (!leftDown_) return std::nullopt;
    leftDown_ = false;
    return mouseEvent(MouseEvent::Action::release, row, col);
  }
  const bool moved = (buttonBits & 32) != 0;
  if (moved && !leftDown_) return std::nullopt;
  leftDown_ = true;
  return mouseEvent(moved ? MouseEvent::Action::drag : MouseEvent::Action::press, row, col);
}

InputDecoder::Step InputDecoder::decodeCharacter(std::string_view bytes) const {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 0x80) return {1, keyEvent(usKeyForByte(byte))};
  if (utf8_) return decodeUtf8(bytes);
  const auto plain = static_cast<unsigned char>(byte & 0x7F);
  return {1, withAlt(keyEvent(usKeyForByte(plain)))};
}

// A typed character that code page 437 has arrives as its byte with scan code 0.
InputDecoder::Step InputDecoder::decodeUtf8(std::string_view bytes) const {
  const Utf8Char typed = dos::decodeUtf8(bytes);
  if (typed.length == 0) return {};
  const int byte = typed.codePoint ? cp437FromUnicode(*typed.codePoint) : -1;
  if (byte < 0x80) return {typed.length, std::nullopt};
  return {typed.length, keyEvent(static_cast<KeyCode>(byte))};
}

}  // namespace dos
