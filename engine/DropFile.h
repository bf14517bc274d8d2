#pragma once
// The readers that fill the session record from the BBS's drop file. The one
// for session().door.bbsType runs; a missing or unreadable drop file ends the
// process (code 0). An unknown type reads nothing.
#include <string_view>

void readDropFile();
// True for the eight BBS type keywords (exact, letter case included).
bool isDropFileType(std::string_view keyword);
