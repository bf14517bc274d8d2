/*
 * Tests the queue behaviour the links share through PumpLink, a minimal CommLink that points both
 * directions of one LinkState at a TestLine's door end and starts the pump with one worker for
 * both ways. The fixture attaches before each test. The tests cover a blocking receive, draining
 * input after a hangup, flush, a refused second start, and release. The stall tests shrink the
 * line's buffers so a large send cannot complete, and expect the send to end after the stall time
 * or after the BBS hangs up. The last suite checks that every link kind, never attached, reports
 * itself connected and returns at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LinkTestCommon.h"
#include "TestLine.h"
#include "comm/ConnectBackLink.h"
#include "comm/LinkState.h"
#include "comm/SerialLink.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"

namespace comm {
namespace {

// The shared queue behaviour on a plain line with one worker.
class PumpLink final : public CommLink {
 public:
  // sendStallMs is copied into each LinkState on attach; the stall test passes 300 so that giving
  // up can be observed quickly.
  explicit PumpLink(int sendStallMs = 120000) : sendStallMs_(sendStallMs) {}
  ~PumpLink() override { stopPump(); }

  void attach(std::int32_t lineFd) override {
    auto state = std::make_shared<LinkState>();
    state->in = state->out = lineEndFor(lineFd);
    state->sendStallMs = sendStallMs_;
    // initFailed is set when startPump refuses, as it does when the pump is already running.
    initFailed = !startPump(std::move(state), Workers::OneBothWays);
  }

 private:
  int sendStallMs_;
};

class QueuedLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair.ok());
    link.attach(pair.door());
    ASSERT_FALSE(link.initFailed);
  }
  TestLine pair;
  PumpLink link;
};

TEST_F(QueuedLinkTest, ReceiveWaitsForAByteWhileConnected) {
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pair.send("c");
  });
  EXPECT_EQ(link.receive(), 'c');
  caller.join();
}

TEST_F(QueuedLinkTest, ReceiveTakesWhatIsThereOnceTheLineIsGone) {
  pair.send("x");
  pair.hangUp();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }));
  // The byte that arrived before the hangup is still handed out; once the queue is empty, receive
  // returns '\0' instead of waiting.
  EXPECT_EQ(link.receive(), 'x');
  EXPECT_EQ(link.receive(), '\0');
}

TEST_F(QueuedLinkTest, FlushWaitsUntilEverythingIsOnItsWay) {
  const std::string text(100000, 'd');
  std::string got;
  std::thread caller([&] { got = pair.take(text.size()); });
  link.send(text);
  link.flush(10000);
  caller.join();
  EXPECT_EQ(got.size(), text.size());
}

TEST_F(QueuedLinkTest, ASecondStartIsRefusedAndReleaseStopsThePump) {
  link.attach(pair.door());
  EXPECT_TRUE(link.initFailed);  // already running
  link.release();
  // After release the input waitable is invalid, and bytes sent later never show up as waiting
  // input.
  EXPECT_FALSE(link.inputWaitable().valid());
  pair.send("after");
  EXPECT_FALSE(link.inputWaiting());
}

// The same whether the link waits for room by itself or in a wait it is
// given, as the session gives its own.
TEST(QueuedLinkStall, ACallerThatTakesNoOutputAtAllIsTreatedAsGone) {
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "given wait" : "own wait");
    TestLine pair;
    pair.shrinkBuffers();
    PumpLink link(300);
    int longest = 0;
    if (given)
      link.setRoomWait([&](int ms) {
        longest = std::max(longest, ms);
        // The given wait blocks on roomWaitable for at most ms and counts as success only if room
        // was actually freed.
        return waitableReady(link.roomWaitable(), ms) && link.roomFreed();
      });
    link.attach(pair.door());
    ASSERT_FALSE(link.initFailed);
    const std::string text(200000, 's');
    const std::int64_t start = nowMs();
    link.send(text);  // nobody reads
    const std::int64_t took = nowMs() - start;
    // With a 300 ms stall and nobody reading, the send ends no sooner than about 250 ms and well
    // within five seconds.
    EXPECT_GE(took, 250);
    EXPECT_LT(took, 5000);
    EXPECT_FALSE(link.isConnected());
    if (given) {
      EXPECT_GT(longest, 0);
      EXPECT_LE(longest, 300) << "the wait given never outlasts the stall";
    }
  }
}

TEST(QueuedLinkStall, TheBbsHangingUpEndsASendThatWaitsForRoom) {
  TestLine pair;
  pair.shrinkBuffers();
  PumpLink link;
  link.attach(pair.door());
  ASSERT_FALSE(link.initFailed);
  std::int64_t hungUpAt = 0;
  std::thread bbs([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    hungUpAt = nowMs();
    bbsHangsUp();
  });
  link.send(std::string(200000, 's'));  // nobody reads
  // Measured from the hangup rather than from the start of the send, which began about 300 ms
  // earlier.
  const std::int64_t took = nowMs() - hungUpAt;
  bbs.join();
  EXPECT_LT(took, 5000);  // the send stall alone takes two minutes
  const std::int64_t flushStart = nowMs();
  // Once the hangup has ended the send, a further send and a flush also return promptly instead of
  // waiting for room.
  link.send("more");
  link.flush(10000);
  EXPECT_LT(nowMs() - flushStart, 5000);
  bbsHangUpForgotten();
}

// A link with nothing to pump yet must not read as a caller who hung up:
// the engine ends the session on that.
struct IdleCase {
  const char* name;
  std::function<std::unique_ptr<CommLink>()> make;
};

class IdleLink : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleLink, NotAttachedIsNoHangUpAndNothingWaits) {
  std::unique_ptr<CommLink> link = GetParam().make();
  EXPECT_TRUE(link->isConnected());
  EXPECT_FALSE(link->inputWaiting());
  EXPECT_FALSE(link->inputWaitable().valid());
  const std::int64_t start = nowMs();
  EXPECT_EQ(link->receive(), '\0');
  link->send("nobody");
  link->flush(5000);
  EXPECT_LT(nowMs() - start, 1000);
  link->release();
  // Release on a link that was never attached leaves it reporting connected.
  EXPECT_TRUE(link->isConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IdleLink,
    ::testing::Values(IdleCase{"Telnet", [] { return std::make_unique<TelnetLink>(); }},
                      IdleCase{"RawSocket", [] { return std::make_unique<TelnetLink>(TelnetLink::Telnet::Raw); }},
                      IdleCase{"Stdio", [] { return std::make_unique<StdioLink>(); }},
                      IdleCase{"Serial", [] { return std::make_unique<SerialLink>(); }},
                      IdleCase{"ConnectBack", [] { return std::make_unique<ConnectBackLink>(); }}),
    [](const ::testing::TestParamInfo<IdleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace comm
