#pragma once
// Creating and releasing the session's link to the caller.

// Creates the link for the session's kind (telnet, serial or standard I/O),
// registers the worker routines, sets keepOpen and attaches lineHandle().
void openSessionLink();
// Stops the workers and frees the link; the BBS's handle stays open.
void releaseSessionLink();
