/*
 * Turns numeric addresses into one canonical text, whether typed in the configuration
 * (numericAddress) or taken from an accepted socket (addressOf), so one address reads the same
 * either way: an IPv4 caller seen on an IPv6 socket as a mapped address comes out in dotted IPv4
 * form, and text parsed and printed again loses its spelling, so "0:0::1" becomes "::1".
 */
#include "server/Addresses.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace doorserver {

namespace {

std::string v6Text(const in6_addr& address) {
  if (IN6_IS_ADDR_V4MAPPED(&address)) {
    in_addr v4;
    // The IPv4 address sits in the last four of the sixteen bytes.
    std::memcpy(&v4, address.s6_addr + 12, sizeof v4);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &v4, text, sizeof text);
    return text;
  }
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, &address, text, sizeof text);
  return text;
}

}  // namespace

std::optional<std::string> numericAddress(std::string_view text) {
  const std::string copy(text);
  in_addr v4;
  if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) {
    char out[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &v4, out, sizeof out);
    return std::string(out);
  }
  in6_addr v6;
  if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1) return v6Text(v6);
  return std::nullopt;
}

std::string addressOf(const sockaddr_storage& peer) {
  if (peer.ss_family == AF_INET) {
    char out[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, out, sizeof out);
    return out;
  }
  if (peer.ss_family == AF_INET6) return v6Text(reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr);
  return "unknown";
}

}  // namespace doorserver
