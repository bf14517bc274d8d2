/*
 * Serves every connection from one epoll loop over two maps keyed by socket: logins_ while the
 * RLogin packet is awaited, callers_ while a door runs. open must succeed before run; it makes the
 * node root, the listener and a signalfd for SIGCHLD, SIGTERM and SIGINT. An admitted login moves
 * to callers_ as startDoor writes its node folder and starts the door on the socket. Deadlines and
 * hang-ups walk a door to SIGHUP and then SIGKILL, and reap logs each ended door and deletes its
 * folder.
 */
#include "server/posix/DoorServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>

#include "server/Addresses.h"
#include "server/LeagueName.h"
#include "server/LoginPacket.h"
#include "tools/node/NodeFolder.h"

namespace doorserver {

namespace {

// The longest login packet: a NUL and three fields with their NULs.
constexpr std::size_t kMaxPacket = 1 + 3 * (kMaxLoginField + 1);
// After the caller leaves, the door has this long to end by itself before
// it is hung up, and as long again before it is killed.
constexpr std::int64_t kGraceMs = 5000;
// A door gets this much past its caller's minutes before it is hung up.
constexpr std::int64_t kOverTimeMs = 5 * 60 * 1000;
constexpr int kBacklog = 64;

// Best effort: an error or a full send buffer drops the rest rather than waiting, and MSG_NOSIGNAL
// keeps a closed peer from raising SIGPIPE.
void sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The caller closed their end; a door that ended at the same moment is
// put down to the caller.
bool peerGone(int fd) {
  // A zero timeout makes this a check, never a wait; POLLRDHUP reports the peer's shutdown even
  // while bytes it sent are still unread.
  pollfd p{fd, POLLRDHUP, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

}  // namespace

// A monotonic clock, so deadlines do not jump when the wall clock is set.
std::int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

DoorServer::DoorServer(ServerConfig config, int logFd)
    : config_(std::move(config)), logFd_(logFd), rate_(config_.perAddressPerMinute) {}

DoorServer::~DoorServer() {
  for (auto& [fd, login] : logins_) close(fd);
  for (auto& [fd, caller] : callers_) close(fd);
  for (int fd : {listener_, epoll_, signals_})
    if (fd >= 0) close(fd);
}

std::string DoorServer::open() {
  std::error_code ec;
  fs::create_directories(config_.nodeDir, ec);
  if (ec) return "cannot make " + config_.nodeDir.string() + ": " + ec.message();

  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // AI_NUMERICHOST makes a host name in listen fail instead of being looked up; only the first
  // result is used.
  if (getaddrinfo(config_.listen.c_str(), std::to_string(config_.port).c_str(), &hints, &found) != 0 || !found)
    return "cannot listen on " + config_.listen;
  listener_ = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const bool bound = listener_ >= 0 && bind(listener_, found->ai_addr, found->ai_addrlen) == 0 &&
                     ::listen(listener_, kBacklog) == 0;
  freeaddrinfo(found);
  if (!bound)
    return "cannot listen on " + config_.listen + " port " + std::to_string(config_.port) + ": " +
           std::strerror(errno);
  sockaddr_storage local{};
  socklen_t size = sizeof local;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &size);
  port_ = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(local).sin_port);

  // The signals come through a descriptor, so that one wait covers all.
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGCHLD, SIGTERM, SIGINT}) sigaddset(&set, s);
  // Blocked before the signalfd is made, or SIGTERM and SIGINT would end the process by default
  // instead of queuing for the descriptor.
  sigprocmask(SIG_BLOCK, &set, nullptr);
  signals_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (signals_ < 0 || epoll_ < 0) return std::string("cannot wait for events: ") + std::strerror(errno);
  for (int fd : {listener_, signals_}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }
  return {};
}

int DoorServer::run() {
  std::vector<epoll_event> events(64);
  while (!stopping_ || !callers_.empty()) {
    const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), waitMs(steadyMs()));
    if (n < 0 && errno != EINTR) return 1;
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listener_) {
        accept();
      } else if (fd == signals_) {
        signalfd_siginfo info;
        // Every queued signal is drained; SIGCHLDs for several children can merge into one, which
        // is why reap checks every door rather than one pid.
        while (read(signals_, &info, sizeof info) == sizeof info) {
          if (info.ssi_signo == SIGCHLD) continue;
          if (!stopping_) {
            stopping_ = true;
            // Stopping removes the listener, and a zero nextStepMs makes the next stepDeadlines
            // move every door to its next signal at once.
            epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
            for (auto& [callerFd, caller] : callers_) caller.nextStepMs = 0;
          }
        }
        reap();
      } else if (logins_.count(fd)) {
        readLogin(fd);
      } else if (callers_.count(fd)) {
        callerLeft(fd);
      }
    }
    stepDeadlines(steadyMs());
  }
  return 0;
}

// Time to the nearest login deadline or door step: -1 blocks when nothing is pending, a deadline
// already past gives 0, and a login due 2500 ms from now gives 2500; doors already sent SIGKILL
// hold INT64_MAX and never set it.
int DoorServer::waitMs(std::int64_t nowMs) const {
  std::int64_t next = INT64_MAX;
  for (const auto& [fd, login] : logins_) next = std::min(next, login.deadlineMs);
  for (const auto& [fd, caller] : callers_) next = std::min(next, caller.nextStepMs);
  if (next == INT64_MAX) return -1;
  return static_cast<int>(std::clamp<std::int64_t>(next - nowMs, 0, INT_MAX));
}

void DoorServer::accept() {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    const int fd = accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    Login login{fd, addressOf(peer), steadyMs() + config_.loginSeconds * 1000LL};
    // Counted per address after the accept, so a refused caller still gets the RLogin refusal
    // text.
    if (!rate_.allow(login.address, steadyMs())) {
      ConnectionRecord record;
      record.address = login.address;
      record.end = "refused: too many new connections from the address";
      refuse(login, record, "Too many connections: call again later.");
      continue;
    }
    epoll_event event{};
    // Edge-triggered: the packet is peeked at, so it stays readable until
    // it is whole; each arrival wakes the loop once.
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    logins_[fd] = login;
    readLogin(fd);
  }
}

void DoorServer::readLogin(int fd) {
  Login& login = logins_[fd];
  char bytes[kMaxPacket];
  // Peeked, not taken: the bytes stay queued until readLoginPacket finds a whole packet, and no
  // more than the longest packet is looked at.
  const ssize_t n = recv(fd, bytes, sizeof bytes, MSG_PEEK);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  ConnectionRecord record;
  record.address = login.address;
  if (n <= 0) {
    record.end = "left before the login packet";
    write(record);
    dropLogin(fd);
    return;
  }
  const LoginRead read = readLoginPacket(std::string_view(bytes, static_cast<std::size_t>(n)));
  // A full buffer always holds a whole packet or a field over its size.
  if (read.state == LoginRead::State::incomplete) return;
  if (read.state == LoginRead::State::refused) {
    record.end = "refused: " + read.refusal;
    refuse(login, record, "Not allowed here.");
    return;
  }
  // Only the packet is taken: what the caller typed after it is the door's.
  if (recv(fd, bytes, read.used, 0) != static_cast<ssize_t>(read.used)) {
    record.end = "lost during the login";
    write(record);
    dropLogin(fd);
    return;
  }
  const Admission admission = admit(config_, read.fields, login.address, callersIn());
  record.tag = admission.tag;
  record.alias = admission.alias;
  if (admission.door) record.door = admission.door->name;
  if (!admission.admitted) {
    record.end = "refused: " + admission.reason;
    refuse(login, record, admission.toCaller);
    return;
  }
  // Copied first: login refers into logins_, and erase would leave it dangling.
  Login taken = login;
  logins_.erase(fd);
  startDoor(taken, admission);
}

// Sends the refusal, logs the record and drops the login; login.fd is read before dropLogin erases
// the entry login refers to.
void DoorServer::refuse(Login& login, ConnectionRecord record, const std::string& toCaller) {
  // RLogin's answer for a login it will not take: 001, then a message.
  sendAll(login.fd, "\001" + toCaller + "\r\n");
  write(record);
  dropLogin(login.fd);
}

// Deregistered before close; the entry is erased last because callers may pass a reference into
// it.
void DoorServer::dropLogin(int fd) {
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  close(fd);
  logins_.erase(fd);
}

CallersIn DoorServer::callersIn() const {
  CallersIn in;
  for (const auto& [fd, caller] : callers_) {
    ++in.total;
    ++in.byTag[caller.record.tag];
  }
  return in;
}

// Lowest node number from 1 to nodes that no running caller holds, or 0 when all are held; with
// nodes 3 and callers on 1 and 3 it returns 2. Index 0 of used is never a node.
int DoorServer::freeNode() const {
  std::vector<bool> used(static_cast<std::size_t>(config_.nodes) + 1);
  for (const auto& [fd, caller] : callers_) used[static_cast<std::size_t>(caller.node)] = true;
  for (int node = 1; node <= config_.nodes; ++node)
    if (!used[static_cast<std::size_t>(node)]) return node;
  return 0;
}

void DoorServer::startDoor(Login login, const Admission& admission) {
  ConnectionRecord record;
  record.address = login.address;
  record.tag = admission.board->tag;
  record.alias = admission.alias;
  record.door = admission.door->name;
  epoll_ctl(epoll_, EPOLL_CTL_DEL, login.fd, nullptr);
  // Blocking again: the door takes the socket as any BBS hands it over.
  fcntl(login.fd, F_SETFL, fcntl(login.fd, F_GETFL) & ~O_NONBLOCK);

  const int node = freeNode();
  const fs::path doorDir = admission.door->program.parent_path();
  const bbs::NodeFolder folder(config_.nodeDir / ("node" + std::to_string(node)), doorDir);
  bbs::CallInfo call;
  call.handle = login.fd;
  call.name = leagueName(admission.alias, admission.board->tag, kNameRoom);
  call.alias = leagueName(admission.alias, admission.board->tag, kAliasRoom);
  call.bbs = config_.name;
  call.minutes = admission.door->minutes;
  call.securityLevel = admission.board->level;
  call.node = node;
  call.callerNumber = ++callerNumber_;
  call.line = "RAW";  // no telnet on an RLogin connection
  std::error_code ec;
  fs::remove_all(folder.dir(), ec);
  if (const std::optional<std::string> problem = folder.write(call)) {
    record.end = "not started: " + *problem;
    refuse(login, record, "The door cannot start: the sysop is told.");
    return;
  }
  // A single NUL accepts the RLogin login; it goes only after the folder is written, so a failure
  // before it can still answer with 001.
  sendAll(login.fd, std::string(1, '\0'));

  bbs::DoorStart start;
  start.binary = admission.door->program;
  start.folder = doorDir;
  start.args = folder.doorArguments(call);
  start.keepOpen = login.fd;
  start.log = folder.dir() / "door.log";
  // The server's signals are blocked for its signalfd; the door gets none of that.
  start.unblockSignals = true;
  Caller caller;
  caller.door = bbs::DoorProcess::start(start);
  caller.node = node;
  caller.record = record;
  caller.fd = login.fd;
  // A door of 60 minutes is hung up 60 × 60000 + 300000 = 3900000 ms after it starts.
  caller.nextStepMs = steadyMs() + admission.door->minutes * 60000LL + kOverTimeMs;
  // The caller already has the NUL, so no 001 refusal is sent; the socket is closed and the folder
  // removed.
  if (!caller.door.running()) {
    record.end = "not started: cannot fork";
    write(record);
    close(login.fd);
    fs::remove_all(folder.dir(), ec);
    return;
  }
  // The server keeps its copy only to see the caller leave.
  epoll_event event{};
  // Level-triggered and without EPOLLIN, so the caller's typing, read by the door, never wakes the
  // server; only a hang-up does, along with EPOLLHUP and EPOLLERR, which epoll always reports.
  event.events = EPOLLRDHUP;
  event.data.fd = login.fd;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, login.fd, &event);
  callers_.emplace(login.fd, std::move(caller));
}

// Taken out of epoll at once, since a level-triggered hang-up would otherwise wake every wait; the
// door then gets kGraceMs to end before SIGHUP.
void DoorServer::callerLeft(int fd) {
  Caller& caller = callers_.at(fd);
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  if (caller.callerLeft) return;
  caller.callerLeft = true;
  caller.step = 1;
  caller.nextStepMs = steadyMs() + kGraceMs;
}

void DoorServer::stepDeadlines(std::int64_t nowMs) {
  for (auto it = logins_.begin(); it != logins_.end();) {
    // The iterator is moved on before dropLogin erases this entry.
    Login& login = (it++)->second;
    if (login.deadlineMs > nowMs && !stopping_) continue;
    ConnectionRecord record;
    record.address = login.address;
    record.end = stopping_ ? "refused: the server is stopping" : "refused: no login packet within login_seconds";
    write(record);
    dropLogin(login.fd);
  }
  for (auto& [fd, caller] : callers_) {
    // Step 3 means SIGKILL was sent; nothing more is done until reap sees the exit.
    if (caller.nextStepMs > nowMs || caller.step >= 3) continue;
    // Hang-up first, so the door saves its caller; a kill only for a door
    // that ignores it.
    caller.step = caller.step < 2 ? 2 : 3;
    kill(caller.door.pid(), caller.step == 2 ? SIGHUP : SIGKILL);
    caller.nextStepMs = caller.step == 3 ? INT64_MAX : nowMs + kGraceMs;
    if (caller.record.end.empty()) caller.record.end = caller.callerLeft ? "left; door hung up" : "out of time; hung up";
  }
}

void DoorServer::reap() {
  for (auto it = callers_.begin(); it != callers_.end();) {
    Caller& caller = it->second;
    const std::optional<int> code = caller.door.exited();
    if (!code) {
      ++it;
      continue;
    }
    // A door that ended by itself is put down to the caller if their end is already closed.
    if (!caller.callerLeft) caller.callerLeft = peerGone(it->first);
    ConnectionRecord record = caller.record;
    record.exitCode = std::to_string(*code);
    if (record.end.empty()) record.end = caller.callerLeft ? "caller left" : "door ended";
    if (caller.step == 3) record.end += "; killed";
    record.at = std::time(nullptr);
    write(record);
    // Deregistered, closed and its folder removed; erasing the entry frees its node number for
    // freeNode.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
    close(it->first);
    std::error_code ec;
    fs::remove_all(config_.nodeDir / ("node" + std::to_string(caller.node)), ec);
    it = callers_.erase(it);
  }
}

void DoorServer::write(const ConnectionRecord& record) const {
  ConnectionRecord stamped = record;
  if (stamped.at == 0) stamped.at = std::time(nullptr);
  const std::string line = connectionLine(stamped) + "\n";
  if (::write(logFd_, line.data(), line.size()) < 0) return;
}

}  // namespace doorserver
