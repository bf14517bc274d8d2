// Reads key bytes from a raw-mode terminal with poll and read; never blocks
// in read, and waits only through the clock service.
#include "console/posix/KeyboardPosix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "base/KeyDecoder.h"
#include "console/Clock.h"

namespace console {

namespace {

class PosixKeyboard final : public LocalKeyboard {
 public:
  PosixKeyboard(int fd, Clock& clock) : fd_(fd), clock_(clock) {}

  bool keyPressed() override {
    drain();
    return decoder_.hasKey();
  }

  int readKey() override {
    for (;;) {
      drain();
      if (decoder_.hasKey()) return decoder_.nextKey();
      if (fd_ < 0) return 0;
      const Waitable items[] = {waitable()};
      clock_.waitForAny(items, kWaitSliceMs);
    }
  }

  Waitable waitable() const override { return Waitable{fd_}; }

 private:
  static constexpr int kWaitSliceMs = 1000;
  // How long the rest of an escape sequence may take: a terminal sends a
  // key's sequence in one piece, and the sysop's Escape key must not lag.
  static constexpr int kEscapeWaitMs = 30;

  // Reads what the terminal has; when that ends inside an escape sequence,
  // gives the rest a moment to arrive before settling it.
  void drain() {
    while (fd_ >= 0) {
      if (!readAvailable()) break;
      if (!decoder_.pending()) break;
      const Waitable items[] = {waitable()};
      if (!clock_.waitForAny(items, decoder_.msLeft(clock_.monotonicMs()))) {
        decoder_.timeout();
        break;
      }
    }
    if (fd_ < 0 && decoder_.pending()) decoder_.timeout();
  }

  // Feeds every byte waiting now. False when the keyboard is gone.
  bool readAvailable() {
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      int rc = poll(&p, 1, 0);
      if (rc < 0) {
        if (errno == EINTR) continue;
        return lose();
      }
      if (rc == 0) return true;
      if (p.revents & (POLLERR | POLLNVAL)) return lose();
      if (!(p.revents & POLLIN)) return lose();  // hung up with nothing left
      unsigned char buf[256];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return lose();
      }
      if (n == 0) return lose();  // end of input: the terminal is gone
      const std::int64_t at = clock_.monotonicMs();
      for (ssize_t i = 0; i < n; ++i) decoder_.feed(buf[i], at);
    }
  }

  bool lose() {
    fd_ = -1;
    return false;
  }

  int fd_;
  Clock& clock_;
  KeyDecoder decoder_{EscapeForm::Terminal, kEscapeWaitMs};
};

}  // namespace

std::unique_ptr<LocalKeyboard> makePosixKeyboard(int fd, Clock& clock) {
  return std::make_unique<PosixKeyboard>(fd, clock);
}

}  // namespace console
