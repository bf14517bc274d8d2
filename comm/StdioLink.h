#pragma once
// The link for a caller on the door's standard input and output, for BBSes
// that run doors that way and take care of telnet themselves: raw bytes, no
// telnet processing. A tty on the input is put into raw mode while the link
// has it and given back as found. The standard handles are never closed.
#include "comm/CommLink.h"
#include "comm/LineIo.h"
#include "comm/SerialPort.h"

namespace comm {

class StdioLink final : public CommLink {
 public:
  explicit StdioLink(int inFd = standardInputHandle(), int outFd = standardOutputHandle()) : inFd_(inFd), outFd_(outFd) {}
  ~StdioLink() override;

  // The handle is not looked at: the line is the process's own input and output.
  void attach(std::int32_t handle) override;

 private:
  int inFd_;
  int outFd_;
  TtyModeKeeper savedMode_;
};

}  // namespace comm
