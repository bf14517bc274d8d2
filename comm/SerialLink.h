#pragma once
// The link for a caller on a serial line: a tty the BBS hands over as a
// descriptor number (or a port the link opens itself). One worker moves the
// bytes both ways. On a descriptor that is not a tty it works as a plain
// byte line. Carrier is watched when the device reported it at the start;
// a device without modem lines (or without carrier wired) ends the session
// only when the line itself ends.
#include "comm/CommLink.h"
#include "comm/SerialPort.h"

class SerialLink final : public CommLink {
 public:
  SerialLink() = default;
  ~SerialLink() override;

  void AttachHandle(std::int32_t handle) override;
  bool OpenWithLine(std::uint8_t port, std::int32_t bps, std::uint8_t dataBits, char parity,
                    std::uint8_t stopBits) override;
  bool OpenPort(std::uint8_t port) override;
  void ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) override;
  void SetLineParams(std::int32_t bps, char parity, std::uint8_t dataBits, std::uint8_t stopBits) override;
  std::int32_t LineSpeed() override;
  void SetDtrLine(bool on) override;
  std::int32_t NativeHandle() override { return handle_; }
  void Shut() override;
  void DiscardOutput() override;
  void DiscardInput() override;
  void Suspend(bool close) override;
  void Resume(bool reopen) override;
  void SetFlowControl(bool softwareTransmit, bool softwareReceive, bool hardware) override;
  void SetThreadEntries(ThreadEntry a, ThreadEntry b) override;
  void WorkerBody(LinkState& state) override;

 private:
  bool startLinkWorkers();
  void releaseLine(bool close);
  void setParamsError();

  std::int32_t handle_ = -1;
  std::int32_t portNumber_ = -1;
  std::int32_t savedHandle_ = -1;
  TtyModeKeeper savedMode_;
};
