#pragma once
// Creating and releasing the session's link to the caller.

// Creates the link for the session's kind (telnet, serial or standard I/O),
// sets keepOpen and attaches lineHandle(), which starts the link's pump.
void openSessionLink();
// Stops the workers and frees the link; the BBS's handle stays open.
void releaseSessionLink();
