#pragma once
// The keys a dialog answers to, and some it must pass over, for tests and
// fuzzers that press them at random.
#include <vector>

#include "key_codes.h"

namespace dos {

inline const std::vector<KeyCode>& dialogKeys() {
  static const std::vector<KeyCode> table = {keys::esc,
                                             keys::enter,
                                             keys::tab,
                                             keys::shiftTab,
                                             keys::backspace,
                                             keys::up,
                                             keys::down,
                                             keys::left,
                                             keys::right,
                                             keys::home,
                                             keys::end,
                                             keys::pageUp,
                                             keys::pageDown,
                                             keys::insert,
                                             keys::del,
                                             keys::ctrlLeft,
                                             keys::ctrlRight,
                                             keys::ctrlY,
                                             altKey('n'),
                                             altKey('d'),
                                             altKey('v'),
                                             altKey('p'),
                                             altKey('o'),
                                             altKey('z'),
                                             ' ',
                                             'a',
                                             'Z',
                                             '.',
                                             '\\',
                                             '*'};
  return table;
}

}  // namespace dos
