#pragma once
// On POSIX a Waitable is a file descriptor.
#include "base/Waitable.h"

inline int descriptorOf(Waitable w) { return static_cast<int>(w.native); }
inline Waitable waitableOf(int fd) { return Waitable{fd}; }
