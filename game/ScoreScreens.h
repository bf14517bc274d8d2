#pragma once
// The score screens and the bulletin for the BBS.
#include <string>

#include "game/GameRecords.h"

// Rebuilds the top ten, shows it and waits for a key.
void showHighScores();
// Shows the champion of each month and waits for a key.
void showMonthlyChamps();
// The "Please Hold...   Monthly Rollover..." box (no wait).
void showRolloverBox();
// The "Writing Bulletins..." box, then "TRACKTOP.ANS" in the current
// directory from the top ten held in memory.
void writeBulletin();
// The bulletin's bytes: code page 437 frame, ANSI colours, CR LF lines.
std::string bulletinText(const TopTenRecord& table);
