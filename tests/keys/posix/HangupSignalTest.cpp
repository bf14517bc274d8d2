/*
 * Checks that a SIGHUP, once the hang-up watch is installed, makes readKey end the session at
 * once. The body runs in the death-test child and reports through its exit code. It exits with 10
 * plus the SessionExit code when the exit comes within a second, 50 when it comes later, and 0
 * when readKey returns. The expected 11 therefore means code 1, in under 1000 ms.
 */
#include <csignal>
#include <cstdlib>

#include "KeysFixture.h"
#include "comm/HangupWatch.h"
#include "engine/KeyInput.h"

using namespace engine;

// SIGHUP marks the whole process, so it is sent in a child.
TEST(HangupSignal, EndsTheWaitWithCodeOne) {
  EXPECT_EXIT(
      {
        DoorContextScope context;
        FakeClock clock;
        context.context().setClock(&clock);
        FakeKeyboard keyboard(context.context().console);
        session().line.kind = CallerLineKind::Local;
        session().door.minutesAllowed = 60;
        session().engine.startHour = 10;
        comm::installHangupWatch();
        std::raise(SIGHUP);
        try {
          readKey();
        } catch (const SessionExit& e) {
          std::_Exit(clock.elapsedMs() < 1000 ? 10 + e.code : 50);  // at once
        }
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(11), "");
}

