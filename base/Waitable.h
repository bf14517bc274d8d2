#pragma once
// Something the door can sleep on until it is ready: a descriptor on POSIX,
// a HANDLE on Windows. Portable code only carries it from its owner to the
// wait; the platform files alone look inside.
#include <cstdint>

struct Waitable {
  std::intptr_t native = -1;

  bool valid() const { return native != -1; }
  friend bool operator==(const Waitable&, const Waitable&) = default;
};
