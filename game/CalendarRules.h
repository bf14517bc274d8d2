#pragma once
// How the records change with the calendar. A file that fails stops the
// rule where it is and comes back as the status.
#include "game/GameFileError.h"
#include "game/GameState.h"

namespace gallop {

// At a new month: the top ten's leader becomes the ending month's champion,
// the player and top-ten files start afresh, and the caller's own record is
// written again as the first visit of the new month. True when it ran.
FileResult<bool> monthlyRollover(GameState& state);
// Yesterday's high scorer gets 500 dollars, once, at the first start of the
// game on a new day.
FileStatus dailyAward(GameState& state);
// The caller's first start on a new day: races counted afresh, a broke
// caller gets a new stake. Also copies the settings' turns per day.
FileStatus dayRollover(GameState& state);
// At a normal session end: the caller's today score becomes the day's high
// when it is at least the stored one.
FileStatus updateDailyHigh(GameState& state);

}  // namespace gallop
