/*
 * Decides when the caller is gone and puts the door to sleep until something may need attention.
 * remoteLink is null in a local session, so there callerHungUp rests only on the hang-up signal.
 * waitForInputOrTick sleeps on up to three waitables (hang-up, link input, local keyboard), never
 * past the next clock second. waitRoundChecks then runs one round's checks with an IdleWatch,
 * ending the session on a hang-up or an idle timeout.
 */
#include "engine/KeyWait.h"

#include <algorithm>
#include <array>
#include <span>

#include "comm/CommLink.h"
#include "comm/HangupWatch.h"
#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "console/LocalKeyboard.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/StatusBar.h"
#include "engine/SysopTerminal.h"
#include "engine/TimeLimit.h"

namespace {
comm::CommLink* remoteLink() { return session().engine.local ? nullptr : callerLink().get(); }
}  // namespace

bool callerHungUp() {
  if (comm::hangupSignalled()) return true;
  comm::CommLink* link = remoteLink();
  return link != nullptr && !link->isConnected();
}

bool connectionLost() {
  // A local session started without a terminal has nobody who could ever
  // type: waiting would only hold the node until the idle limit.
  if (session().engine.local && doorContext().console.keyboard() == nullptr) return true;
  return callerHungUp();
}

void endIfConnectionLost() {
  if (!connectionLost()) return;
  if (session().engine.local) warnSysop("No local keyboard: nobody can answer, so the door goes back.");
  endSession(1);
}

int msUntilNextSecond() {
  // At 0.37 s past the second this gives 1000-370 = 630 ms; the clamp keeps it at least 1, so no
  // wait is zero.
  int ms = 1000 - doorContext().clock().now().hundredths * 10;
  return std::clamp(ms, 1, 1000);
}

void waitForInputOrTick(int maxMs, WaitSides sides) {
  int ms = std::min(maxMs, msUntilNextSecond());
  std::array<Waitable, 3> items{};
  std::size_t count = 0;
  if (Waitable hangup = comm::hangupWaitable(); hangup.valid()) items[count++] = hangup;
  if (comm::CommLink* link = remoteLink()) {
    Waitable input = link->inputWaitable();
    if (input.valid())
      items[count++] = input;
    else
      ms = std::min(ms, 1);  // a link that cannot wake us is asked every millisecond
  }
  if (sides == WaitSides::Both) {
    if (Waitable keys = doorContext().console.keyboardWaitable(); keys.valid()) items[count++] = keys;
  }
  doorContext().clock().waitForAny(std::span<const Waitable>(items.data(), count), std::max(ms, 1));
}

void sleepUnlessTold(int ms) {
  if (ms <= 0 || comm::hangupSignalled()) return;
  const Waitable hangup[] = {comm::hangupWaitable()};
  // Without the watch (a program that never installed it) it is a plain sleep.
  if (hangup[0].valid())
    doorContext().clock().waitForAny(hangup, ms);
  else
    doorContext().clock().sleepMs(ms);
}

bool restUnlessHungUp(int ms) {
  constexpr int kSliceMs = 250;
  // Sleeping in 250 ms slices notices a dropped link, which has no waitable of its own, within a
  // quarter of a second.
  while (ms > 0) {
    if (callerHungUp()) return false;
    const int slice = std::min(ms, kSliceMs);
    sleepUnlessTold(slice);
    ms -= slice;
  }
  return !callerHungUp();
}

IdleWatch::IdleWatch() : startMinute_(elapsedSecondsNow() / 60) {}

bool IdleWatch::expired() const {
  if (session().engine.inChat) return false;
  // Counts minute boundaries: started in minute 10 with limit 4, the wait expires once the session
  // clock reaches minute 15.
  return elapsedSecondsNow() / 60 - startMinute_ > session().engine.idleLimit;
}

void waitRoundChecks(const IdleWatch& idle) {
  // The hang-up is checked first, so a lost caller ends with code 1 before the status bar or the
  // idle limit is looked at.
  endIfConnectionLost();
  refreshStatusBar(session().engine.statusStyle);
  if (idle.expired()) idleExit();
}
