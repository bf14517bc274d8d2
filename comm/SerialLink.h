#pragma once
// The link for a caller on a serial line: a tty the BBS hands over as a
// descriptor number. One worker moves the bytes both ways. On a descriptor
// that is not a tty it works as a plain byte line. Carrier is watched when
// the device reported it at the start; a device without modem lines (or
// without carrier wired) ends the session only when the line itself ends.
#include "comm/CommLink.h"
#include "comm/SerialPort.h"

namespace comm {

class SerialLink final : public CommLink {
 public:
  SerialLink() = default;
  ~SerialLink() override;

  void attach(std::int32_t handle) override;

 private:
  std::int32_t handle_ = -1;
  TtyModeKeeper savedMode_;
};

}  // namespace comm
