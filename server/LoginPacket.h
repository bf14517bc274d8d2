#pragma once
// The RLogin login packet (RFC 1282) as the caller's BBS sends it: a NUL,
// then client-user, server-user and terminal/speed, each ended by a NUL.
// Read from the bytes received so far, with no side effects, so that the
// server can peek at the socket and take only the packet off it.
#include <cstddef>
#include <string>
#include <string_view>

namespace doorserver {

// The longest field taken; a longer one is refused.
inline constexpr std::size_t kMaxLoginField = 512;

struct LoginFields {
  std::string clientUser;  // may carry the board's secret
  std::string serverUser;  // "[TAG]alias"
  std::string terminal;    // "xtrn=CODE/speed"
};

struct LoginRead {
  enum class State { incomplete, complete, refused };
  State state = State::incomplete;
  LoginFields fields;
  std::size_t used = 0;  // the packet's length when complete
  std::string refusal;   // why, when refused
};

LoginRead readLoginPacket(std::string_view bytes);

// The terminal field's parts: "xtrn=gallop/38400" names the door "gallop".
// Empty when the field names no door that way.
std::string doorNamedBy(std::string_view terminal);

}  // namespace doorserver
