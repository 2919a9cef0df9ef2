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
  // Closes this side's copy of the program side, then reads everything sent
  // until every program that had the terminal has closed it (10 seconds of
  // silence at most). slave() is closed afterwards.
  std::string readUntilClosed();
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
