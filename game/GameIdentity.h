#pragma once
// The game's name and version, written into the session record at start and
// shown on the title, the ANSI warning and the track's title bar.
#include "base/Version.h"
#include "engine/DoorProgram.h"

namespace gallop {

inline constexpr const char* kGameName = "Meadowlark Run";
inline constexpr const char* kGameVersion = DOORS_GALLOP_VERSION;
inline constexpr engine::DoorIdentity kGallopIdentity{kGameName, kGameVersion, "", "gallop", ""};

}  // namespace gallop
