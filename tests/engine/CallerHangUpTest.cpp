// The engine ends the session when the link says the caller is gone; a link
// with nothing to pump has lost no caller.
#include <gtest/gtest.h>

#include <memory>

#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"
#include "engine/DoorContext.h"
#include "engine/SessionLoop.h"
#include "engine/Session.h"

using namespace engine;

namespace {

class CallerHangUp : public ::testing::Test {
 protected:
  void SetUp() override { session().line.kind = CallerLineKind::Serial; }
  DoorContextScope context;
};

TEST_F(CallerHangUp, AStdioLinkWhoseWorkersNeverStartedIsNoHangUp) {
  callerLink() = std::make_unique<comm::StdioLink>();
  EXPECT_FALSE(callerHungUp());
  callerLink()->release();
  EXPECT_FALSE(callerHungUp());
}

TEST_F(CallerHangUp, ALinkNotYetAttachedIsNoHangUp) {
  callerLink() = std::make_unique<comm::TelnetLink>();
  EXPECT_FALSE(callerHungUp());
}

}  // namespace
