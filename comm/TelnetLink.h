#pragma once
// The link for a caller who reached the BBS by telnet. The BBS hands over the
// connected socket as a descriptor number; the link never opens or accepts a
// connection itself. A reader worker takes the telnet commands out of the
// input and answers them; a writer worker sends the output with every 255
// doubled, and the replies between output blocks.
//
// Raw, the same link carries a socket on which the BBS itself does telnet
// with the caller (a passthru socket, an SSH session): every byte goes as it
// is both ways, and nothing is negotiated, since the BBS would show any
// telnet command of ours to the caller as stray characters.
#include "comm/CommLink.h"

namespace comm {

class TelnetLink final : public CommLink {
 public:
  enum class Telnet : bool { Spoken, Raw };
  explicit TelnetLink(Telnet telnet = Telnet::Spoken) : raw_(telnet == Telnet::Raw) {}
  ~TelnetLink() override;

  void attach(std::int32_t socket) override;

 private:
  void announce();
  bool startLinkPump();
  void closeSocket();

  std::int32_t socket_ = -1;
  bool raw_ = false;
  bool announced_ = false;
};

}  // namespace comm
