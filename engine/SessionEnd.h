#pragma once
// Every way the door ends: the exit banner, the link released and the exit
// code.
#include <cstdint>

[[noreturn]] void endSession(std::uint16_t code);
// The keyboard was idle too long: the caller is told and the session ends.
[[noreturn]] void idleExit();
