#pragma once
// Runs fn; the exit code it ended the session with, or -1 when it returned.
// An end is carried out as the program's entry does it, so its last words
// and the exit banner are there to be seen.
#include "engine/SessionEnd.h"

template <class Fn>
int exitCodeOf(Fn fn) {
  try {
    fn();
  } catch (const engine::SessionExit& e) {
    return finishSession(e);
  }
  return -1;
}
