/*
 * Runs the node's side of a passthru door call. openPassthruPair makes a connected loopback pair
 * by listening on a free port, connecting to it and accepting, and hands the door one end.
 * relayPassthru then announces telnet options to the caller and moves bytes both ways until the
 * door's process ends or either socket fails. Caller bytes pass through TelnetFilter: its replies
 * go back to the caller and the remaining plain bytes go to the door. Door bytes go to the caller
 * with every 255 doubled. When the loop ends, leftover door output is drained, and only the node
 * socket is closed; the caller socket stays open.
 */
#include "TelnetPassthru.h"

#include <cstdint>
#include <string>

#include "comm/TelnetFilter.h"

namespace {

// Loops because send may take only part of the buffer; an error or a zero return gives false,
// possibly after some bytes were sent.
bool sendAll(SOCKET to, const char* data, int count) {
  while (count > 0) {
    const int sent = send(to, data, count, 0);
    if (sent <= 0) return false;
    data += sent;
    count -= sent;
  }
  return true;
}

// The door's bytes to a telnet caller: a 255 goes doubled.
bool sendDoubled(SOCKET to, const char* data, int count) {
  // Example: bytes 41 FF 42 go out as 41 FF FF 42, so the caller's telnet does not read the FF as
  // the start of a command.
  std::string doubled;
  for (int i = 0; i < count; ++i) {
    doubled += data[i];
    if (data[i] == '\xFF') doubled += data[i];
  }
  return sendAll(to, doubled.data(), static_cast<int>(doubled.size()));
}

}  // namespace

PassthruPair openPassthruPair() {
  PassthruPair pair;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener == INVALID_SOCKET) return pair;
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof at;
  SOCKET node = INVALID_SOCKET, door = INVALID_SOCKET;
  // at has port 0, so bind picks a free port; getsockname writes that port back into at, which
  // connect then uses.
  if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(listener, 1) == 0 &&
      getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size) == 0) {
    node = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (node != INVALID_SOCKET && connect(node, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0)
      door = accept(listener, nullptr, nullptr);
  }
  // The listener is needed only for this one accept.
  closesocket(listener);
  if (door == INVALID_SOCKET) {
    if (node != INVALID_SOCKET) closesocket(node);
    return pair;
  }
  // Only the door's end is ever inherited, and only once serve() says so.
  SetHandleInformation(reinterpret_cast<HANDLE>(node), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(reinterpret_cast<HANDLE>(door), HANDLE_FLAG_INHERIT, 0);
  pair.node = node;
  pair.door = door;
  return pair;
}

void relayPassthru(SOCKET caller, SOCKET node, HANDLE doorProcess) {
  // As Synchronet does before the door starts: echo, binary, no go-aheads.
  const char announce[] = {'\xFF', '\xFB', '\x01', '\xFF', '\xFB', '\x00', '\xFF', '\xFB', '\x03'};
  comm::TelnetFilter filter;
  filter.announced(comm::telnet::ECHO);
  filter.announced(comm::telnet::BINARY);
  filter.announced(comm::telnet::SGA);
  bool live = sendAll(caller, announce, sizeof announce);
  char buffer[4096];
  comm::ReplyBuffer replies;
  // Checks the process without blocking; select's 100 ms tick bounds how late an exited door is
  // noticed.
  while (live && WaitForSingleObject(doorProcess, 0) != WAIT_OBJECT_0) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(caller, &readable);
    FD_SET(node, &readable);
    timeval tick{0, 100000};
    if (select(0, &readable, nullptr, nullptr, &tick) == SOCKET_ERROR) break;
    if (FD_ISSET(node, &readable)) {
      const int got = recv(node, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      live = sendDoubled(caller, buffer, got);
    }
    if (live && FD_ISSET(caller, &readable)) {
      const int got = recv(caller, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      // Cleared on every read, so only this read's negotiation answers are sent back.
      replies.len = 0;
      auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
      // Decodes in place, stripping telnet commands; the returned count is the number of plain
      // bytes left in buffer.
      const int data = filter.decode(bytes, got, bytes, replies);
      if (replies.len > 0)
        live = sendAll(caller, reinterpret_cast<const char*>(replies.bytes.data()), replies.len);
      if (live && data > 0) live = sendAll(node, buffer, data);
    }
  }
  // The door's last screen, when the door ended first.
  for (;;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(node, &readable);
    timeval brief{0, 200000};
    // Stops once the door's end has been quiet for 200 ms or has failed.
    if (select(0, &readable, nullptr, nullptr, &brief) <= 0) break;
    const int got = recv(node, buffer, sizeof buffer, 0);
    if (got <= 0 || !sendDoubled(caller, buffer, got)) break;
  }
  // Closing the node's end is the door's hang-up.
  shutdown(node, SD_BOTH);
  closesocket(node);
}
