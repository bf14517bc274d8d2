// What holds on every kind of link the BBS may hand over: the caller's Enter,
// however the client sends it, is one CR and no key after it is lost.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LinkTestSupport.h"
#include "PseudoTerminal.h"
#include "comm/ConnectBackLink.h"
#include "comm/SerialLink.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"

namespace comm {

namespace {

// A link attached the engine's way, and the caller's end of its line.
struct AttachedLink {
  std::unique_ptr<CommLink> link;
  int caller = -1;
  // What the line needs to stay up while the link runs.
  SocketPair pair;
  PseudoTerminal pty;
  BbsListener bbs;
  int pipeEnds[2] = {-1, -1};
  int callerSocket = -1;
  ~AttachedLink() {
    link.reset();
    for (int fd : {pipeEnds[0], pipeEnds[1], callerSocket})
      if (fd >= 0) close(fd);
  }
};

enum class Kind { Telnet, RawSocket, StdioPipe, StdioPty, Serial, ConnectBack };

struct KindCase {
  const char* name;
  Kind kind;
};

void attach(AttachedLink& a, Kind kind) {
  int handle = a.pair.door;
  switch (kind) {
    case Kind::Telnet:
      a.link = std::make_unique<TelnetLink>();
      a.caller = a.pair.caller;
      break;
    case Kind::RawSocket:
      a.link = std::make_unique<TelnetLink>(TelnetLink::Telnet::Raw);
      a.caller = a.pair.caller;
      break;
    case Kind::StdioPipe:
      ASSERT_EQ(pipe2(a.pipeEnds, O_CLOEXEC), 0);
      a.link = std::make_unique<StdioLink>(a.pipeEnds[0], a.pair.door);
      a.caller = a.pipeEnds[1];
      break;
    case Kind::StdioPty:
      a.link = std::make_unique<StdioLink>(a.pty.door, a.pty.door);
      a.caller = a.pty.caller;
      break;
    case Kind::Serial:
      a.link = std::make_unique<SerialLink>();
      handle = a.pty.door;
      a.caller = a.pty.caller;
      break;
    case Kind::ConnectBack:
      a.link = std::make_unique<ConnectBackLink>();
      handle = a.bbs.port;
      break;
  }
  a.link->keepOpen = true;
  a.link->attach(handle);
  ASSERT_FALSE(a.link->initFailed) << a.link->errorText.str();
  if (kind == Kind::ConnectBack) {
    a.caller = a.callerSocket = a.bbs.acceptDoor();
    ASSERT_GE(a.caller, 0);
  }
}

class EveryLink : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryLink, EachEnterIsOneCrAndTheNextKeyStays) {
  AttachedLink a;
  attach(a, GetParam().kind);
  if (HasFatalFailure()) return;
  // One Enter of each kind, each followed by a key; the LF after a CR comes
  // in a later write than its CR, as a slow client sends it.
  writeBytes(a.caller, std::string("1\r\nA2\r\0B", 8));
  writeBytes(a.caller, "3\r");
  EXPECT_EQ(receive(*a.link, 8), "1\rA2\rB3\r");
  writeBytes(a.caller, "\nC4\nD");
  EXPECT_EQ(receive(*a.link, 4), "C4\rD");
  EXPECT_FALSE(a.link->inputWaiting());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryLink,
                         ::testing::Values(KindCase{"TelnetSocket", Kind::Telnet}, KindCase{"RawSocket", Kind::RawSocket},
                                           KindCase{"StdioPipes", Kind::StdioPipe}, KindCase{"StdioPty", Kind::StdioPty},
                                           KindCase{"SerialTty", Kind::Serial},
                                           KindCase{"ConnectBack", Kind::ConnectBack}),
                         [](const ::testing::TestParamInfo<KindCase>& param) { return std::string(param.param.name); });

}  // namespace

}  // namespace comm
