/*
 * Runs a small tool from process start to exit status, with one Console shared by the command
 * line, the work and the final check.
 */
#include "small_tool.h"

#include "console.h"
#include "errors.h"
#include "process_start.h"

namespace dos {

int runSmallTool(int argc, const char* const* argv, const ProgramInfo& info, std::size_t nameCount,
                 const ToolWork& work) {
  const ProcessStart start = startProcess();
  Console console(start.screenFd, detectConsoleMode(start.screenFd));
  const CommandLine commandLine = readCommandLine(argc, argv, info, nameCount, console);
  const int status = commandLine.endStatus ? *commandLine.endStatus : work(console, commandLine.names);
  // Checked after --help and usage errors too; a failed screen replaces their status.
  if (console.finish()) return status;
  return reportSystemError(console, info.name, "standard output", console.error());
}

}  // namespace dos
