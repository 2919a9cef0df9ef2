/*
 * Opens a pseudo-terminal pair and plays the terminal at its master end: typed bytes are written
 * there and program output is read from there. The slave end stays open in this object until
 * readUntilClosed gives it up, so modes, which asks through that end, has to be called before.
 */
#include "pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "write_all.h"

namespace dos {

PseudoTerminal::PseudoTerminal(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
}

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  close(master_);
}

std::string PseudoTerminal::readOutput(std::chrono::milliseconds quiet) {
  std::string output;
  pollfd watched{master_, POLLIN, 0};
  // The quiet time starts afresh with each chunk, so output with gaps under 100 ms keeps the
  // default call reading. A hangup also wakes poll; the read then fails and ends the loop.
  while (poll(&watched, 1, static_cast<int>(quiet.count())) > 0) {
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  return output;
}

std::string PseudoTerminal::readUntilClosed() {
  close(slave_);
  // Marks it as closed, so that the destructor does not close a descriptor number that may since
  // belong to another file.
  slave_ = -1;
  // Once the last program side is closed, a read gives what is left, then
  // fails (EIO): a loaded machine may be slow, but nothing is lost or cut off.
  return readOutput(std::chrono::seconds(10));
}

void PseudoTerminal::type(const std::string& bytes) { writeAll(master_, bytes); }

void PseudoTerminal::resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios PseudoTerminal::modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

}  // namespace dos
