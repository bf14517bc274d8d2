// Fuzz target for the UTF-8 caller: the door's bytes out as UTF-8 and the
// caller's UTF-8 back in as code page 437. The first byte says whether the
// telnet filter runs first and where the input is cut into reads; the rest
// is both what the door sends and, as it stands, what a caller types.
// Seeds: fuzz/seeds/Utf8Caller/.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "comm/TelnetFilter.h"
#include "comm/Utf8Caller.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kLinkRead = 1024;

void check(bool ok) {
  if (!ok) std::abort();
}

std::unique_ptr<comm::Utf8InputDecoder> makeDecoder(bool telnet) {
  return std::make_unique<comm::Utf8InputDecoder>(telnet ? std::make_unique<comm::TelnetFilter>() : nullptr);
}

Bytes feed(comm::InputDecoder& decoder, const Bytes& input, std::size_t readSize) {
  Bytes got;
  Bytes out(readSize);
  comm::ReplyBuffer replies;
  for (std::size_t at = 0; at < input.size(); at += readSize) {
    const std::size_t n = std::min(readSize, input.size() - at);
    // As the link does it: the decoded bytes replace the read in place.
    std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(at), n, out.begin());
    replies.len = 0;
    const int count = decoder.decode(out.data(), static_cast<int>(n), out.data(), replies);
    check(count >= 0 && static_cast<std::size_t>(count) <= n);
    got.insert(got.end(), out.begin(), out.begin() + count);
  }
  return got;
}

bool terminalControl(std::uint8_t b) {
  return b == 0 || b == 7 || b == 8 || b == 9 || b == 10 || b == 12 || b == 13 || b == 27;
}

// What a byte the door sent comes back as when the caller's terminal sends
// its glyph back: itself, or '?' for a glyph of the control range, which
// must never reach the door as a control.
std::uint8_t typedBack(std::uint8_t b) {
  if (terminalControl(b) || (b >= 0x20 && b != 0x7F)) return b;
  return '?';
}

// Bytes below 0x80 other than '?': a caller's plain keys, which pass
// whatever UTF-8 around them is broken.
Bytes plainKeys(const Bytes& bytes) {
  Bytes keys;
  for (std::uint8_t b : bytes)
    if (b < 0x80 && b != '?') keys.push_back(b);
  return keys;
}

void checkRoundTrip(const Bytes& door, std::size_t readSize) {
  Bytes sent;
  Bytes expected;
  for (std::uint8_t b : door) {
    const std::string_view unit = comm::utf8ForCaller(b);
    check(!unit.empty() && static_cast<int>(unit.size()) == comm::utf8UnitWidth(static_cast<std::uint8_t>(unit[0])));
    sent.insert(sent.end(), unit.begin(), unit.end());
    expected.push_back(typedBack(b));
  }
  check(feed(*makeDecoder(false), sent, readSize) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool telnet = data[0] & 1;
  const std::size_t readSize = 1 + (data[0] >> 1) % 64;
  const Bytes input(data + 1, data + size);

  checkRoundTrip(input, readSize);

  // However the reads cut the caller's bytes, the same keys come in.
  const Bytes whole = feed(*makeDecoder(telnet), input, kLinkRead);
  check(feed(*makeDecoder(telnet), input, readSize) == whole);
  if (!telnet) check(plainKeys(whole) == plainKeys(input));
  return 0;
}
