#include "comm/TelnetFilter.h"

namespace comm {

using namespace telnet;

void TelnetFilter::announced(std::uint8_t option) { ours_[option] = Option::WantYes; }

void TelnetFilter::offersSent() {
  for (const OptionRule& rule : kOptionRules)
    if (rule.weDo) announced(rule.option);
}

int TelnetFilter::decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = in[i];
    switch (state_) {
      case State::AfterCr:
        state_ = State::Data;
        // CR NUL is how telnet sends a bare carriage return; the NUL is not a key.
        if (b == 0) break;
        [[fallthrough]];
      case State::Data:
        if (b == IAC) {
          state_ = State::Command;
        } else {
          out[count++] = b;
          if (b == '\r') state_ = State::AfterCr;
        }
        break;
      case State::Command:
        if (b == IAC) {
          out[count++] = IAC;
          state_ = State::Data;
        } else if (b == DO || b == DONT || b == WILL || b == WONT) {
          verb_ = b;
          state_ = State::Request;
        } else if (b == SB) {
          if (watcher_) watcher_(watchContext_, b, 0);
          state_ = State::Sub;
        } else {
          if (watcher_) watcher_(watchContext_, b, 0);
          state_ = State::Data;  // a two-byte command: nothing for us to do
        }
        break;
      case State::Request:
        if (watcher_) watcher_(watchContext_, verb_, b);
        onRequest(verb_, b, replies);
        state_ = State::Data;
        break;
      case State::Sub:
        if (b == IAC) state_ = State::SubCommand;
        break;
      case State::SubCommand:
        if (b == SE)
          state_ = State::Data;
        else if (b == IAC)
          state_ = State::Sub;  // a doubled 255 inside the subnegotiation
        else
          state_ = State::Sub;  // not a valid end; keep skipping until IAC SE
        break;
    }
  }
  return count;
}

void TelnetFilter::onRequest(std::uint8_t verb, std::uint8_t option, ReplyBuffer& replies) {
  const bool enable = verb == DO || verb == WILL;
  const bool aboutUs = verb == DO || verb == DONT;
  Option& state = aboutUs ? ours_[option] : theirs_[option];
  const std::uint8_t yes = aboutUs ? WILL : DO;
  const std::uint8_t no = aboutUs ? WONT : DONT;

  if (enable) {
    switch (state) {
      case Option::No:
        if (aboutUs ? weDo(option) : theyMay(option)) {
          state = Option::Yes;
          replies.add(IAC, yes, option);
        } else {
          replies.add(IAC, no, option);
        }
        break;
      case Option::WantYes:  // the answer to our own request
        state = Option::Yes;
        break;
      case Option::WantNo:  // an answer out of turn; it stays off
        state = Option::No;
        break;
      case Option::Yes:
        break;
    }
  } else {
    // A request to switch off is always granted and acknowledged unless the
    // option was already off. Our own unanswered request counts as on: the
    // BBS may have agreed the option with the caller before we started, and
    // a side that already has it off ignores the acknowledgement.
    if (state == Option::Yes || state == Option::WantYes) replies.add(IAC, no, option);
    state = Option::No;
  }
}

}  // namespace comm
