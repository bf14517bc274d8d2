#pragma once
// The score screens and the bulletin for the BBS.
#include <string>

#include "game/GameFileError.h"
#include "game/GameState.h"
#include "gamefiles/GameRecords.h"

namespace gallop {

// Rebuilds the top ten, shows it and waits for a key; a file that fails
// ends the session with its report.
void showHighScores(GameState& state);
// Shows the champion of each month and waits for a key.
void showMonthlyChamps(const ChampsRecord& champs);
// The "Please Hold...   Monthly Rollover..." box (no wait).
void showRolloverBox();
// The "Writing Bulletins..." box, then "TRACKTOP.ANS" in the current
// directory from the given table.
FileStatus writeBulletin(const TopTenRecord& table);
// The bulletin's bytes: code page 437 frame, ANSI colours, CR LF lines.
std::string bulletinText(const TopTenRecord& table);

}  // namespace gallop
