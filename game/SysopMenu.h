#pragma once
// The operator's settings from inside the game: races per day, the finish
// bell and the level needed for this menu. Every change is saved at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/GameState.h"

namespace gallop {

// A settings file that fails ends the session with its report.
void sysopMenu(GameState& state);

// The new turns per day for what was typed at the turns prompt (at most 3
// characters): empty keeps current; more than 500 gives 500.
std::int32_t turnsFromAnswer(std::string_view answer, std::int32_t current);
// The new sysop level for what was typed (at most 5 characters); empty keeps
// current.
std::int32_t levelFromAnswer(std::string_view answer, std::int32_t current);

// Why a typed value is not stored (empty when it is): no races per day would
// send every caller away, the sysop too, before the menu could undo it; a
// level above 65535 is one no caller can have.
std::string turnsRefusal(std::int32_t turns, std::int32_t current);
std::string levelRefusal(std::int32_t level, std::int32_t current);

}  // namespace gallop
