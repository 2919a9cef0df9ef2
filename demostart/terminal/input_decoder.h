#pragma once
// Terminal input to PC key codes and mouse events, decided from the bytes
// read and the time between them alone, so that it can be fed by a table.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"

namespace dos {

// The bytes one key sends on this terminal type, as terminfo names them.
struct KeyString {
  std::string bytes;
  KeyCode code = 0;
};

class InputDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // terminalKeys win over the built-in xterm and Linux console sequences.
  // Typed text is UTF-8 when utf8 is set; otherwise a set 8th bit means Meta.
  // An Esc that nothing follows within escDelay is the Esc key; otherwise
  // it starts a sequence or gives Alt to the next key. Bytes of a sequence
  // may come up to escDelay apart.
  InputDecoder(const std::vector<KeyString>& terminalKeys, bool utf8, std::chrono::milliseconds escDelay);

  // The bytes of one read, which arrived at now.
  void feed(std::string_view bytes, Clock::time_point now, std::vector<InputEvent>& events);

  // When the bytes held back (a lone Esc, an unfinished sequence) must be
  // decided; nothing when none are held back.
  std::optional<Clock::time_point> deadline() const;

  // Decides the held-back bytes once now has reached the deadline.
  void timeout(Clock::time_point now, std::vector<InputEvent>& events);

 private:
  // What the front of the held bytes decodes to; length 0 when they are the
  // unfinished start of something.
  struct Step {
    std::size_t length = 0;
    std::optional<InputEvent> event;
  };

  void decodeHeldBytes(std::vector<InputEvent>& events);
  void decideHeldBytes(std::vector<InputEvent>& events);
  Step decodeFront(std::string_view bytes);
  Step decodeEscape(std::string_view bytes);
  Step decodeSs3(std::string_view bytes) const;
  Step decodeAltKey(std::string_view bytes) const;
  Step decodeControlSequence(std::string_view bytes);
  Step decodeX10Mouse(std::string_view bytes);
  Step decodeSgrMouse(std::string_view params, char final, std::size_t length);
  Step decodeCharacter(std::string_view bytes) const;
  Step decodeUtf8(std::string_view bytes) const;
  std::optional<InputEvent> mouseReport(int buttonBits, bool released, int row, int col);

  std::vector<KeyString> terminalKeys_;
  bool utf8_;
  std::chrono::milliseconds escDelay_;
  std::string held_;
  Clock::time_point lastInput_{};
  bool leftDown_ = false;
};

}  // namespace dos
