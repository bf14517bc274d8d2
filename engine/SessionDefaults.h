#pragma once
// What a session gets where no source said.
#include <cstdint>

#include "engine/Session.h"

namespace engine {

// The door's own allowance: the most minutes a drop file gives (/Z may give
// more), and what a session gets when its drop file gives no usable time.
inline constexpr std::uint16_t kDoorMinutes = 180;

// What every session gets where no source said: colours, names, the minutes
// rule (kDoorMinutes, /Z).
void applySessionDefaults(SessionRecord& record);

}  // namespace engine
