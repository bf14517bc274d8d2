/*
 * Plays a test's caller on a line: send writes keys, and pump reads what the door sent and hands
 * it to take. take keeps it as raw bytes, as data with the telnet commands removed by a
 * TelnetFilter, and as commands collected through the filter's seen callback. pumpUntil drives
 * pump in short slices until a condition holds, and expectData and expectCommands build on it.
 */
#include "tools/bbs/TelnetCaller.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace bbs {

namespace {
using Clock = std::chrono::steady_clock;
}

TelnetCaller::TelnetCaller(int readFd, int writeFd, bool telnet)
    : readFd_(readFd), writeFd_(writeFd), telnet_(telnet) {
  // A caller that hangs up while the door still writes must not die of it.
  signal(SIGPIPE, SIG_IGN);
  // The filter reports each command it strips to seen, with this as the context.
  filter_.Watch(&TelnetCaller::seen, this);
}

TelnetCaller::~TelnetCaller() { hangUp(); }

void TelnetCaller::hangUp() {
  if (readFd_ >= 0) close(readFd_);
  if (writeFd_ >= 0 && writeFd_ != readFd_) close(writeFd_);
  readFd_ = writeFd_ = -1;
}

void TelnetCaller::send(std::string_view bytes) {
  std::size_t done = 0;
  // The whole send gives up after five seconds, and stops at once on a write error other than
  // EINTR or EAGAIN, leaving the rest unsent.
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (writeFd_ >= 0 && done < bytes.size() && Clock::now() < end) {
    const ssize_t n = write(writeFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR && errno != EAGAIN)
      return;
  }
}

bool TelnetCaller::pump(int ms) {
  if (closed_ || readFd_ < 0) return false;
  pollfd p{readFd_, POLLIN, 0};
  // A timeout or a poll error counts as a line still open.
  if (poll(&p, 1, ms) <= 0) return true;
  char buffer[16384];
  const ssize_t n = read(readFd_, buffer, sizeof buffer);
  // A pseudo-terminal whose other side is gone reads as EIO.
  if (n <= 0) {
    if (n == 0 || errno != EINTR) closed_ = true;
    return !closed_;
  }
  take(buffer, static_cast<std::size_t>(n));
  return true;
}

void TelnetCaller::seen(void* self, std::uint8_t verb, std::uint8_t option) {
  static_cast<TelnetCaller*>(self)->commands_.push_back({comm::telnet::IAC, verb, option});
}

void TelnetCaller::take(const char* bytes, std::size_t n) {
  if (raw_.empty()) firstByte_ = Clock::now();
  raw_.append(bytes, n);
  std::string plain(bytes, n);
  if (telnet_) {
    // The filter's answers are left unsent: the test plays the caller's side
    // of the option talk by hand.
    comm::ReplyBuffer unsent;
    auto* text = reinterpret_cast<std::uint8_t*>(plain.data());
    // decode rewrites the chunk in place and returns how many data bytes remain, so plain shrinks
    // to them.
    plain.resize(static_cast<std::size_t>(filter_.decode(text, static_cast<int>(n), text, unsent)));
  }
  data_ += plain;
  if (sink_) sink_(plain);
}

bool TelnetCaller::pumpUntil(int ms, const std::function<bool()>& done) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    // Each pump waits at most 50 ms, so done() is rechecked often: with 120 ms left and no data,
    // the waits are 50, 50 and 20, and done() then decides.
    if (left <= 0 || !pump(static_cast<int>(std::min<long long>(left, 50)))) return done();
  }
  return true;
}

bool TelnetCaller::expectData(std::string_view text, std::size_t mark, int ms) {
  // Text before mark does not count, and a mark past the end searches only from the end.
  return pumpUntil(ms, [&] { return data_.find(text, std::min(mark, data_.size())) != std::string::npos; });
}

bool TelnetCaller::expectCommands(std::size_t count, int ms) {
  return pumpUntil(ms, [&] { return commands_.size() >= count; });
}

}  // namespace bbs
