/*
 * Posix side of TestLine: a Unix socket pair whose door end goes to the code under test while the
 * test plays the caller on the other end. send writes into the caller end, take reads back from it
 * with a limit on each wait, and hangUp closes the caller end so the door sees its peer go.
 */
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "TestLine.h"
#include "base/posix/Descriptor.h"
#include "comm/HangupWatch.h"

namespace comm {

struct TestLine::Ends {
  int door = -1;
  int caller = -1;
};

namespace {
bool readableWithin(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  // A hung-up or failed peer also counts as readable; the read that follows then returns 0 and
  // ends take.
  return poll(&p, 1, ms) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}
}  // namespace

TestLine::TestLine() : ends_(std::make_unique<Ends>()) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
    ends_->door = fds[0];
    ends_->caller = fds[1];
  }
}

TestLine::~TestLine() {
  if (ends_->door >= 0) close(ends_->door);
  if (ends_->caller >= 0) close(ends_->caller);
}

bool TestLine::ok() const { return ends_->door >= 0 && ends_->caller >= 0; }
int TestLine::door() const { return ends_->door; }

void TestLine::send(const std::string& bytes) {
  ASSERT_EQ(write(ends_->caller, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string TestLine::take(std::size_t want, int ms) {
  std::string got;
  char buffer[4096];
  while (got.size() < want && readableWithin(ends_->caller, ms)) {
    // Never asks for more than want: with want 10 and 6 already got, at most 4 are read, so later
    // bytes stay for the next take.
    const ssize_t n = read(ends_->caller, buffer, std::min(sizeof buffer, want - got.size()));
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

void TestLine::hangUp() {
  close(ends_->caller);
  // Marked closed so the destructor does not close this end a second time.
  ends_->caller = -1;
}

void TestLine::shrinkBuffers() {
  int small = 4096;
  setsockopt(ends_->door, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  setsockopt(ends_->caller, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
}

void bbsHangsUp() {
  ASSERT_TRUE(installHangupWatch());
  ASSERT_EQ(raise(SIGTERM), 0);
}

// A signal marks the process for good; ctest runs each test in a process of
// its own.
void bbsHangUpForgotten() {}

bool waitableReady(Waitable w, int ms) { return readableWithin(descriptorOf(w), ms); }

}  // namespace comm
