#pragma once
// How a session ends: the exit code and what the caller is shown on the way
// out. The end the door chooses (a quit, a start-up stop) is returned up to
// the program's entry; the ends only the session loop can see (a hang-up,
// the time or idle limit, the sysop's end keys) unwind there from the loop
// as a thrown SessionExit. The entry carries either out once every
// destructor has run (engine/SessionEnd.h).
#include <optional>

namespace engine {

// What the way out shows before the process ends.
enum class Ending {
  Quiet,          // nothing: start-up stopped before a session was under way
  Farewell,       // the exit banner
  TimeUp,         // the time-limit text, then the banner
  NoTimeAtStart,  // the same text left long enough to read, then the banner
  IdleLimit,      // the keyboard-idle text, then the banner
};

struct SessionExit {
  int code;
  Ending ending = Ending::Quiet;
};

// What a step that may stop the session gives back: nothing when the
// session goes on, else its end.
using SessionStop = std::optional<SessionExit>;

}  // namespace engine
