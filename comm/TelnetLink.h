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

class TelnetLink final : public CommLink {
 public:
  enum class Telnet : bool { Spoken, Raw };
  explicit TelnetLink(Telnet telnet = Telnet::Spoken) : raw_(telnet == Telnet::Raw) {}
  ~TelnetLink() override;

  void AttachHandle(std::int32_t socket) override;
  bool OpenWithLine(std::uint8_t, std::int32_t, std::uint8_t, char, std::uint8_t) override { return true; }
  bool OpenPort(std::uint8_t port) override;
  void ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) override;
  void SetLineParams(std::int32_t, char, std::uint8_t, std::uint8_t) override {}
  std::int32_t LineSpeed() override { return 115200; }
  void QueueStatus(std::int32_t& inRoom, std::int32_t& outRoom, std::int32_t& inUsed,
                   std::int32_t& outUsed) override;
  void SetDtrLine(bool on) override;
  std::int32_t NativeHandle() override { return socket_; }
  void Shut() override;
  void Suspend(bool close) override;
  void Resume(bool reopen) override;

  // The two workers' loops; the engine's registered routines call them on
  // the worker threads (entry A the reader, entry B the writer).
  void ReaderBody(LinkState& state);
  void WriterBody(LinkState& state);

 private:
  void announce();
  bool startLinkWorkers();
  void closeSocket();

  std::int32_t socket_ = -1;
  bool raw_ = false;
  bool announced_ = false;
};
