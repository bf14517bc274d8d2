#pragma once
// How the door reaches its caller when the command line and the drop file
// both say: /H, /I and /P name the line themselves and win over what the
// drop file gives (DOOR32.SYS lines 1 and 2, a port or flag that says local).

// True when the command line named the caller's line. Ask before a drop
// file is read: the DOOR32.SYS reader fills lineHandle() from line 2.
bool callerLineOnCommandLine();
// After the drop-file reader, when the command line named the line: a
// session the drop file called local is remote after all.
void letCommandLineNameTheLine();
