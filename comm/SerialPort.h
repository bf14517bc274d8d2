#pragma once
// The tty calls of the serial link and of the standard-I/O link.
#include <memory>

namespace comm {

struct SavedLineMode;  // the platform's settings of a line

bool ttyIs(int fd);
// Opens the numbered port (COM1 is the first serial device) without waiting
// for carrier; -1 with the error in errno.
int ttyOpenPort(int portNumber);
// Raw 8-bit bytes: 8 data bits, no parity, one stop bit, no echo, no line
// editing, no signals, no translation. The rate and flow control stay as
// they are. False with the error in errno.
bool ttySetRaw(int fd);
// bps below 0 keeps the rate; parity is one of E, M, N, O; always one stop
// bit; parity is not checked on input. False with the error in errno.
bool ttySetLine(int fd, int bps, char parity, int dataBits);
// Bits per second of the output side; 0 when fd is not a tty.
int ttySpeed(int fd);
// The modem lines as modem status bits (16 clear-to-send, 32 data-set-ready,
// 64 ring, 128 carrier); false when the device has none.
bool ttyModemLines(int fd, int& bits);
void ttyClose(int fd);
// For the link's worker: false only when the device reports no carrier.
bool ttyCarrierPresent(int fd);

// A tty's settings as found, to be put back when the door lets go of it.
class TtyModeKeeper {
 public:
  TtyModeKeeper();
  ~TtyModeKeeper();
  bool save(int fd);
  void restore();
  bool saved() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::unique_ptr<SavedLineMode> mode_;
};

}  // namespace comm
