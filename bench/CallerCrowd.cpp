/*
 * Runs many telnet callers in one process with a single poll loop, each on a non-blocking loopback
 * socket. reachMenu creates callers, waits for each connect to finish, then wraps the socket in a
 * bbs::TelnetCaller and walks the Route's steps until every caller sits at the menu. idle and
 * keyToFirstByte only drive callers that reachMenu already connected. hangUpAll ends them all. Any
 * failure is reported through problem_, which fail overwrites, so the last failure is the one
 * reported.
 */
#include "CallerCrowd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds from a to b; negative when b is earlier, which idle clamps to zero.
double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The last bytes a caller saw, printable, for a report of what went wrong.
std::string tail(const std::string& data) {
  std::string shown;
  // Only the last 240 bytes are kept; ESC shows as '^' and other control bytes as blanks, so
  // "\x1b[0m\r\n" becomes "^[0m  ".
  for (const char c : data.substr(data.size() > 240 ? data.size() - 240 : 0))
    shown += c == '\x1b' ? '^' : (static_cast<unsigned char>(c) < 32 ? ' ' : c);
  return shown;
}

// Quiet this long after a redraw's last text: the redraw has ended.
constexpr int kQuietMs = 50;
// How long a poll sleeps between looks at the stop flag.
constexpr int kLookMs = 100;

}  // namespace

// step indexes route.toMenu, mark is the offset in the decoded data where the next search starts,
// and since is when the current wait began (connect, connection or last keys).
struct CallerCrowd::Caller {
  int number = 0;
  int fd = -1;  // while it connects; then the line owns it
  std::unique_ptr<bbs::TelnetCaller> line;
  std::size_t step = 0;
  std::size_t mark = 0;
  Clock::time_point since;
  bool atMenu = false;
  // Once a TelnetCaller exists it owns fd, so the socket is closed here only before that.
  ~Caller() {
    if (!line && fd >= 0) close(fd);
  }
};

CallerCrowd::CallerCrowd(int port, std::function<bool()> stop) : port_(port), stop_(std::move(stop)) {}
CallerCrowd::~CallerCrowd() = default;

void CallerCrowd::fail(const Caller& c, const std::string& why) {
  problem_ = "caller " + std::to_string(c.number) + ": " + why;
  if (c.line) problem_ += "\n  last seen: \"" + tail(c.line->data()) + "\"";
}

bool CallerCrowd::connect(Caller& c) {
  // Non-blocking, so connect returns at once with EINPROGRESS and reachMenu learns the outcome
  // through POLLOUT and SO_ERROR.
  c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (c.fd < 0) {
    fail(c, std::string("no socket: ") + std::strerror(errno));
    return false;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port_));
  // Set before connect so that stepMs also limits the time to connect.
  c.since = Clock::now();
  if (::connect(c.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
    fail(c, std::string("cannot connect: ") + std::strerror(errno));
    return false;
  }
  return true;
}

// Each waitFor is searched only from mark, and mark moves to the end of the data before the keys
// go out, so text drawn before the keys cannot satisfy the next step. An empty route reaches the
// menu at once.
bool CallerCrowd::advance(Caller& c, const Route& route) {
  while (c.step < route.toMenu.size()) {
    const Step& step = route.toMenu[c.step];
    if (c.line->data().find(step.waitFor, c.mark) == std::string::npos) return false;
    c.mark = c.line->data().size();
    if (!step.keys.empty()) c.line->send(step.keys);
    c.since = Clock::now();
    ++c.step;
  }
  c.atMenu = true;
  return true;
}

// With callers 10 and window 3, three connect first; each one reaching the menu lowers onTheWay,
// and the next pass adds a new caller. The loop ends when all exist and none is still on its way.
bool CallerCrowd::reachMenu(int callers, const Route& route, int window, int stepMs) {
  int onTheWay = 0;
  std::vector<pollfd> fds;
  std::vector<Caller*> polled;
  while (static_cast<int>(callers_.size()) < callers || onTheWay > 0) {
    if (stop_()) {
      problem_ = "stopped";
      return false;
    }
    while (onTheWay < window && static_cast<int>(callers_.size()) < callers) {
      callers_.push_back(std::make_unique<Caller>());
      Caller& c = *callers_.back();
      c.number = static_cast<int>(callers_.size());
      if (!connect(c)) return false;
      ++onTheWay;
    }
    fds.clear();
    polled.clear();
    for (auto& c : callers_) {
      // Callers already at the menu are polled too, so their output keeps being read; unconnected
      // sockets wait for POLLOUT, which marks the connect's end.
      fds.push_back({c->fd, static_cast<short>(c->line ? POLLIN : POLLOUT), 0});
      polled.push_back(c.get());
    }
    // An interrupted poll is not an error; the pass goes on to the time limits.
    if (poll(fds.data(), fds.size(), kLookMs) < 0 && errno != EINTR) {
      problem_ = std::string("poll: ") + std::strerror(errno);
      return false;
    }
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < fds.size(); ++i) {
      Caller& c = *polled[i];
      if (fds[i].revents && !c.line) {
        int error = 0;
        socklen_t len = sizeof error;
        getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &len);
        if (error != 0) {
          fail(c, std::string("cannot connect: ") + std::strerror(error));
          return false;
        }
        slowestConnect_ = std::max(slowestConnect_, msBetween(c.since, now));
        // The same socket serves as both input and output, and since restarts so the first step
        // gets its full stepMs.
        c.line = std::make_unique<bbs::TelnetCaller>(c.fd, c.fd, true);
        c.since = now;
      } else if (fds[i].revents) {
        c.line->pump(0);
        if (c.line->closed()) {
          fail(c, c.atMenu ? "the door closed the line at its menu" : "the door closed the line on its way to the menu");
          return false;
        }
      }
      if (c.atMenu) continue;
      // Advance is tried on every pass, not only after new bytes, since text read earlier may
      // already satisfy the step.
      if (c.line && advance(c, route)) {
        --onTheWay;
        continue;
      }
      if (msBetween(c.since, now) > stepMs) {
        fail(c, c.line ? "no \"" + route.toMenu[c.step].waitFor + "\" within " + std::to_string(stepMs) + " ms"
                       : "not connected within " + std::to_string(stepMs) + " ms");
        return false;
      }
    }
  }
  return true;
}

// fds is built once, in callers_ order, so fds[i] belongs to callers_[i]; callers without a line
// and lines that have closed get -1, which poll skips.
void CallerCrowd::idle(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  std::vector<pollfd> fds;
  for (auto& c : callers_) fds.push_back({c->line ? c->fd : -1, POLLIN, 0});
  // One look at least, even with no time to wait.
  do {
    const double left = std::max(0.0, msBetween(Clock::now(), end));
    // Each poll waits at most kLookMs, so stop_ is checked at least every 100 ms.
    if (poll(fds.data(), fds.size(), std::min(kLookMs, static_cast<int>(left))) <= 0) continue;
    for (std::size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents) {
        callers_[i]->line->pump(0);
        if (callers_[i]->line->closed()) fds[i].fd = -1;
      }
  } while (!stop_() && Clock::now() < end);
}

// Callers go in order, and the first failure stops the run, so fewer times than callers can come
// back; closed or unconnected callers add no time.
std::vector<double> CallerCrowd::keyToFirstByte(const Route& route, int waitMs) {
  std::vector<double> times;
  for (auto& c : callers_) {
    if (stop_()) break;
    if (!c->line || c->line->closed()) continue;
    idle(0);  // what the others sent meanwhile
    bbs::TelnetCaller& line = *c->line;
    // mark bounds the search for redrawEnds; rawMark only counts the bytes for the failure report.
    const std::size_t mark = line.data().size(), rawMark = line.raw().size();
    const Clock::time_point sent = Clock::now();
    line.send(route.redrawKey);
    pollfd p{c->fd, POLLIN, 0};
    // The time measured is from sending the key until the socket becomes readable; the bytes
    // themselves are read by the loop below.
    if (poll(&p, 1, waitMs) <= 0) {
      fail(*c, "no answer to \"" + route.redrawKey + "\" within " + std::to_string(waitMs) + " ms");
      break;
    }
    times.push_back(msBetween(sent, Clock::now()));
    // The rest of the redraw, so that it does not overlap the next caller's.
    const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
    // Until redrawEnds appears, pumps run in kLookMs slices; after that, one pump of kQuietMs that
    // brings no raw byte ends the redraw.
    while (Clock::now() < end && !stop_()) {
      const bool ended = line.data().find(route.redrawEnds, mark) != std::string::npos;
      const std::size_t before = line.raw().size();
      if (!line.pump(ended ? kQuietMs : kLookMs)) break;
      if (ended && line.raw().size() == before) break;
    }
    if (line.data().find(route.redrawEnds, mark) == std::string::npos) {
      fail(*c, "the redraw did not end with \"" + route.redrawEnds + "\" (" +
                   std::to_string(line.raw().size() - rawMark) + " bytes came)");
      break;
    }
  }
  return times;
}

void CallerCrowd::hangUpAll() {
  for (auto& c : callers_) {
    if (c->line)
      c->line->hangUp();
    else if (c->fd >= 0)
      close(c->fd);
    // Cleared so the Caller destructor does not close the socket a second time.
    c->fd = -1;
  }
}

}  // namespace bench
