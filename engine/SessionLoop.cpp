#include "engine/SessionLoop.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "comm/CommLink.h"
#include "comm/HangupWatch.h"
#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "console/LocalKeyboard.h"
#include "engine/DoorContext.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StatusBar.h"
#include "engine/SysopTerminal.h"
#include "engine/TimeLimit.h"

namespace engine {

namespace {

comm::CommLink* remoteLink() { return isLocal(session().line) ? nullptr : callerLink().get(); }

// A lost line that no event reports is looked for this often.
constexpr int kLineCheckMs = 250;
// However far off its deadlines are, the wait looks at the clock this often,
// in case it was set forward.
constexpr int kLongestSleepMs = 60'000;

// Milliseconds until the local clock's next second (1-1000).
int msUntilNextSecond() {
  const int ms = 1000 - doorContext().clock().now().hundredths * 10;
  return std::clamp(ms, 1, 1000);
}

// Milliseconds until the session clock shows second (at least 1).
int msUntilSessionSecond(std::int64_t second) {
  const std::int64_t ms =
      (second - elapsedSecondsNow()) * 1000 - doorContext().clock().now().hundredths * 10;
  return static_cast<int>(std::clamp<std::int64_t>(ms, 1, kLongestSleepMs));
}

// When the session's upkeep next has something to do: the status bar's next
// second while the local screen is drawn; else the moment the time limit
// or the idle limit runs out, the only things the caller would see change.
int msUntilUpkeep(const IdleWatch* idle) {
  if (doorContext().console.display() != nullptr) return msUntilNextSecond();
  const EngineState& s = session().engine;
  const std::int64_t timeUpAt = (session().door.minutesAllowed + s.minutesAdjust) * std::int64_t{60};
  int ms = msUntilSessionSecond(timeUpAt);
  if (idle != nullptr && !s.inChat) ms = std::min(ms, msUntilSessionSecond(idle->expiresAtSecond()));
  return ms;
}

bool ready(Until until) {
  switch (until) {
    case Until::Key:
      return keyWaiting();
    case Until::LocalKey: {
      // A keyboard that went away has no waitable left, and answers at once.
      console::LocalConsole& console = doorContext().console;
      return console.keyPressed() || !console.keyboardWaitable().valid();
    }
    case Until::CallerByte:
      return callerLink()->inputWaiting();
    case Until::Room:
      return callerLink() && callerLink()->roomFreed();
    case Until::Time:
      break;
  }
  return false;
}

// Sleeps up to ms or until something the wait listens to may have happened.
void sleepForInput(Until until, int ms) {
  std::array<Waitable, 3> items{};
  std::size_t count = 0;
  if (Waitable hangup = comm::hangupWaitable(); hangup.valid()) items[count++] = hangup;
  if (until == Until::Key || until == Until::CallerByte) {
    if (comm::CommLink* link = remoteLink()) {
      Waitable input = link->inputWaitable();
      if (input.valid())
        items[count++] = input;
      else
        ms = std::min(ms, 1);  // a link that cannot wake us is asked every millisecond
    }
  }
  // Only the caller's link asks for room, whatever the session's line.
  if (until == Until::Room && callerLink()) {
    if (Waitable room = callerLink()->roomWaitable(); room.valid()) items[count++] = room;
  }
  if (until == Until::Key || until == Until::LocalKey) {
    console::LocalConsole& console = doorContext().console;
    if (Waitable keys = console.keyboardWaitable(); keys.valid())
      items[count++] = keys;
    else if (console.keyboard() != nullptr)
      ms = std::min(ms, msUntilNextSecond());  // a keyboard that cannot wake us is asked each second
  }
  // Resting with nothing to wake it (a program that never installed the
  // hang-up watch) is a plain sleep; a wait for input is always a wait.
  if (count == 0 && until == Until::Time)
    doorContext().clock().sleepMs(std::max(ms, 1));
  else
    doorContext().clock().waitForAny(std::span<const Waitable>(items.data(), count), std::max(ms, 1));
}

// The one way a session ends from inside: the unwinding to the program's
// entry, which carries the end out once every destructor has run.
[[noreturn]] void endFromLoop(int code, Ending ending) { throw SessionExit{code, ending}; }

}  // namespace

bool callerHungUp() {
  if (comm::hangupSignalled()) return true;
  comm::CommLink* link = remoteLink();
  return link != nullptr && !link->isConnected();
}

bool connectionLost() {
  // A local session started without a terminal has nobody who could ever
  // type: waiting would only hold the node until the idle limit.
  if (isLocal(session().line) && doorContext().console.keyboard() == nullptr) return true;
  return callerHungUp();
}

KeySide lastKeySide() { return doorContext().keySide; }

bool keyWaiting() {
  KeySide& keySide = doorContext().keySide;
  keySide = KeySide::None;
  // The caller's side is asked first.
  if (!isLocal(session().line) && callerLink() && callerLink()->inputWaiting()) {
    keySide = KeySide::Remote;
    return true;
  }
  if (doorContext().console.keyPressed()) {
    keySide = KeySide::Local;
    return true;
  }
  return false;
}

void endIfConnectionLost() {
  if (!connectionLost()) return;
  if (isLocal(session().line)) warnSysop("No local keyboard: nobody can answer, so the door goes back.");
  endFromLoop(1, Ending::Farewell);
}

void askSessionEnd(int code) { doorContext().endAsked = code; }

IdleWatch::IdleWatch() : startMinute_(elapsedSecondsNow() / 60) {}

bool IdleWatch::expired() const {
  if (session().engine.inChat) return false;
  return elapsedSecondsNow() / 60 - startMinute_ > session().engine.idleLimit;
}

std::int32_t IdleWatch::expiresAtSecond() const { return (startMinute_ + session().engine.idleLimit + 1) * 60; }

void keepSession(const IdleWatch* idle) {
  if (const std::optional<int> code = std::exchange(doorContext().endAsked, std::nullopt))
    endFromLoop(*code, Ending::Farewell);
  endIfConnectionLost();
  refreshStatusBar(session().engine.statusStyle);
  if (minutesLeft() <= 0) endFromLoop(1, Ending::TimeUp);
  if (idle != nullptr && idle->expired()) endFromLoop(1, Ending::IdleLimit);
}

bool waitInSession(Until until, int ms, Watch watch, const IdleWatch* idle) {
  console::Clock& clock = doorContext().clock();
  const std::int64_t deadline = ms == kNoDeadline ? -1 : clock.monotonicMs() + ms;
  for (;;) {
    if (watch == Watch::Session) {
      keepSession(nullptr);
    } else if (watch == Watch::HangUp && callerHungUp()) {
      return false;
    } else if (watch == Watch::Nothing && comm::hangupSignalled()) {
      return until == Until::Time ? false : ready(until);
    } else if (watch == Watch::StartUp && comm::hangupSignalled()) {
      endFromLoop(1, Ending::Quiet);
    }
    // A key already waiting is taken before the idle limit is looked at.
    if (ready(until)) return true;
    if (watch == Watch::Session && idle != nullptr && idle->expired()) endFromLoop(1, Ending::IdleLimit);
    int left = kLongestSleepMs;
    if (deadline >= 0) {
      const std::int64_t rest = deadline - clock.monotonicMs();
      if (rest <= 0) return until == Until::Time && (watch != Watch::HangUp || !callerHungUp());
      left = static_cast<int>(std::min<std::int64_t>(rest, left));
    }
    if (watch == Watch::Session) left = std::min(left, msUntilUpkeep(idle));
    if (watch == Watch::HangUp) left = std::min(left, kLineCheckMs);
    sleepForInput(until, left);
  }
}

void sleepMs(int ms) {
  if (!restUnlessHungUp(ms)) endFromLoop(1, Ending::Farewell);
}

// Told to go, the door goes now; a caller who merely left is waited out, the
// pause being the door's own last text.
void pauseMs(int ms) {
  if (ms > 0) waitInSession(Until::Time, ms, Watch::Nothing);
}

bool restUnlessHungUp(int ms) {
  if (ms <= 0) return !callerHungUp();
  return waitInSession(Until::Time, ms, Watch::HangUp);
}

}  // namespace engine
