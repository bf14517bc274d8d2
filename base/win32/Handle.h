#pragma once
// On Windows a Waitable is a HANDLE.
#include <windows.h>

#include "base/Waitable.h"

inline HANDLE handleOf(Waitable w) { return reinterpret_cast<HANDLE>(w.native); }
inline Waitable waitableOf(HANDLE h) {
  return h == nullptr || h == INVALID_HANDLE_VALUE ? Waitable{} : Waitable{reinterpret_cast<std::intptr_t>(h)};
}
