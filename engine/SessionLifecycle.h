#pragma once
// Start-up: the command line, the files and the link, in that order.

#include <cstdint>

// The door's own allowance: the most minutes a drop file gives (/Z may give
// more), and what a session gets when its drop file gives no usable time.
inline constexpr std::uint16_t kDoorMinutes = 180;

void startSession();
void applySessionDefaults();
