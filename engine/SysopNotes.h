#pragma once
// Where the door's notes for the sysop go: standard error, where a BBS logs
// them, unless standard error is the caller's own line (a standard-I/O host
// hands the door one pseudo-terminal or socket for all three streams). Then
// they go to <program>.log in the node's drop-file folder and nowhere else,
// so the caller never sees them.
#include <string>
#include <string_view>

void writeSysopNote(std::string_view text);
// The file notes go to while standard error is the caller's line.
std::string sysopNoteLogPath();
