// Fuzz target for the telnet filter and its replies. The first byte says
// which options the door announced and where the input is cut into reads;
// the rest is what the caller sent. Checks that reads cut anywhere give the
// same data, replies and option states as reads of the link's size, that
// no read gives more data than it took, that every reply answers a request
// of that read and only one that changes something, and that plain data
// sent the telnet way comes back unchanged.
// Seeds: fuzz/seeds/TelnetFilter/.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/TelnetFilter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace comm::telnet;

// The most the link reads at once; replies to one read always fit then.
constexpr std::size_t kLinkRead = 1024;

struct Decoded {
  Bytes data;
  Bytes replies;
};

void check(bool ok) {
  if (!ok) std::abort();
}

// The replies one read may give: one per request in it, each IAC, the
// answer's verb and the request's option.
void checkReplies(const std::uint8_t* in, std::size_t n, const comm::ReplyBuffer& replies) {
  // A request begun in an earlier read may end in this one with one byte.
  check(replies.len % 3 == 0 && static_cast<std::size_t>(replies.len) <= n + 2);
  std::size_t iacs = 0;
  for (std::size_t i = 0; i < n; ++i) iacs += in[i] == IAC;
  check(static_cast<std::size_t>(replies.len / 3) <= iacs + 1);  // + 1: a request begun in an earlier read
  for (int i = 0; i < replies.len; i += 3) {
    const std::uint8_t verb = replies.bytes[i + 1];
    check(replies.bytes[i] == IAC && verb >= WILL && verb <= DONT);
  }
}

// Feeds the input in reads of the given size.
Decoded feed(comm::TelnetFilter& filter, const Bytes& input, std::size_t readSize) {
  Decoded got;
  comm::ReplyBuffer replies;
  Bytes out(readSize);
  for (std::size_t at = 0; at < input.size(); at += readSize) {
    const std::size_t n = std::min(readSize, input.size() - at);
    replies.len = 0;
    const int count = filter.decode(input.data() + at, static_cast<int>(n), out.data(), replies);
    check(count >= 0 && static_cast<std::size_t>(count) <= n);
    checkReplies(input.data() + at, n, replies);
    got.data.insert(got.data.end(), out.begin(), out.begin() + count);
    got.replies.insert(got.replies.end(), replies.bytes.begin(), replies.bytes.begin() + replies.len);
  }
  return got;
}

comm::TelnetFilter announcedFilter(std::uint8_t mask) {
  comm::TelnetFilter filter;
  if (mask & 1) filter.announced(ECHO);
  if (mask & 2) filter.announced(BINARY);
  if (mask & 4) filter.announced(SGA);
  return filter;
}

// Any bytes, sent as a telnet side sends data: 255 doubled, a CR followed
// by NUL. They must come out as they went in.
void checkPlainData(const Bytes& data) {
  Bytes sent;
  for (std::uint8_t b : data) {
    sent.push_back(b);
    if (b == IAC) sent.push_back(IAC);
    if (b == '\r') sent.push_back(0);
  }
  comm::TelnetFilter filter;
  check(feed(filter, sent, kLinkRead).data == data);
}

// A request seen by the filter, with the state of its option just before.
struct Request {
  bool seen = false;
  std::uint8_t verb = 0, option = 0;
  comm::TelnetFilter::Option before = comm::TelnetFilter::Option::No;
};

struct Watched {
  comm::TelnetFilter* filter;
  Request request;
};

void watch(void* context, std::uint8_t verb, std::uint8_t option) {
  auto& w = *static_cast<Watched*>(context);
  if (verb < WILL || verb > DONT) return;
  const bool aboutUs = verb == DO || verb == DONT;
  w.request = {true, verb, option, aboutUs ? w.filter->ours(option) : w.filter->theirs(option)};
}

// Byte by byte, so that each reply belongs to the one request just
// completed: a request is answered at most once, always about its own
// option and with the matching pair of verbs; a request for the state the
// option is already in is never answered (RFC 1143: that is what keeps two
// sides from answering each other for ever); a switch-off always leaves
// the option off, and a yes is only said to an option now on.
void checkEachRequest(std::uint8_t mask, const Bytes& input) {
  comm::TelnetFilter filter = announcedFilter(mask);
  Watched watched{&filter, {}};
  filter.Watch(watch, &watched);
  comm::ReplyBuffer replies;
  std::uint8_t out[1];
  for (std::uint8_t b : input) {
    watched.request = {};
    replies.len = 0;
    filter.decode(&b, 1, out, replies);
    const Request& r = watched.request;
    if (!r.seen) {
      check(replies.len == 0);
      continue;
    }
    const bool aboutUs = r.verb == DO || r.verb == DONT;
    const bool enable = r.verb == DO || r.verb == WILL;
    const comm::TelnetFilter::Option after = aboutUs ? filter.ours(r.option) : filter.theirs(r.option);
    using O = comm::TelnetFilter::Option;
    if (enable && r.before == O::Yes) check(replies.len == 0);
    if (!enable) {
      check(after == O::No);
      if (r.before == O::No) check(replies.len == 0);
    }
    if (replies.len == 0) continue;
    check(replies.len == 3 && replies.bytes[2] == r.option);
    const std::uint8_t yes = aboutUs ? WILL : DO, no = aboutUs ? WONT : DONT;
    check(replies.bytes[1] == yes || replies.bytes[1] == no);
    if (replies.bytes[1] == yes) check(enable && after == O::Yes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mask = data[0] & 7;
  const std::size_t readSize = 1 + (data[0] >> 3);  // 1 to 32
  const Bytes input(data + 1, data + size);

  comm::TelnetFilter whole = announcedFilter(mask);
  const Decoded expected = feed(whole, input, kLinkRead);
  comm::TelnetFilter cut = announcedFilter(mask);
  const Decoded pieces = feed(cut, input, readSize);
  check(pieces.data == expected.data && pieces.replies == expected.replies);
  for (int option = 0; option < 256; ++option) {
    const auto o = static_cast<std::uint8_t>(option);
    check(whole.ours(o) == cut.ours(o) && whole.theirs(o) == cut.theirs(o));
  }

  checkPlainData(input);
  checkEachRequest(mask, input);
  return 0;
}
