#pragma once
// An owned handle that is -1 when there is none (a file descriptor, a place
// on the list of what a signal undoes): released when its owner goes or
// takes another, handed on by a move, so that the types that hold one can
// default their moves.
#include <unistd.h>

#include <utility>

namespace dos {

template <void (*release)(int)>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(int handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.take()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.take());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  int get() const { return handle_; }
  bool held() const { return handle_ >= 0; }
  // Gives the handle up unreleased, for a release that reports (close(2)).
  int take() { return std::exchange(handle_, -1); }
  // Releases the handle held, if any, and holds handle instead.
  void reset(int handle = -1) {
    if (handle_ >= 0) release(handle_);
    handle_ = handle;
  }

 private:
  int handle_ = -1;
};

// Where nothing is left to tell a failed close to.
inline void closeDescriptor(int fd) { ::close(fd); }
using FileDescriptor = UniqueHandle<closeDescriptor>;

}  // namespace dos
