#pragma once
// For the end-to-end tests: the built demostart in a tmux pane of 80 x 25,
// started in a folder of demos with a folder of games first on PATH and a
// temporary folder of its own as $TMPDIR.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "tmux_pane.h"

namespace dos {

// An executable shell script.
inline void writeScript(const std::string& path, const std::string& body) {
  testing_support::writeFile(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

class DemostartPane {
  testing_support::TempDir dir_;  // first: the folders below live in it

 public:
  // Where the demos are, where the games are, and room for anything else.
  const std::string demos = dir_.file("demos");
  const std::string games = dir_.file("games");
  const std::string temporary = dir_.file("tmp");
  const std::string scratch = dir_.path();
  // "NAME=value" for every start, before the start's own.
  std::vector<std::string> environment = {"TMPDIR=" + temporary};

  DemostartPane() {
    std::filesystem::create_directories(demos);
    std::filesystem::create_directories(games);
    std::filesystem::create_directories(temporary);
  }

  // A demo holding bytes, or of size bytes, below the demo folder; its host path.
  std::string demoWith(const std::string& name, const std::string& bytes) const {
    const std::string path = demos + "/" + name;
    testing_support::writeFile(path, bytes);
    return path;
  }
  std::string demo(const std::string& name, std::size_t size) const { return demoWith(name, std::string(size, 'm')); }

  // A shell script that the launcher finds on PATH.
  void game(const std::string& name, const std::string& script) const { writeScript(games + "/" + name, script); }

  // Starts demostart in folder (the demo folder when empty), with the games
  // folder first on PATH and env on top of the test's environment.
  void launch(const std::vector<std::string>& args = {}, std::vector<std::string> env = {},
              const std::string& folder = "") {
    const char* path = std::getenv("PATH");
    env.insert(env.begin(), environment.begin(), environment.end());
    env.insert(env.begin(), "PATH=" + games + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    testing_support::PaneProgram program{testing_support::builtProgram("demostart/demostart"), args, env,
                                         folder.empty() ? demos : folder};
    if (unprivileged_) program = unprivileged(program);
    if (asJob_) program = asJob(program);
    pane_ = std::make_unique<testing_support::TmuxPane>(program);
  }

  // launch, then waits for the dialog and the title line.
  testing::AssertionResult start(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {},
                                 const std::string& folder = "") {
    launch(args, env, folder);
    return waitForDialog();
  }

  testing::AssertionResult waitForDialog() {
    return waitUntil([&] { return showsTitleLine() && pane_->row(5).find(" DEMO-START") != std::string::npos; },
                     "no dialog");
  }

  // From now on demostart runs as the user nobody when the test runs as
  // root, for whom permissions count; everything below the scratch folder
  // becomes that user's.
  void runUnprivileged() {
    if (geteuid() != 0) return;
    unprivileged_ = true;
    std::filesystem::copy_file(testing_support::builtProgram("demostart/demostart"), scratch + "/demostart");
    testing_support::handToUnprivileged(scratch);
  }

  // From now on demostart starts as a shell with job control starts a job:
  // in a process group of its own that has the terminal, so that the
  // kernel lets it stop (it drops a terminal's stop of an orphaned group).
  void runAsJob() { asJob_ = true; }

  testing_support::TmuxPane& pane() { return *pane_; }

  // Waits until text shows on the screen.
  testing::AssertionResult waitFor(const std::string& text) {
    return waitUntil([&] { return pane_->shows(text); }, "no \"" + text + "\" on the screen");
  }

  // Waits until the information line names the file.
  testing::AssertionResult infoLineShows(const std::string& name) {
    return waitUntil([&] { return pane_->row(21).starts_with("      " + name + " "); },
                     "no " + name + " on the information line");
  }

  // demostart ended with status 0 and left the terminal as it found it.
  testing::AssertionResult endedCleanly(std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    return endedWith("0", deadline);
  }

  // demostart ended with that status, left the terminal as it found it
  // and nothing in its temporary folder.
  testing::AssertionResult endedWith(const std::string& expected,
                                     std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const std::string status = pane_->status(deadline);
    if (status != expected) return testing::AssertionFailure() << "status " << status << ", screen:\n" << screen();
    if (!pane_->modesRestored()) return testing::AssertionFailure() << "stty modes changed";
    if (pane_->modes() != testing_support::kModesAsFound) {
      return testing::AssertionFailure() << "terminal modes " << pane_->modes();
    }
    if (!std::filesystem::is_empty(temporary)) return testing::AssertionFailure() << "a folder left in $TMPDIR";
    return testing::AssertionSuccess();
  }

  bool showsTitleLine() {
    return pane_->row(25).starts_with(" DOOM LMP DEMO DATEI ÖFFNEN, DIE ABGESPIELT WERDEN SOLL ");
  }

  std::string screen() {
    std::string text;
    for (const std::string& line : pane_->lines()) text += line + "\n";
    return text;
  }

 private:
  testing::AssertionResult waitUntil(const std::function<bool()>& condition, const std::string& failure) {
    if (testing_support::eventually(condition)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << failure << ":\n" << screen();
  }

  // The program started through setpriv as nobody, from a copy that nobody
  // may run wherever the build is.
  testing_support::PaneProgram unprivileged(testing_support::PaneProgram program) const {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) throw std::runtime_error("no user nobody");
    program.args.insert(program.args.begin(),
                        {"--reuid=" + std::to_string(nobody->pw_uid), "--regid=" + std::to_string(nobody->pw_gid),
                         "--clear-groups", scratch + "/demostart"});
    program.path = "/usr/bin/setpriv";
    return program;
  }

  // Through Perl, which every Debian system has.
  static testing_support::PaneProgram asJob(testing_support::PaneProgram program) {
    program.args.insert(program.args.begin(),
                        {"-MPOSIX", "-e",
                         "$SIG{TTOU} = 'IGNORE'; setpgid(0, 0); tcsetpgrp(0, getpgrp()); $SIG{TTOU} = 'DEFAULT'; "
                         "exec @ARGV or exit 127",
                         program.path});
    program.path = "/usr/bin/perl";
    return program;
  }

  std::unique_ptr<testing_support::TmuxPane> pane_;
  bool unprivileged_ = false;
  bool asJob_ = false;
};

}  // namespace dos
