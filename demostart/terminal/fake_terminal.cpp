/*
 * Replays terminal output into a grid of cells, so that a test can compare what a user would see,
 * and reports a test failure for output it does not know. feed cuts the bytes into sequences and
 * characters, and the handler of each returns the length it used. Sequences move the cursor or
 * change the pen, which is copied into every cell written. This state carries over from one feed
 * to the next, but a sequence must arrive whole within one call.
 */
#include "fake_terminal.h"

#include <gtest/gtest.h>

#include <charconv>

namespace dos {
namespace {

// An empty parameter becomes -1, because from_chars leaves value alone when it finds no digits:
// "5;" gives 5 and -1. Even empty input yields one value, which the J case relies on when it reads
// values[0].
std::vector<int> numbers(std::string_view params) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= params.size()) {
    std::size_t end = params.find(';', start);
    if (end == std::string_view::npos) end = params.size();
    int value = -1;
    std::from_chars(params.data() + start, params.data() + end, value);
    values.push_back(value);
    start = end + 1;
  }
  return values;
}

// Zero counts as left out too, as terminals treat it in cursor addresses and counts.
int orDefault(const std::vector<int>& values, std::size_t i, int fallback) {
  return i < values.size() && values[i] > 0 ? values[i] : fallback;
}

}  // namespace

FakeTerminal::FakeTerminal(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

const FakeCell& FakeTerminal::at(int row, int col) const {
  return cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)];
}

std::string FakeTerminal::row(int row) const {
  std::string text;
  for (int col = 1; col <= cols_; ++col) text += at(row, col).glyph;
  return text;
}

void FakeTerminal::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = bytes[0] == 0x1B ? escapeSequence(bytes) : character(bytes);
    if (length == 0) return;
    // A character cut short at the end reports its full length, and removing more than is left
    // would be undefined.
    bytes.remove_prefix(std::min(length, bytes.size()));
  }
}

std::size_t FakeTerminal::escapeSequence(std::string_view bytes) {
  const std::size_t length = escapeLength(bytes);
  if (length == 0) {
    ADD_FAILURE() << "unfinished escape sequence";
    return 0;
  }
  std::string_view sequence = bytes.substr(0, length);
  if (sequence == "\x1b(0") {
    alternate_ = true;
  } else if (sequence == "\x1b(B") {
    alternate_ = false;
  } else if (sequence[1] == '[') {
    // Drops the escape, the bracket and the final byte: ESC[1;31m has length 7, which leaves the
    // four characters 1;31.
    controlSequence(sequence.substr(2, length - 3), sequence.back());
  } else if (sequence != "\x1b=" && sequence != "\x1b>") {
    ADD_FAILURE() << "unexpected escape sequence " << sequence.substr(1);
  }
  return length;
}

std::size_t FakeTerminal::character(std::string_view bytes) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == 0x0E || byte == 0x0F) {
    alternate_ = byte == 0x0E;
  } else if (byte == 0x18) {
    // CAN: nothing to cancel here.
  } else if (byte < 0x20 || byte == 0x7F) {
    ADD_FAILURE() << "control byte " << static_cast<int>(byte) << " sent";
  } else if (byte < 0x80) {
    put(alternate_ ? "acs:" + std::string(1, static_cast<char>(byte)) : std::string(1, static_cast<char>(byte)));
  } else {
    // The lead byte tells the length of a UTF-8 character: 0xE2 starts one of three bytes.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    put(std::string(bytes.substr(0, length)));
    return length;
  }
  return 1;
}

std::size_t FakeTerminal::escapeLength(std::string_view bytes) const {
  if (bytes.size() < 2) return 0;
  if (bytes[1] == '(') return bytes.size() >= 3 ? 3 : 0;
  if (bytes[1] != '[') return 2;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    // Parameter bytes lie below 0x40, so the first byte in this range ends the sequence.
    if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return i + 1;
  }
  return 0;
}

void FakeTerminal::controlSequence(std::string_view params, char final) {
  if (params.starts_with('?')) {
    if (params == "?25") cursorVisible_ = final == 'h';
    return;  // the other private modes: mouse, keypad, cursor blinking
  }
  const std::vector<int> values = numbers(params);
  switch (final) {
    case 'H':
      row_ = orDefault(values, 0, 1);
      col_ = orDefault(values, 1, 1);
      break;
    case 'C': col_ += orDefault(values, 0, 1); break;
    case 'J':
      // From the cursor to the end (0, the default) or everything (2).
      for (std::size_t i = values[0] == 2 ? 0 : static_cast<std::size_t>((row_ - 1) * cols_ + col_ - 1);
           i < cells_.size(); ++i) {
        // Erased cells take the pen's colours but not its bold or reverse.
        cells_[i] = FakeCell{" ", pen_.foreground, pen_.background, false, false};
      }
      break;
    case 'm': selectGraphicRendition(params); break;
    case 'h':
    case 'l': break;  // ANSI modes (the Linux console's cursor style)
    default: ADD_FAILURE() << "unexpected control sequence " << params << final;
  }
}

void FakeTerminal::selectGraphicRendition(std::string_view params) {
  for (int value : numbers(params)) {
    if (!setPenAttribute(value) && !setPenColour(value)) ADD_FAILURE() << "unexpected SGR " << value;
  }
}

bool FakeTerminal::setPenAttribute(int value) {
  // 10: the primary font, which the Linux console's reset sends.
  if (value <= 0 || value == 10) {
    pen_ = FakeCell{};
  } else if (value == 1 || value == 22) {
    pen_.bold = value == 1;
  } else if (value == 7 || value == 27) {
    pen_.reverse = value == 7;
  } else if (value == 39) {
    pen_.foreground = -1;
  } else if (value == 49) {
    pen_.background = -1;
  } else {
    return false;
  }
  return true;
}

bool FakeTerminal::setPenColour(int value) {
  if (value >= 30 && value <= 37) {
    pen_.foreground = value - 30;
  } else if (value >= 40 && value <= 47) {
    pen_.background = value - 40;
  } else if (value >= 90 && value <= 97) {
    // The bright colours follow the eight normal ones: 91 becomes 9.
    pen_.foreground = value - 90 + 8;
  } else if (value >= 100 && value <= 107) {
    pen_.background = value - 100 + 8;
  } else {
    return false;
  }
  return true;
}

void FakeTerminal::put(std::string glyph) {
  // The wrap waits for the next character, so filling the last column of the last row does not
  // scroll yet. One more character there sets scrolled_, while the rows stay where they are.
  if (col_ > cols_) {
    col_ = 1;
    if (row_ == rows_) {
      scrolled_ = true;
    } else {
      ++row_;
    }
  }
  if (row_ < 1 || row_ > rows_ || col_ < 1) {
    ADD_FAILURE() << "writing outside the screen at " << row_ << ", " << col_;
    return;
  }
  FakeCell& cell = cells_[static_cast<std::size_t>((row_ - 1) * cols_ + col_ - 1)];
  // The glyph must be set after this copy, which brings the pen's own blank along.
  cell = pen_;
  cell.glyph = std::move(glyph);
  ++col_;
}

}  // namespace dos
