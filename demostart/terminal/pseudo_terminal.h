#pragma once
// For the tests and benchmarks: a pseudo-terminal pair of a given size, and
// what the program side sent to it.
#include <termios.h>

#include <chrono>
#include <string>

namespace dos {

class PseudoTerminal {
 public:
  PseudoTerminal(int rows, int cols);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }

  // Everything sent to the terminal until nothing more came for `quiet`.
  std::string readOutput(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));
  // Bytes as if typed on the terminal.
  void type(const std::string& bytes);
  void resize(int rows, int cols);
  termios modes() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

// The parts of two termios that a program can change.
bool sameModes(const termios& a, const termios& b);

}  // namespace dos
