#pragma once
// Runs fn; the exit code it ended the session with, or -1 when it returned.
#include "engine/ProcessExit.h"

template <class Fn>
int exitCodeOf(Fn fn) {
  try {
    fn();
  } catch (const SessionExit& e) {
    return e.code;
  }
  return -1;
}
