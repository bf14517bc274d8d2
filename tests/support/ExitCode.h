#pragma once
// Runs fn; the exit code the session ended with, or -1 when it went on. The
// end may be returned (a SessionExit, or a SessionStop that holds one) or
// unwound from the session loop. It is carried out as the program's entry
// does it, so its last words and the exit banner are there to be seen.
#include <type_traits>

#include "engine/SessionEnd.h"

template <class Fn>
int exitCodeOf(Fn fn) {
  using Result = decltype(fn());
  engine::SessionStop end;
  try {
    if constexpr (std::is_same_v<Result, void>)
      fn();
    else
      end = fn();
  } catch (const engine::SessionExit& e) {
    end = e;
  }
  return end ? engine::finishSession(*end) : -1;
}
