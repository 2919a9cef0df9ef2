#pragma once
// Keys and clicks, read in poll rounds: each round runs the idle routine,
// then takes the input the back end has.
#include <functional>

#include "key_codes.h"

namespace dos {

// Waits for the next key, or click on an enabled zone (its key code), and
// returns it; it becomes keyLast. Shows screen memory before blocking and
// never wakes up without input.
KeyCode keyWait();
KeyCode keyLast();
void keySetLast(KeyCode key);

// One poll round without waiting: -1 when a key is waiting or a press on an
// enabled zone numbered firstZone or above (-1: any zone), else 0. What is
// waiting stays for keyWait.
int inputPending(int firstZone);

// The keyboard's Insert state, on at the toolkit's start.
bool insertMode();
void setInsertMode(bool on);

// The routine every poll round runs first; an empty one removes it. It is
// not run again from a poll round inside itself.
void setIdleCallback(std::function<void()> routine);

}  // namespace dos
