#pragma once
// The link for a BBS that does not hand over a descriptor but listens on a
// loopback port and waits for the door to connect back to it. The BBS keeps
// the telnet side, so raw bytes go both ways. The door made this socket, so
// the door closes it when the link goes, whatever keepOpen says.
#include "comm/CommLink.h"

namespace comm {

class ConnectBackLink final : public CommLink {
 public:
  ConnectBackLink() = default;
  ~ConnectBackLink() override;

  // The handle is the port on 127.0.0.1 to connect to. When nothing answers
  // there, initFailed is set and errorText says so.
  void attach(std::int32_t port) override;

 private:
  void closeSocket();

  std::int32_t socket_ = -1;
};

}  // namespace comm
