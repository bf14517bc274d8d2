#pragma once
// Start-up: the command line, the files and the link, in that order.

#include <cstdint>

// The most minutes a drop file gives (/Z may give more), and what a session
// gets when its drop file gives no usable time.
inline constexpr std::uint16_t kMinutesWhenNoneUsable = 180;

void startSession();
void applySessionDefaults();
