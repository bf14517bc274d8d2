#pragma once
// The readers that fill the session record from the BBS's drop file. The one
// for Session.door.bbsType runs; a missing or unreadable drop file ends the
// process (code 0).
void readDropFile();
