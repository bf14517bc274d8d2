#pragma once
// How received bytes become the caller's input: a telnet link strips its
// commands and answers them; every link folds the caller's Enter into CR.
#include <array>
#include <cstdint>

namespace comm {

// Replies to send to the caller, gathered while one block is decoded.
struct ReplyBuffer {
  std::array<std::uint8_t, 2048> bytes{};
  int len = 0;
  void add(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    if (len + 3 > static_cast<int>(bytes.size())) return;
    bytes[len++] = a;
    bytes[len++] = b;
    bytes[len++] = c;
  }
};

class InputDecoder {
 public:
  virtual ~InputDecoder() = default;
  // Turns n received bytes into at most n data bytes at out (out may be in,
  // since output never overtakes input); returns the data count. State
  // carries over to the next block.
  virtual int decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) = 0;
};

}  // namespace comm
