#pragma once
// The BBS's side of the line: a TCP listener on 127.0.0.1 whose accepted
// connections a door can inherit.
#include <string>

namespace bbs {

// Connections a BBS holds while it starts doors for the callers before
// them. With a short queue a burst of callers overflows it, and the kernel
// then drops their handshakes: each waits for a retry, seconds apart, and
// some callers see a dead line for half a minute. The system caps it at its
// somaxconn.
constexpr int kCallerBacklog = 1024;

class LoopbackListener {
 public:
  // Port 0 takes any free port; ok() tells whether it is listening.
  explicit LoopbackListener(int port = 0, int backlog = 8);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  int fd() const { return fd_; }
  int port() const { return port_; }

  // The next caller's connection, or -1. It is not close-on-exec, so that
  // the door inherits it, and never one of the standard streams.
  int accept();
  void close();

 private:
  int fd_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace bbs
