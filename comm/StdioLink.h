#pragma once
// The link for a caller on the door's standard input and output, for BBSes
// that run doors that way and take care of telnet themselves: raw bytes, no
// telnet processing. A tty on the input is put into raw mode while the link
// has it and given back as found. The standard handles are never closed.
#include "comm/CommLink.h"
#include "comm/LineIo.h"
#include "comm/SerialPort.h"

class StdioLink final : public CommLink {
 public:
  explicit StdioLink(int inFd = standardInputHandle(), int outFd = standardOutputHandle()) : inFd_(inFd), outFd_(outFd) {}
  ~StdioLink() override;

  // The handle is not looked at: the line is the process's own input and output.
  void AttachHandle(std::int32_t handle) override;
  bool OpenWithLine(std::uint8_t port, std::int32_t, std::uint8_t, char, std::uint8_t) override {
    return OpenPort(port);
  }
  bool OpenPort(std::uint8_t port) override;
  void ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) override;
  void SetLineParams(std::int32_t, char, std::uint8_t, std::uint8_t) override {}
  std::int32_t LineSpeed() override { return 0; }
  void SetDtrLine(bool on) override;
  std::int32_t NativeHandle() override { return inFd_; }
  void Shut() override;
  void Suspend(bool close) override;
  void Resume(bool reopen) override;
  void SetThreadEntries(ThreadEntry a, ThreadEntry b) override;
  void WorkerBody(LinkState& state) override;

 private:
  bool startLinkWorkers();

  int inFd_;
  int outFd_;
  TtyModeKeeper savedMode_;
};
