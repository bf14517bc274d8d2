#pragma once
// The ways BBSes of today start a door for a telnet caller.
#include <optional>
#include <string_view>

namespace bbs {

enum class LaunchMode {
  descriptor,   // the caller's socket handed over as a descriptor (/H)
  stdio,        // the door's standard input and output are pipes, telnet removed (/I)
  pty,          // the same on a pseudo-terminal (/I)
  connectBack,  // the BBS listens on a loopback port, the door connects to it (/P)
};

std::optional<LaunchMode> launchModeNamed(std::string_view name);
const char* launchModeName(LaunchMode mode);
// Every mode's name, for usage texts: "descriptor, stdio, pty, connect-back".
const char* launchModeNames();

}  // namespace bbs
