// scriptconv's work done by hand: the first line of shit.txt shown once in
// its screen form, each tail of the scroll-out then a part of that form;
// the display commands of shit.csi built in one buffer (a new file renamed
// over the old one).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "same_work.h"

namespace {

using same_work::Output;

constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kScreenFlush = 64 * 1024;
constexpr std::size_t kScriptFlush = 256 * 1024;
constexpr std::size_t kWindow = 32;
constexpr char kPrefix[] = "task\"%46,22%@15@";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr char kCommandEnd[] = "\"\r\nwait 800\r\n";
constexpr std::size_t kCommandLength = kPrefixLength + kWindow + sizeof kCommandEnd - 1;

// The first line of the file by the tools' line rule.
std::string firstLine(int fd) {
  std::string bytes;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const std::size_t got = same_work::readFull(fd, bytes.data() + had, kChunk);
    bytes.resize(had + got);
    const std::size_t eof = bytes.find('\x1A', had);
    if (eof != std::string::npos) bytes.resize(eof);
    const std::size_t lf = bytes.find('\n');
    if (lf != std::string::npos || eof != std::string::npos || got < kChunk) {
      std::size_t end = lf != std::string::npos ? lf : bytes.size();
      if (end > 0 && bytes[end - 1] == '\r') --end;
      bytes.resize(end);
      return bytes;
    }
  }
}

// One display command and its pause, built in place.
class Command {
 public:
  Command() {
    std::memcpy(line_, kPrefix, kPrefixLength);
    std::memcpy(line_ + kPrefixLength + kWindow, kCommandEnd, sizeof kCommandEnd - 1);
  }
  // The frame: `blanksBefore` blanks, then `size` bytes of text, blanks after.
  void write(Output& script, std::size_t blanksBefore, const char* text, std::size_t size) {
    char* frame = line_ + kPrefixLength;
    std::memset(frame, ' ', kWindow);
    std::memcpy(frame + blanksBefore, text, size);
    script.append(line_, kCommandLength);
  }

 private:
  char line_[kCommandLength];
};

}  // namespace

int main() {
  const same_work::ScreenForms forms(same_work::utf8Locale());
  const std::string text = firstLine(same_work::openInput("shit.txt"));
  same_work::ReplacedFile scriptFile("shit.csi");
  Output script(scriptFile.fd(), kScriptFlush);
  Output screen(1, kScreenFlush);

  // The text in its screen form, and where each of its bytes begins there.
  std::string shown(3 * text.size() + 1, '\0');
  std::vector<std::size_t> at(text.size() + 1);
  char* out = shown.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    at[i] = static_cast<std::size_t>(out - shown.data());
    out = forms.show(text.data() + i, 1, out);
  }
  at[text.size()] = static_cast<std::size_t>(out - shown.data());
  screen.append(shown.data(), at[text.size()]);
  screen.append("\n", 1);

  Command command;
  for (std::size_t step = 1; step <= kWindow; ++step) {
    const std::size_t shownBytes = std::min({step, text.size(), kWindow});
    command.write(script, kWindow - shownBytes, text.data(), shownBytes);
  }
  const std::size_t steps = text.size() > kWindow ? text.size() - kWindow : 0;
  const std::string blanks(kWindow, ' ');
  for (std::size_t step = 1; step <= steps; ++step) {
    const std::size_t tail = step + kWindow;
    const std::size_t frameEnd = std::min(tail + kWindow, text.size());
    screen.append(shown.data() + at[tail], at[text.size()] - at[tail]);
    screen.append("\n", 1);
    screen.append(shown.data() + at[tail], at[frameEnd] - at[tail]);
    screen.append(blanks.data(), kWindow - (frameEnd - tail));
    screen.append("\n", 1);
    command.write(script, 0, text.data() + tail, frameEnd - tail);
  }

  for (const char* line : {"Scriptgen", "",
                           "\x9A"
                           "brigens ist werde ich keine neueren Versionen dieses Tools",
                           "erstellen! Also fragt erst gar nicht danach!!!",
                           "(Au\xE1"
                           "er falls es einen schlimmen Bug gibt!!)"}) {
    char* end = forms.show(line, std::strlen(line), screen.room(3 * std::strlen(line) + 2));
    *end++ = '\n';
    screen.done(end);
  }
  script.flush();
  scriptFile.commit();
  return 0;
}
