#include "scriptconv.h"

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "console.h"
#include "errors.h"
#include "line_file.h"
#include "output_file.h"
#include "scroll_frames.h"

namespace dos {
namespace {

constexpr std::string_view kProgram = "scriptconv";
constexpr std::string_view kSourceName = "shit.txt";
constexpr std::string_view kScriptName = "shit.csi";
constexpr int kTailColour = 15;
constexpr int kFrameColour = 12;

constexpr std::array<std::string_view, 5> kClosingLines = {
    "Scriptgen",
    "",
    "\x9A" "brigens ist werde ich keine neueren Versionen dieses Tools",
    "erstellen! Also fragt erst gar nicht danach!!!",
    "(Au\xE1" "er falls es einen schlimmen Bug gibt!!)",
};

void writeStep(LineFile& script, std::string_view frame) {
  ioWriteLine(script, displayCommand(frame));
  ioWriteLine(script, kPauseCommand);
}

int convert(Console& console) {
  LineFile source = ioOpenOrCreate(kSourceName, Access::readOnly);
  if (!source.isOpen()) return reportSystemError(console, kProgram, kSourceName, errno);
  OutputFile script = openOutput(kScriptName);
  if (!script.isOpen()) return reportSystemError(console, kProgram, kScriptName, script.error());

  const std::string text = ioReadLine(source);
  if (source.error() != 0) return reportSystemError(console, kProgram, kSourceName, source.error());
  console.writeLine(text);

  for (std::size_t step = 1; step <= kWindowWidth; ++step) writeStep(script.lines(), scrollInFrame(text, step));

  const std::size_t scrollOutSteps = text.size() > kWindowWidth ? text.size() - kWindowWidth : 0;
  for (std::size_t step = 1; step <= scrollOutSteps; ++step) {
    const std::string_view tail = scrollOutTail(text, step);
    const std::string frame = scrollOutFrame(tail);
    console.setForeground(kTailColour);
    console.writeLine(tail);
    console.setForeground(kFrameColour);
    console.writeLine(frame);
    writeStep(script.lines(), frame);
  }

  // In the colour set last: the frames' red after a scroll-out, else the starting one.
  for (std::string_view line : kClosingLines) console.writeLine(line);
  // The screen so far first, so that an output written to the same stream comes after it.
  console.flush();
  if (!script.commit()) return reportSystemError(console, kProgram, kScriptName, script.error());
  return 0;
}

}  // namespace

// shit.txt's first line, of any length, is what memory is needed for.
int runScriptconv(Console& console) {
  return reportingOutOfMemory(console, kProgram, kSourceName, [&] { return convert(console); });
}

}  // namespace dos
