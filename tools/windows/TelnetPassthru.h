#pragma once
// The node's telnet side for a door on a passthru socket, the way Synchronet
// 3.18+ hands one over: the node talks telnet with the caller, and the door
// gets the other end of a loopback connection that carries the caller's keys
// and the door's screen as they are (the door runs with /R).
#include <winsock2.h>
#include <windows.h>

struct PassthruPair {
  SOCKET node = INVALID_SOCKET;  // the node's end
  SOCKET door = INVALID_SOCKET;  // the door's end, to be made inheritable
};

// A fresh loopback connection; both INVALID_SOCKET when it could not be made.
PassthruPair openPassthruPair();

// Relays until the door's end closes or its process ends, or the caller
// leaves (then the door's end is closed: its hang-up). Takes node.
void relayPassthru(SOCKET caller, SOCKET node, HANDLE doorProcess);
