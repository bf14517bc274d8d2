#pragma once
// How the door reaches its caller: one kind, with the handle or port it
// needs. Start-up decides it once; the session reads it.
#include <cstdint>

namespace engine {

enum class CallerLineKind { Local, Telnet, RawSocket, Serial, Stdio, ConnectBack };

struct CallerLine {
  // A line nothing named is the handle taken as a serial port.
  CallerLineKind kind = CallerLineKind::Serial;
  // The descriptor of the socket or tty the BBS hands over (/H, or the drop
  // file's); 0 for none.
  std::int32_t handle = 0;
  // ConnectBack: the BBS's port on 127.0.0.1.
  std::uint16_t port = 0;
  // /H, /I or /P named the line: it wins over what the drop file says.
  bool namedOnCommandLine = false;
};

// No caller line: the sysop plays at the console.
inline bool isLocal(const CallerLine& line) { return line.kind == CallerLineKind::Local; }

}  // namespace engine
