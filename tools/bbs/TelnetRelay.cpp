/*
 * Relays between a caller's socket and a door's descriptors on a thread of its own. When there is
 * a listener, run first waits for a connect-back door; it then sends the opening offers and polls
 * both sides, passing door output to the caller and the caller's bytes, filtered, to the door. A
 * self-pipe stops it: finish writes to it, and each wait in the thread polls its read end.
 * closeAll closes every end and sets done_.
 */
#include "tools/bbs/TelnetRelay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "comm/TelnetFilter.h"

namespace bbs {

namespace {

// Writes all of the bytes unless the other side stops taking them for this
// long, or the relay is told to stop.
constexpr int kWriteStallMs = 10000;

// Polls in 100 ms slices so that a byte on the stop pipe ends the write promptly; the deadline
// counts from the start of the call.
bool writeAll(int fd, const char* data, std::size_t count, int stopFd) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteStallMs);
  while (count > 0) {
    pollfd p[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
    if (poll(p, 2, 100) < 0 && errno != EINTR) return false;
    if (p[1].revents) return false;
    if (Clock::now() > deadline) return false;
    if (!(p[0].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
    // MSG_NOSIGNAL keeps a gone caller from raising SIGPIPE, and MSG_DONTWAIT keeps a full buffer
    // from blocking; pipes and a pseudo-terminal's master are not sockets, so ENOTSOCK falls back
    // to write.
    const ssize_t put = send(fd, data, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    const ssize_t wrote = put < 0 && errno == ENOTSOCK ? write(fd, data, count) : put;
    if (wrote < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return false;
    }
    data += wrote;
    count -= static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

TelnetRelay::TelnetRelay(int caller, int toDoor, int fromDoor, int listener, int waitMs, RelayOptions options)
    : caller_(caller), toDoor_(toDoor), fromDoor_(fromDoor), listener_(listener), waitMs_(waitMs), options_(options) {
  // Without the pipe both ends stay -1: poll ignores them, and finish writes no token and only
  // joins.
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
}

std::unique_ptr<TelnetRelay> TelnetRelay::start(int caller, int toDoor, int fromDoor, RelayOptions options) {
  std::unique_ptr<TelnetRelay> relay(new TelnetRelay(caller, toDoor, fromDoor, -1, 0, options));
  // The thread gets a plain pointer; the object stays alive because the destructor joins the
  // thread before its members go.
  relay->thread_ = std::thread([r = relay.get()] { r->run(); });
  return relay;
}

std::unique_ptr<TelnetRelay> TelnetRelay::startConnectBack(int caller, int listener, int waitMs,
                                                           RelayOptions options) {
  std::unique_ptr<TelnetRelay> relay(new TelnetRelay(caller, -1, -1, listener, waitMs, options));
  relay->thread_ = std::thread([r = relay.get()] { r->run(); });
  return relay;
}

TelnetRelay::~TelnetRelay() {
  finish(0);
  for (int fd : stopPipe_)
    if (fd >= 0) close(fd);
}

void TelnetRelay::finish(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done_.load() && !callerGone_.load() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // A relay that is already done has left its loop and needs no token; otherwise the token wakes
  // run's poll, writeAll, acceptDoor or the hold in closeAll.
  if (stopPipe_[1] >= 0 && !done_.load()) {
    const char token = 1;
    [[maybe_unused]] ssize_t ignored = write(stopPipe_[1], &token, 1);
  }
  if (thread_.joinable()) thread_.join();
}

bool TelnetRelay::acceptDoor() {
  // The caller may hang up while the BBS waits for its door.
  pollfd p[3] = {{listener_, POLLIN, 0}, {caller_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs_);
  while (std::chrono::steady_clock::now() < end) {
    if (poll(p, 3, 100) < 0 && errno != EINTR) return false;
    if (p[2].revents) {
      stopped_ = true;
      return false;
    }
    if (p[1].revents) {
      char probe;
      // Only a peek of 0 bytes means the caller hung up; bytes that came early stay queued for the
      // relay loop.
      if (recv(caller_, &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
        callerGone_ = true;
        return false;
      }
    }
    if (p[0].revents & POLLIN) {
      const int door = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (door < 0) continue;
      toDoor_ = fromDoor_ = door;
      return true;
    }
  }
  return false;
}

void TelnetRelay::run() {
  if (listener_ >= 0) {
    const bool connected = acceptDoor();
    close(listener_);
    listener_ = -1;
    if (!connected) {
      // A stop or a hung-up caller does not count as a door that never came; a timeout or a poll
      // error does.
      doorNeverCame_ = !stopped_ && !callerGone_;
      closeAll();
      return;
    }
  }
  // As the door itself would on a socket.
  const std::string offers = comm::telnet::openingOffers();
  comm::TelnetFilter filter;
  filter.offersSent();
  bool live = writeAll(caller_, offers.data(), offers.size(), stopPipe_[0]);

  char buffer[4096];
  std::string doubled;
  comm::ReplyBuffer replies;
  while (live) {
    pollfd p[4] = {{caller_, POLLIN, 0}, {fromDoor_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}, {options_.drain, POLLIN, 0}};
    if (poll(p, options_.drain >= 0 ? 4 : 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (options_.drain >= 0 && p[3].revents) {
      // Read and dropped; a door gone reads as an error, and then it is left alone.
      if (read(options_.drain, buffer, sizeof buffer) <= 0) options_.drain = -1;
    }
    if (p[2].revents) {
      stopped_ = true;
      break;
    }
    if (p[1].revents) {
      // A pseudo-terminal whose door has gone reads as an error, not an end.
      const ssize_t got = read(fromDoor_, buffer, sizeof buffer);
      if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR))) break;
      doubled.clear();
      // With both options on, a door's a, LF, 255 reaches the caller as a, CR, LF, 255, 255.
      for (ssize_t i = 0; i < got; ++i) {
        if (options_.lfToCrLf && buffer[i] == '\n') doubled += '\r';
        doubled += buffer[i];
        if (buffer[i] == '\xFF' && options_.doubleIac) doubled += buffer[i];
      }
      if (!doubled.empty() && !writeAll(caller_, doubled.data(), doubled.size(), stopPipe_[0])) break;
    }
    if (p[0].revents) {
      const ssize_t got = read(caller_, buffer, sizeof buffer);
      if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR))) {
        callerGone_ = true;
        break;
      }
      if (got <= 0) continue;
      // iacLeft_ lives in the object, so a command split across reads is still dropped whole: x,
      // 255, 251, 1, y, 3 is passed on as xy.
      if (options_.skipIacThree) {
        std::string kept;
        for (ssize_t i = 0; i < got; ++i) {
          const char c = buffer[i];
          if (iacLeft_ > 0) {
            --iacLeft_;
          } else if (c == '\xFF') {
            iacLeft_ = 2;
          } else if (c != '\x03') {
            kept += c;
          }
        }
        if (!kept.empty() && !writeAll(toDoor_, kept.data(), kept.size(), stopPipe_[0])) break;
        continue;
      }
      // replies is reused, so its length is reset for each chunk; the answers go to the caller
      // before the data goes to the door.
      replies.len = 0;
      auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
      const int data = filter.decode(bytes, static_cast<int>(got), bytes, replies);
      if (replies.len > 0 &&
          !writeAll(caller_, reinterpret_cast<const char*>(replies.bytes.data()), static_cast<std::size_t>(replies.len),
                    stopPipe_[0]))
        break;
      if (data > 0 && !writeAll(toDoor_, buffer, static_cast<std::size_t>(data), stopPipe_[0])) break;
    }
  }
  closeAll();
}

void TelnetRelay::closeAll() {
  // With holdDoorSide the caller's end closes now, and the thread waits on the stop pipe for
  // finish while the door's end stays open; a stop that was already seen skips the wait.
  if (callerGone_ && options_.holdDoorSide && !stopped_) {
    // The caller's end goes now; the door's when the BBS is done with it.
    shutdown(caller_, SHUT_RDWR);
    close(caller_);
    caller_ = -1;
    pollfd p{stopPipe_[0], POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  }
  // Closing the door's side is its hang-up; closing the caller's, the BBS's.
  const int ends[3] = {toDoor_, fromDoor_ != toDoor_ ? fromDoor_ : -1, caller_};
  for (int fd : ends) {
    if (fd < 0) continue;
    shutdown(fd, SHUT_RDWR);
    close(fd);
  }
  toDoor_ = fromDoor_ = caller_ = -1;
  done_ = true;
}

}  // namespace bbs
