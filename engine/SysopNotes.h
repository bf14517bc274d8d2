#pragma once
// Where the door's notes for the sysop go: standard error, where a BBS logs
// them, unless standard error is the caller's own line (a standard-I/O host
// hands the door one pseudo-terminal or socket for all three streams). Then
// they go to <program>.log in the node's drop-file folder, so the caller
// never sees them; and there as well when the caller is on a socket and
// standard error is a terminal the door has to itself, which nobody reads.
// A note that reaches neither standard error nor the node's log (closed,
// no drop-file folder known yet, or one that cannot be written) goes to
// <program>.log in the door's own program folder.
#include <string>
#include <string_view>

namespace engine {

void writeSysopNote(std::string_view text);
// The node's log file; empty while no drop-file folder is known.
std::string sysopNoteLogPath();
// The log in the folder that holds the program file; empty when unknown.
std::string programFolderLogPath();

}  // namespace engine
