#pragma once
// The link for a BBS that does not hand over a descriptor but listens on a
// loopback port and waits for the door to connect back to it. The BBS keeps
// the telnet side, so raw bytes go both ways. The door made this socket, so
// the door closes it when the link goes, whatever keepOpen says.
#include "comm/CommLink.h"

class ConnectBackLink final : public CommLink {
 public:
  ConnectBackLink() = default;
  ~ConnectBackLink() override;

  // The handle is the port on 127.0.0.1 to connect to. When nothing answers
  // there, initFailed is set and errorText says so.
  void AttachHandle(std::int32_t port) override;
  bool OpenWithLine(std::uint8_t, std::int32_t, std::uint8_t, char, std::uint8_t) override { return true; }
  bool OpenPort(std::uint8_t port) override;
  void ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) override;
  void SetLineParams(std::int32_t, char, std::uint8_t, std::uint8_t) override {}
  std::int32_t LineSpeed() override { return 115200; }
  void SetDtrLine(bool on) override;
  std::int32_t NativeHandle() override { return socket_; }
  void Shut() override;
  void Suspend(bool close) override;
  void Resume(bool reopen) override;
  void SetThreadEntries(ThreadEntry a, ThreadEntry b) override;
  void WorkerBody(LinkState& state) override;

 private:
  bool startLinkWorkers();
  void closeSocket();

  std::int32_t socket_ = -1;
};
