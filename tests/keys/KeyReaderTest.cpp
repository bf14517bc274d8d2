// The one key reader: both keyboards merged, escape sequences, the idle
// limit, hang-up, and how the wait sleeps.
#include <csignal>
#include <cstdlib>
#include <span>
#include <vector>

#include "KeysFixture.h"
#include "comm/HangupWatch.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/StatusBar.h"

using namespace engine;

namespace {

using KeyReader = CallerFixture;

// With both keyboards holding a key, the caller's is returned first.
TEST_F(KeyReader, CallersKeyComesBeforeTheSysops) {
  callerTypes("c");
  keyboard.type("s");
  EXPECT_EQ(readKey(), 'c');
  EXPECT_EQ(readKey(), 's');
}

// keyWaiting notes which side holds the key it found: with only the sysop's key waiting it is
// Local, and once the caller also has one it is Remote, because the caller comes first.
TEST_F(KeyReader, KeyWaitingRecordsWhichSideTheKeyIsOn) {
  EXPECT_FALSE(keyWaiting());
  keyboard.type("s");
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(lastKeySide(), KeySide::Local);
  callerTypes("c");
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(lastKeySide(), KeySide::Remote);
}

struct EscapeCase {
  const char* name;
  std::string input;         // what the caller sends
  std::vector<int> expected;  // keys readKey returns, in order
};

// Reads exactly as many keys as the case expects, as values 0–255, then checks that the caller's
// input is used up, so nothing of a sequence is left behind for a later read.
class CallerEscapes : public CallerFixture, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(CallerEscapes, StandForTheKeysTheyMean) {
  callerTypes(GetParam().input);
  std::vector<int> got;
  for (std::size_t i = 0; i < GetParam().expected.size(); ++i) got.push_back(static_cast<unsigned char>(readKey()));
  EXPECT_EQ(got, GetParam().expected);
  EXPECT_TRUE(caller->input.empty());
}

// A 0 in expected stands for an arrow key, e.g. "\x1b[Ax" gives 0 then 'x'; a numbered sequence
// such as "\x1b[2~" yields no key at all.
const EscapeCase kEscapes[] = {
    {"CursorUpIsAnArrow", "\x1b[Ax", {0, 'x'}},
    {"ApplicationModeCursorIsAnArrow", "\x1bODx", {0, 'x'}},
    {"TwoLettersGiveTheSecond", "\x1bqrz", {'r', 'z'}},
    {"LetterThenEscapeKeepsWaiting", std::string("\x1bq\x1bz"), {'z'}},
    {"NumberedSequenceIsDroppedWhole", "\x1b[2~z", {'z'}},
    {"ModifiedCursorKeyIsAnArrow", "\x1b[1;5Cz", {0, 'z'}},
    {"NulIsNeverAKey", std::string("\0k", 2), {'k'}},
    {"NulAfterEscapeIsNoCursorKey", std::string("\x1bq\0z", 4), {'z'}},
};
INSTANTIATE_TEST_SUITE_P(Keys, CallerEscapes, ::testing::ValuesIn(kEscapes),
                         [](const auto& param) { return std::string(param.param.name); });

// The lone escape comes at 0 ms and 'k' only at 5000 ms; the escape is dropped without taking the
// late 'k' into a sequence.
TEST_F(KeyReader, LoneCallerEscapeIsDroppedAndTheNextKeyStillCounts) {
  callerTypes("\x1b");
  callerTypesAt(5000, "k");
  callerTypesAt(6000, "m");
  EXPECT_EQ(readKey(), 'k');
  EXPECT_EQ(readKey(), 'm');
}

TEST_F(KeyReader, LocalEscapeIsSwallowed) {
  keyboard.press(27);
  keyboard.type("y");
  EXPECT_EQ(readKey(), 'y');
}

// The extended up key (72) reads as 0; 64 and 67 yield nothing, so the next read is 'k'.
TEST_F(KeyReader, LocalCursorKeysAreArrowsAndOtherExtendedKeysAreIgnored) {
  keyboard.pressExtended(72);  // up
  keyboard.pressExtended(64);  // F6
  keyboard.pressExtended(67);  // F9
  keyboard.type("k");
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), 'k');
}

// Each NUL is dropped and the scan-code byte that follows is an ordinary key, so the caller gets
// ";?ABD" while the status page, the minute adjustment and chat stay untouched.
TEST_F(KeyReader, CallerCannotWorkTheSysopsFunctionKeys) {
  // NUL followed by the scan codes of F1, F5, F7, F8 and F10.
  callerTypes(std::string("\0;\0?\0A\0B\0D", 10));
  std::string got;
  for (int i = 0; i < 5; ++i) got += readKey();
  EXPECT_EQ(got, ";?ABD");
  EXPECT_EQ(statusPage(), 0);
  EXPECT_EQ(session().engine.minutesAdjust, 0);
  EXPECT_FALSE(session().engine.inChat);
}

// 'x', 'q' and '7' are read and discarded; 'y' is upper-cased to 'Y', which is allowed; all four
// bytes are consumed.
TEST_F(KeyReader, ReadKeyFromUpperCasesAndWaitsForAnAllowedKey) {
  callerTypes("xq7y");
  EXPECT_EQ(readKeyFrom("YN"), 'Y');
  EXPECT_TRUE(caller->input.empty());
}

TEST_F(KeyReader, FlushKeysDropsEverythingWaiting) {
  callerTypes("abc");
  keyboard.type("de");
  flushKeys();
  EXPECT_FALSE(keyWaiting());
}

// The idle limit counts minute boundaries of the session clock, so it ends
// the door between 4 and 5 minutes after the wait began.
class IdleLimit : public CallerFixture, public ::testing::WithParamInterface<int> {};

// The clock is moved before the wait begins, to the start of a minute, halfway through one, and
// 500 ms before a boundary. The two seconds of idle text and the starting offset are subtracted,
// so idle is the wait alone.
TEST_P(IdleLimit, EndsTheSessionBetweenFourAndFiveMinutes) {
  const std::int64_t began = GetParam();
  clock.advanceMs(began);
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  // idleExit shows its text for two seconds before the end.
  const std::int64_t idle = clock.elapsedMs() - 2000 - began;
  EXPECT_GE(idle, 4 * 60 * 1000);
  EXPECT_LE(idle, 5 * 60 * 1000);
  EXPECT_NE(callerSaw().find("User KeyBoard Input Time Has Been Exceeded!!!"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Start, IdleLimit, ::testing::Values(0, 30'000, 59'500));

// A key at 4 minutes 30 seconds from a wait begun at 0 is still returned, not cut off by the idle
// limit.
TEST_F(KeyReader, KeyJustBeforeTheIdleLimitIsReturned) {
  callerTypesAt(4 * 60 * 1000 + 30'000, "k");
  EXPECT_EQ(readKey(), 'k');
}

using LocalKeyReader = KeysFixture;

TEST_F(LocalKeyReader, IdleLimitNeverEndsSysopChat) {
  session().engine.inChat = true;
  clock.at(30 * 60 * 1000, [this] { keyboard.type("k"); });
  EXPECT_EQ(readKey(), 'k');
}

// F1 at minutes 3, 6, 9 and 12 and 'k' at 14: no gap reaches 4 minutes, so the idle limit never
// falls although F1 gives no key.
TEST_F(LocalKeyReader, FunctionKeysRestartTheIdleClock) {
  for (int minute = 3; minute <= 12; minute += 3)
    clock.at(minute * 60 * 1000, [this] { keyboard.pressExtended(59); });  // F1
  clock.at(14 * 60 * 1000, [this] { keyboard.type("k"); });
  EXPECT_EQ(readKey(), 'k');
}

// Hang-up at 3000 ms ends the door within 100 ms of it.
TEST_F(KeyReader, HangUpEndsTheWaitAtOnceWithCodeOne) {
  clock.at(3000, [this] { caller->connected = false; });
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  EXPECT_LT(clock.elapsedMs(), 3100);
}

TEST_F(KeyReader, HangUpInsideAnEscapeSequenceEndsTheSession) {
  callerTypes("\x1b[");
  clock.at(200, [this] { caller->connected = false; });
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
}

// A clock that counts the door's waits, over a fake one.
class CountingClock final : public console::Clock {
 public:
  // Installs itself as the door's clock for its lifetime and restores the fake clock on
  // destruction; every call is passed through, with sleeps and waits counted.
  explicit CountingClock(FakeClock& inner) : inner_(inner) { doorContext().setClock(this); }
  ~CountingClock() override { doorContext().setClock(&inner_); }
  console::LocalTime now() override { return inner_.now(); }
  std::int64_t monotonicMs() override { return inner_.monotonicMs(); }
  void sleepMs(int ms) override {
    ++sleeps;
    inner_.sleepMs(ms);
  }
  bool waitForAny(std::span<const Waitable> items, int ms) override {
    ++waits;
    return inner_.waitForAny(items, ms);
  }
  int waits = 0, sleeps = 0;

 private:
  FakeClock& inner_;
};

using KeyWaitCost = KeysFixture;

// A key at 60.5 s costs 60–62 waits, about one a second, and no sleepMs calls, so the wait blocks
// in waitForAny rather than polling with sleeps.
TEST_F(KeyWaitCost, WaitingWakesAboutOnceASecond) {
  CountingClock counting(clock);
  clock.at(60'500, [this] { keyboard.type("k"); });
  EXPECT_EQ(readKey(), 'k');
  EXPECT_EQ(counting.sleeps, 0);
  EXPECT_LE(counting.waits, 62);
  EXPECT_GE(counting.waits, 60);
}

// With 10 minutes allowed, row 25 columns 74–77 read 9:59 at 1.5 s and 9:58 at 2.5 s, so the bar
// is redrawn while readKey waits.
TEST_F(KeyWaitCost, StatusBarClockStillTurnsEverySecond) {
  session().door.minutesAllowed = 10;
  clock.at(3000, [this] { keyboard.type("k"); });
  clock.at(1500, [this] { EXPECT_EQ(screenText(74, 25, 4), "9:59"); });
  clock.at(2500, [this] { EXPECT_EQ(screenText(74, 25, 4), "9:58"); });
  EXPECT_EQ(readKey(), 'k');
}

}  // namespace
