#pragma once
// What this machine allows N callers and their doors: descriptors, tasks
// (processes and threads), memory and loopback ports. Each check says what
// limits N, or nothing when there is room.
#include <sys/types.h>

#include <optional>
#include <string>

namespace bench {

// Raises this process's descriptor limit for callers sockets and a margin;
// what stops it, if the hard limit is too low.
std::optional<std::string> raiseDescriptorLimit(int callers);
// The ephemeral ports the callers' connections take.
std::optional<std::string> checkPorts(int callers);
// Room for callers more doors like the one running as pid (its threads and
// its own memory), beside everything already running.
std::optional<std::string> checkRoomFor(int callers, pid_t door);

}  // namespace bench
