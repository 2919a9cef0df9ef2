#include "small_tool.h"

#include "console.h"
#include "errors.h"
#include "process_start.h"

namespace dos {
namespace {

// --help and --version answered on the console, a command line the tool
// does not take with its usage line, else the tool's work.
int statusOf(const CommandLine& commandLine, Console& console, const ProgramInfo& info, const ToolWork& work) {
  if (commandLine.answer) {
    console.write(*commandLine.answer);
    return 0;
  }
  if (commandLine.problem) return reportUsageLine(console, info.usage.substr(0, info.usage.find('\n')));
  return work(console, commandLine.names);
}

}  // namespace

int runSmallTool(int argc, const char* const* argv, const ProgramInfo& info, std::size_t nameCount,
                 const ToolWork& work) {
  const ProcessStart start = startProcess();
  Console console(start.screenFd, detectConsoleMode(start.screenFd));
  const int status = statusOf(readCommandLine(argc, argv, info, nameCount), console, info, work);
  if (console.finish()) return status;
  return reportSystemError(console, info.name, "standard output", console.error());
}

}  // namespace dos
