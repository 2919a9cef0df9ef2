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
    "\x9A"
    "brigens ist werde ich keine neueren Versionen dieses Tools",
    "erstellen! Also fragt erst gar nicht danach!!!",
    "(Au\xE1"
    "er falls es einen schlimmen Bug gibt!!)",
};

void writeStep(LineFile& script, const DisplayCommand& command) {
  ioWriteLine(script, command.line());
  ioWriteLine(script, kPauseCommand);
}

int convert(Console& console) {
  LineFile source = ioOpenOrCreate(kSourceName, Access::readOnly);
  if (!source.isOpen()) return reportSystemError(console, kProgram, kSourceName, errno);
  OutputFile script = openOutput(kScriptName);
  if (!script.isOpen()) return reportSystemError(console, kProgram, kScriptName, script.error());

  const std::string text = ioReadLine(source);
  if (source.error() != 0) return reportSystemError(console, kProgram, kSourceName, source.error());
  // Shown once: every tail and frame on the screen is a part of it.
  const ShownText shown = console.shownText(text);
  console.writeShownLine(shown.from(0));

  DisplayCommand command;
  for (std::size_t step = 1; step <= kWindowWidth; ++step) {
    command.showRightAligned(scrollInText(text, step));
    writeStep(script.lines(), command);
  }

  const std::string blanks(kWindowWidth, ' ');
  const std::size_t scrollOutSteps = text.size() > kWindowWidth ? text.size() - kWindowWidth : 0;
  for (std::size_t step = 1; step <= scrollOutSteps; ++step) {
    const std::string_view tail = scrollOutTail(text, step);
    const std::size_t tailStart = text.size() - tail.size();
    const std::string_view framed = scrollOutText(tail);
    command.showLeftAligned(framed);
    console.setForeground(kTailColour);
    console.writeShownLine(shown.from(tailStart));
    console.setForeground(kFrameColour);
    console.writeShown(shown.part(tailStart, framed.size()));
    console.writeShownLine(std::string_view(blanks).substr(framed.size()));
    writeStep(script.lines(), command);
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
