/*
 * Backs the shared TestLine helper on Windows with a loopback socket pair. The door end's handle
 * number goes to the code under test, and the caller end plays the remote user who sends, takes
 * and hangs up. The hang-up helpers drive the console watch directly by feeding it a close event,
 * and forget it again afterwards.
 */
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "TestLine.h"
#include "base/win32/Handle.h"
#include "comm/HangupWatch.h"
#include "comm/win32/HangupWatchWin32.h"

namespace comm {

struct TestLine::Ends {
  SocketPair pair;
};

TestLine::TestLine() : ends_(std::make_unique<Ends>()) {}
TestLine::~TestLine() = default;

bool TestLine::ok() const { return ends_->pair.door != INVALID_SOCKET && ends_->pair.caller != INVALID_SOCKET; }
int TestLine::door() const { return ends_->pair.doorHandle(); }
void TestLine::send(const std::string& bytes) { writeBytes(ends_->pair.caller, bytes); }
std::string TestLine::take(std::size_t want, int ms) { return readBytes(ends_->pair.caller, want, ms); }
void TestLine::hangUp() { ends_->pair.hangUp(); }

// Both buffers are cut to 4096 bytes, so a door's output fills the connection soon after the
// caller stops reading.
void TestLine::shrinkBuffers() {
  int small = 4096;
  setsockopt(ends_->pair.door, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small);
  setsockopt(ends_->pair.caller, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&small), sizeof small);
}

void bbsHangsUp() {
  ASSERT_TRUE(installHangupWatch());
  ASSERT_TRUE(noteConsoleControl(CTRL_CLOSE_EVENT));
}

void bbsHangUpForgotten() { forgetConsoleControl(); }

bool waitableReady(Waitable w, int ms) { return signalled(handleOf(w), ms); }

}  // namespace comm
