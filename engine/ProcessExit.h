#pragma once

namespace engine {

// How a session ends: by an unwinding that carries the exit code and what
// the caller is shown on the way out. Whatever decides the end throws it;
// the program's entry catches it once every destructor has run and closes
// the session (engine/SessionEnd.h). Tests catch it to see the exit code
// without the test process ending.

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

[[noreturn]] inline void exitProcess(int code, Ending ending = Ending::Quiet) { throw SessionExit{code, ending}; }

}  // namespace engine
