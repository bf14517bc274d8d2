// The session's one wait on a clock the test drives: what ends a session and
// when, what wakes a wait, and how often an idle door wakes with and without
// a local screen to draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "comm/CommLink.h"
#include "comm/WakePipe.h"
#include "console/LocalDisplay.h"
#include "engine/DoorContext.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLoop.h"
#include "support/FakeClock.h"
#include "support/TestSession.h"

using namespace engine;

namespace {

// A caller's line that can wake the wait, as a real link's does: its
// waitable is ready while a key waits or the line is gone.
class WakingLink final : public comm::CommLink {
 public:
  // sent, if given, keeps what the caller was sent past the link's end.
  explicit WakingLink(std::string* sent = nullptr) : sent_(sent) { ready_.create(); }
  void attach(std::int32_t) override {}
  bool isConnected() override { return connected_; }
  bool inputWaiting() override { return !input_.empty(); }
  Waitable inputWaitable() override { return ready_.waitable(); }
  char receive() override {
    if (input_.empty()) return 0;
    const char c = input_.front();
    input_.pop_front();
    if (input_.empty() && connected_) ready_.reset();
    return c;
  }
  void send(std::string_view bytes) override {
    if (sent_) *sent_ += bytes;
  }
  void flush(int) override {}
  void release() override {}

  void type(char c) {
    input_.push_back(c);
    ready_.signal();
  }
  void hangUp() {
    connected_ = false;
    ready_.signal();
  }

 private:
  std::string* sent_;
  comm::WakePipe ready_;
  std::deque<char> input_;
  bool connected_ = true;
};

// The fake clock, woken as the platform's wait would be when the caller's
// line turns ready at a set moment, and counting the times the door woke.
class WakeClock final : public console::Clock {
 public:
  console::LocalTime now() override { return inner.now(); }
  std::int64_t monotonicMs() override { return inner.monotonicMs(); }
  void sleepMs(int ms) override {
    ++wakes;
    if (!lineReadyWithin(ms)) inner.sleepMs(ms);
  }
  bool waitForAny(std::span<const Waitable> items, int ms) override {
    ++wakes;
    const std::int64_t end = inner.elapsedMs() + ms;
    if (lineReadyWithin(ms) && !items.empty()) return true;
    if (end > inner.elapsedMs()) inner.sleepMs(static_cast<int>(end - inner.elapsedMs()));
    return false;
  }

  // Runs the line's moment if it falls within the next ms; the clock then
  // stands at that moment.
  bool lineReadyWithin(int ms) {
    if (!lineTurnsReady || lineReadyAt <= inner.elapsedMs() || lineReadyAt > inner.elapsedMs() + ms) return false;
    inner.sleepMs(static_cast<int>(lineReadyAt - inner.elapsedMs()));
    std::function<void()> turn = std::move(lineTurnsReady);
    lineTurnsReady = nullptr;
    turn();
    return true;
  }

  FakeClock inner{2026, 12, 16, 10, 0, 0};
  std::int64_t lineReadyAt = 0;
  std::function<void()> lineTurnsReady;
  int wakes = 0;
};

// Draws nothing: that the door has a local screen is all it says.
class BlankDisplay final : public console::LocalDisplay {
 public:
  void show(const console::ScreenModel&, int, int) override {}
  void bell() override {}
};

class SessionLoop : public ::testing::Test {
 protected:
  SessionLoop() {
    doorContext().setClock(&clock);
    startTestSession(clock.now(), 60);
    auto owned = std::make_unique<WakingLink>();
    link = owned.get();
    callerLink() = std::move(owned);
    session().line.kind = CallerLineKind::Serial;
  }
  ~SessionLoop() override { doorContext().setClock(nullptr); }

  DoorContextScope scope;
  WakeClock clock;
  WakingLink* link = nullptr;
};

struct Outcome {
  std::optional<Ending> ending;  // empty when the wait returned
  bool came = false;             // what the wait returned
  int code = -1;
};

Outcome waitForAKey(int ms) {
  Outcome o;
  try {
    const IdleWatch idle;
    o.came = waitInSession(Until::Key, ms, Watch::Session, &idle);
  } catch (const SessionExit& e) {
    o.ending = e.ending;
    o.code = e.code;
  }
  return o;
}

TEST_F(SessionLoop, DecidesTheEndOfTheWait) {
  struct Case {
    const char* what;
    int minutes;                 // the caller's time
    std::int64_t eventAt;        // ms; 0 for none
    bool hangUp;                 // the event: a hang-up, else a key
    int waitMs;                  // the wait's own deadline
    std::optional<Ending> ending;
    bool came;
    std::int64_t atMs;  // when the wait ended, to the second
  };
  const Case cases[] = {
      {"hang-up", 60, 30'000, true, kNoDeadline, Ending::Farewell, false, 30'000},
      {"time limit", 2, 0, false, kNoDeadline, Ending::TimeUp, false, 120'000},
      {"idle limit", 60, 0, false, kNoDeadline, Ending::IdleLimit, false, 300'000},
      {"key arrives", 60, 90'000, false, kNoDeadline, std::nullopt, true, 90'000},
      {"deadline passes", 60, 0, false, 5'000, std::nullopt, false, 5'000},
      {"key after the deadline", 60, 9'000, false, 5'000, std::nullopt, false, 5'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WakeClock fresh;
    doorContext().setClock(&fresh);
    startTestSession(fresh.now(), static_cast<std::uint16_t>(c.minutes));
    session().line.kind = CallerLineKind::Serial;
    auto owned = std::make_unique<WakingLink>();
    WakingLink* line = owned.get();
    callerLink() = std::move(owned);
    if (c.eventAt != 0) {
      fresh.lineReadyAt = c.eventAt;
      fresh.lineTurnsReady = [line, hangUp = c.hangUp] { hangUp ? line->hangUp() : line->type('k'); };
    }
    const Outcome o = waitForAKey(c.waitMs);
    EXPECT_EQ(o.ending, c.ending);
    if (c.ending) EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.came, c.came);
    EXPECT_GE(fresh.inner.elapsedMs(), c.atMs);
    EXPECT_LT(fresh.inner.elapsedMs(), c.atMs + 1000);
  }
}

TEST_F(SessionLoop, IdleDoorWithoutALocalScreenWakesOnlyForItsLimits) {
  const Outcome o = waitForAKey(kNoDeadline);
  ASSERT_EQ(o.ending, Ending::IdleLimit);
  const double perSecond = clock.wakes / (static_cast<double>(clock.inner.elapsedMs()) / 1000.0);
  EXPECT_LE(perSecond, 0.05) << clock.wakes << " wake-ups in " << clock.inner.elapsedMs() << " ms";
}

TEST_F(SessionLoop, DoorWithALocalScreenKeepsItsClockTurning) {
  BlankDisplay display;
  doorContext().console.setDisplay(&display);
  EXPECT_EQ(waitForAKey(60'000).came, false);
  EXPECT_GE(clock.wakes, 59);
  EXPECT_LE(clock.wakes, 61);
  doorContext().console.setDisplay(nullptr);
}

TEST_F(SessionLoop, PausesEndEarlyOnlyAsAsked) {
  clock.lineReadyAt = 1'000;
  clock.lineTurnsReady = [this] { link->hangUp(); };
  EXPECT_FALSE(restUnlessHungUp(5'000));
  EXPECT_LT(clock.inner.elapsedMs(), 1'300) << "a lost line is seen within a quarter of a second";
  EXPECT_THROW(sleepMs(1'000), SessionExit);
  const std::int64_t before = clock.inner.elapsedMs();
  pauseMs(2'000);
  EXPECT_EQ(clock.inner.elapsedMs() - before, 2'000) << "a caller who left is waited out";
}

TEST_F(SessionLoop, TheEndShowsItsReasonBeforeTheBanner) {
  const std::string banner = "\x1b[40m\x1b[2J\x1b[H";
  struct Case {
    Ending ending;
    std::string said;  // what the caller is sent before the banner
  };
  const Case cases[] = {
      {Ending::TimeUp, "( *** User Time limit Has Expired *** )\r\n\r\n"},
      {Ending::IdleLimit, "\r\n\x1b[;1;31m" + std::string(18, ' ') + "User KeyBoard Input Time Has Been Exceeded!!!\r\n" +
                              std::string(32, ' ') + "Exiting Program!\r\n\r\n"},
      {Ending::Farewell, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ending));
    std::string sent;
    callerLink() = std::make_unique<WakingLink>(&sent);
    session().engine.remoteFore = 14;  // the banner's clear starts with ESC[40m
    EXPECT_EQ(finishSession(SessionExit{1, c.ending}), 1);
    EXPECT_EQ(callerLink(), nullptr) << "link released";
    EXPECT_EQ(sent.substr(0, sent.find(banner)), c.said);
    EXPECT_NE(sent.find(banner), std::string::npos);
  }
  EXPECT_EQ(finishSession(SessionExit{0, Ending::Quiet}), 0);
}

}  // namespace
