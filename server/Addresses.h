#pragma once
// Callers' addresses as text, one spelling for each address, so that the
// hosts a board connects from compare as strings.
#include <optional>
#include <string>
#include <string_view>

struct sockaddr_storage;

namespace doorserver {

// "192.0.2.7", "2001:db8::1"; an IPv4 address mapped into IPv6 reads as
// IPv4. None when the text is not a numeric address.
std::optional<std::string> numericAddress(std::string_view text);
std::string addressOf(const sockaddr_storage& peer);

}  // namespace doorserver
