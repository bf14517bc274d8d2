/*
 * A test harness runs door-server as a child process in a scratch folder under /tmp and learns its
 * listening port from the first line it writes to a pipe. It also reads the connection log that
 * the server writes there. Tests install doors and call start before using port() or connecting
 * callers. RLoginCaller binds to a chosen 127.0.0.N address before it connects, and it keeps every
 * received byte while also feeding the bytes to a VtermScreen. Destroying a ServerRun terminates a
 * running server before removing the folder.
 */
#include "ServerRun.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tools/node/DoorInstall.h"

namespace servertest {

namespace {

// The steady clock keeps deadlines unaffected by changes to the wall clock.
std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The script strips the /H, /N and /C prefixes from its first three arguments to get a descriptor,
// a node and a config path. It records its arguments and door32.sys, with CRs removed, in
// given.txt. It then writes to the descriptor, waits for one line, and exits with 3.
const char* kFakeDoor = R"SH(#!/bin/bash
fd=${1#/H}
config=${3#/C}
{ printf 'args:%s\n' "$*"; tr -d '\r' < "$(dirname "$config")/door32.sys"; } > "$(dirname "$0")/given.txt"
printf 'fake door on node %s\r\n' "${2#/N}" >&"$fd"
read -r -u "$fd" line
exit 3
)SH";

}  // namespace

// The leading NUL is followed by each field with its own NUL, so three empty fields give four NUL
// bytes.
std::string loginPacket(std::string_view clientUser, std::string_view serverUser, std::string_view terminal) {
  std::string packet(1, '\0');
  for (std::string_view field : {clientUser, serverUser, terminal}) {
    packet += field;
    packet += '\0';
  }
  return packet;
}

ServerRun::ServerRun() {
  // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable array rather than
  // a literal pointer.
  char pattern[] = "/tmp/door-server-XXXXXX";
  root_ = mkdtemp(pattern);
}

// The server gets SIGTERM and up to 15 seconds to exit. The error_code overload keeps remove_all
// from throwing out of the destructor.
ServerRun::~ServerRun() {
  if (process_.running()) {
    kill(process_.pid(), SIGTERM);
    process_.waitExit(15000);
  }
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// An install problem is recorded as a test failure, but the program path is returned anyway.
fs::path ServerRun::installGallop() const {
  fs::create_directories(root_ / "gallop");
  const bbs::InstalledDoor door = bbs::installDoor(GALLOP_BIN, root_ / "gallop");
  EXPECT_TRUE(door.problem.empty()) << door.problem;
  return door.program;
}

fs::path ServerRun::installLedger() const {
  fs::create_directories(root_ / "ledger");
  const bbs::InstalledDoor door = bbs::installDoor(LEDGER_BIN, root_ / "ledger");
  EXPECT_TRUE(door.problem.empty()) << door.problem;
  // The files are copied over any earlier copies, so installing twice does not fail.
  for (const char* file : {"vl.que", "sysop.cfg"})
    fs::copy_file(fs::path(LEDGER_FILES_DIR) / file, root_ / "ledger" / file, fs::copy_options::overwrite_existing);
  return door.program;
}

fs::path ServerRun::installFakeDoor() const {
  fs::create_directories(root_ / "fake");
  const fs::path program = root_ / "fake" / "fakedoor";
  std::ofstream(program) << kFakeDoor;
  // owner_all includes owner execute, which the server needs in order to run the script.
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

bool ServerRun::start(const std::string& iniBody) {
  // The iniBody is written after the [server] lines, so any keys before its first header land in
  // [server]. Port 0 lets the server pick a free port.
  std::ofstream(root_ / "server.ini") << "[server]\nport = 0\nlog = server.log\n" << iniBody;
  int out[2];
  if (pipe(out) != 0) return false;
  bbs::DoorStart how;
  how.binary = DOOR_SERVER_BIN;
  how.folder = root_;
  how.args = {"--config", (root_ / "server.ini").string()};
  how.out = out[1];
  how.log = root_ / "server.err";
  process_ = bbs::DoorProcess::start(how);
  // The parent's copy of the write end is closed so that read returns 0 once the server closes its
  // end.
  close(out[1]);
  std::string banner;
  pollfd p{out[0], POLLIN, 0};
  const std::int64_t end = nowMs() + 10000;
  // The loop stops at the first newline, at end of file, after 10 seconds, or on a poll error.
  while (banner.find('\n') == std::string::npos && nowMs() < end && poll(&p, 1, 200) >= 0) {
    char c[64];
    // When poll times out, revents is 0, n is -1, and the loop simply polls again.
    const ssize_t n = (p.revents & (POLLIN | POLLHUP)) ? read(out[0], c, sizeof c) : -1;
    if (n == 0) break;
    if (n > 0) banner.append(c, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::size_t at = banner.find(" port ");
  if (at == std::string::npos) {
    std::ifstream err(root_ / "server.err");
    std::stringstream text;
    text << err.rdbuf();
    ADD_FAILURE() << "door-server did not start: " << banner << text.str();
    return false;
  }
  // The number after " port " is taken: "… port 40123\n" gives 40123, and 6 is the length of "
  // port ".
  port_ = std::atoi(banner.c_str() + at + 6);
  return port_ > 0;
}

std::vector<std::string> ServerRun::logLines() const {
  std::ifstream in(root_ / "server.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ServerRun::waitForLines(std::size_t n, int ms) const {
  const std::int64_t end = nowMs() + ms;
  // The whole log is reread every 20 ms until it has n lines.
  while (logLines().size() < n) {
    if (nowMs() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int ServerRun::nodeFolders() const {
  int n = 0;
  std::error_code ec;
  // A missing nodes folder sets ec, and the count stays 0.
  for (auto it = fs::directory_iterator(root_ / "nodes", ec); !ec && it != fs::directory_iterator(); ++it) ++n;
  return n;
}

int connectFrom(const char* address, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, address, &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  // Binding before connecting fixes the source address that the server sees; on any failure the
  // socket is closed and -1 is returned.
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

RLoginCaller::RLoginCaller(const char* from, int port) : fd_(connectFrom(from, port)) {}

RLoginCaller::~RLoginCaller() { hangUp(); }

void RLoginCaller::hangUp() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void RLoginCaller::send(std::string_view bytes) const {
  // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE, and send errors
  // are ignored.
  if (fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) return;
}

// A poll timeout returns false without setting closed_, while a read of 0 or an error marks the
// connection closed for good.
bool RLoginCaller::readSome(int ms) {
  pollfd p{fd_, POLLIN, 0};
  if (fd_ < 0 || closed_ || poll(&p, 1, ms) <= 0) return false;
  char bytes[4096];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  received_.append(bytes, static_cast<std::size_t>(n));
  screen_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  return true;
}

// rowContaining returns 0 when the text is on no row. The loop ends on a match, at the deadline,
// or on close, and the final check catches text that came with the last read.
bool RLoginCaller::expect(std::string_view text, int ms) {
  const std::int64_t end = nowMs() + ms;
  while (screen_.rowContaining(text) == 0) {
    const std::int64_t left = end - nowMs();
    if (left <= 0 || (!readSome(static_cast<int>(left)) && closed_)) return screen_.rowContaining(text) != 0;
  }
  return true;
}

// Each pass waits only for the time still left, so the total stays within ms.
bool RLoginCaller::waitClosed(int ms) {
  const std::int64_t end = nowMs() + ms;
  while (!closed_ && nowMs() < end) readSome(static_cast<int>(end - nowMs()));
  return closed_;
}

}  // namespace servertest
