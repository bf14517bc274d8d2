/*
 * Reads an RLogin login packet from the bytes received so far: a leading NUL, then three NUL-ended
 * fields, each at most kMaxLoginField long and printable ASCII. Until the third field's NUL
 * arrives the result is incomplete with empty fields. A bad first byte, or a field that is too
 * long or not printable, gives refused. When complete, used is the number of bytes the packet
 * took.
 */
#include "server/LoginPacket.h"

namespace doorserver {

namespace {

constexpr const char* kFieldNames[] = {"client-user", "server-user", "terminal"};

// Printable ASCII: the fields go into drop files and log lines as they are.
bool printable(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

LoginRead readLoginPacket(std::string_view bytes) {
  LoginRead read;
  // No bytes yet is incomplete, not refused.
  if (bytes.empty()) return read;
  if (bytes[0] != '\0') {
    read.state = LoginRead::State::refused;
    read.refusal = "the login packet does not start with NUL";
    return read;
  }
  std::string* fields[] = {&read.fields.clientUser, &read.fields.serverUser, &read.fields.terminal};
  std::size_t at = 1;
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = bytes.find('\0', at);
    const std::size_t length = (end == std::string_view::npos ? bytes.size() : end) - at;
    const std::string_view field = bytes.substr(at, length);
    // Checked before looking for the field's NUL, so a field that is already too long or
    // unprintable refuses the packet without waiting for its end.
    if (length > kMaxLoginField || !printable(field)) {
      read.state = LoginRead::State::refused;
      read.refusal = std::string(kFieldNames[i]) +
                     (length > kMaxLoginField ? " is over 512 bytes" : " is not printable text");
      read.fields = {};
      return read;
    }
    if (end == std::string_view::npos) {
      read.fields = {};
      return read;
    }
    fields[i]->assign(field);
    at = end + 1;
  }
  read.state = LoginRead::State::complete;
  read.used = at;
  return read;
}

std::string doorNamedBy(std::string_view terminal) {
  terminal = terminal.substr(0, terminal.find('/'));
  constexpr std::string_view kPrefix = "xtrn=";
  // The name must follow the prefix, so "xtrn=" alone, or "xtrn=/38400", gives empty.
  if (terminal.size() <= kPrefix.size()) return {};
  for (std::size_t i = 0; i < kPrefix.size(); ++i)
    if ((terminal[i] | 0x20) != kPrefix[i]) return {};
  return std::string(terminal.substr(kPrefix.size()));
}

}  // namespace doorserver
