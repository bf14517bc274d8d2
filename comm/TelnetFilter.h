#pragma once
// The telnet side of the caller's input, as a state machine whose state
// carries over from one received block to the next: commands are taken out
// of the data, a doubled 255 is one data byte, and option requests are
// answered the RFC 1143 way, replying only when an option's state changes,
// so two sides can never answer each other for ever.
#include <array>
#include <cstdint>

#include "comm/InputDecoder.h"
#include "comm/TelnetOptions.h"

namespace comm {

class TelnetFilter final : public InputDecoder {
 public:
  enum class Option : std::uint8_t { No, Yes, WantNo, WantYes };

  // We sent WILL option unasked; the caller's DO or DONT answers it.
  void announced(std::uint8_t option);
  // We sent the opening offers (telnet::openingOffers).
  void offersSent();

  int decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) override;

  // Sees each command taken out of the data (option 0 for one without an
  // option), for a side that records the talk: a test's caller.
  using CommandWatcher = void (*)(void* context, std::uint8_t verb, std::uint8_t option);
  void Watch(CommandWatcher watcher, void* context) {
    watcher_ = watcher;
    watchContext_ = context;
  }

  // Our side of an option (what we do) and the caller's side.
  Option ours(std::uint8_t option) const { return ours_[option]; }
  Option theirs(std::uint8_t option) const { return theirs_[option]; }

 private:
  enum class State : std::uint8_t { Data, AfterCr, Command, Request, Sub, SubCommand };

  void onRequest(std::uint8_t verb, std::uint8_t option, ReplyBuffer& replies);

  State state_ = State::Data;
  std::uint8_t verb_ = 0;
  std::array<Option, 256> ours_{};
  std::array<Option, 256> theirs_{};
  CommandWatcher watcher_ = nullptr;
  void* watchContext_ = nullptr;
};

}  // namespace comm
