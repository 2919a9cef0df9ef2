#include "game_run_demo_link.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "ending_signals.h"

namespace dos {
namespace {

// Not the name of a lump in any IWAD.
constexpr std::string_view kLinkName = "/playback.lmp";
constexpr std::string_view kFolderPattern = "/demostart-XXXXXX";

// A signal handler can reach only what lives at namespace scope, so the
// names to remove are program-wide, in memory that needs no allocation.
struct MadeNames {
  std::array<char, PATH_MAX> folder{};
  std::array<char, PATH_MAX> link{};
};

MadeNames made;
std::atomic<bool> linkMade{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Once; safe in a signal handler: unlink(2) and rmdir(2) only.
void removeLink() {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (linkMade.exchange(false)) {
    unlink(made.link.data());
    rmdir(made.folder.data());
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

DemoLink::DemoLink(const std::string& demoHostPath, const std::string& temporaryFolder) {
  runOnEndingSignal(removeLink);
  const std::string folder = temporaryFolder + std::string(kFolderPattern);
  path_ = folder + std::string(kLinkName);
  if (path_.size() >= made.link.size()) {
    error_ = ENAMETOOLONG;
    return;
  }
  std::memcpy(made.folder.data(), folder.c_str(), folder.size() + 1);
  if (mkdtemp(made.folder.data()) == nullptr) {
    error_ = errno;
    return;
  }
  path_ = std::string(made.folder.data()) + std::string(kLinkName);
  std::memcpy(made.link.data(), path_.c_str(), path_.size() + 1);
  // From here on an ending signal removes what there is.
  linkMade.store(true);
  if (symlink(demoHostPath.c_str(), made.link.data()) != 0) {
    error_ = errno;
    removeLink();
  }
}

DemoLink::~DemoLink() { removeLink(); }

}  // namespace dos
