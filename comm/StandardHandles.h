#pragma once
// The process's standard input, output and error as the BBS left them. On
// POSIX a closed one would be taken by the next descriptor the door opens
// (its own hang-up pipe, a file), which the door would then read as its
// caller or write its screens into.
namespace comm {

// Puts the null device on every closed one of the three, so that nothing the
// door opens later becomes one of them; the caller's line is judged after.
// Called first thing, before the door opens anything of its own.
void fillClosedStandardHandles();

}  // namespace comm
