// The program's entry carries out the session's end, returned by the body
// or unwound from the session loop, after the body's own objects are gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/DoorProgram.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLoop.h"
#include "support/FakeLink.h"

using namespace engine;

namespace {

constexpr DoorIdentity kDoor{"Test Door", "1.0", "", "testdoor", ""};
const std::string kClear = "\x1b[2J";

// What the caller had been sent when the body's object went away, and in all.
struct Seen {
  std::string atCleanUp;
  std::string all;
};

// The body's own object, standing for the door's save on the way out.
struct CleanUp {
  Seen& seen;
  ~CleanUp() { seen.atCleanUp = seen.all + static_cast<FakeLink&>(*callerLink()).sent; }
};

struct Case {
  const char* what;
  std::function<SessionExit()> body;
  int code;
  bool farewell;
};

TEST(DoorProgram, CarriesOutTheEndAfterTheBodysObjectsAreGone) {
  const Case cases[] = {
      {"the body's end", [] { return SessionExit{100, Ending::Farewell}; }, 100, true},
      {"a quiet stop", [] { return SessionExit{3}; }, 3, false},
      {"the loop's end on a hang-up",
       [] {
         static_cast<FakeLink&>(*callerLink()).connected = false;
         sleepMs(1000);
         return SessionExit{0, Ending::Farewell};
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seen seen;
    char name[] = "testdoor";
    char* argv[] = {name, nullptr};
    const int code = runDoorProgram(kDoor, 1, argv, [&] {
      auto link = std::make_unique<FakeLink>();
      link->keepSentIn = &seen.all;
      callerLink() = std::move(link);
      CleanUp cleanUp{seen};
      return c.body();
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(seen.atCleanUp.find(kClear), std::string::npos) << "nothing of the way out before the clean-up";
    EXPECT_EQ(seen.all.find(kClear) != std::string::npos, c.farewell);
  }
}

}  // namespace
