// The tty layer on termios and the modem-line ioctls.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "comm/SerialPort.h"
#include "comm/posix/SerialPortPosix.h"

namespace comm {

namespace {

struct Rate {
  int bps;
  speed_t code;
};

// Only these rates are accepted: ttyComposeLine refuses any other with EINVAL, and ttySpeed
// reports 0 for an output speed that is not listed.
constexpr Rate kRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Turns off input translation, XON/XOFF flow control, output processing, echo, canonical mode and
// signal keys, so bytes pass as they are; VMIN 1 with VTIME 0 makes a blocking read return once
// one byte is there.
void makeRaw(termios& t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | INPCK);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

bool apply(int fd, const termios& t) {
  int rc;
  do {
    rc = tcsetattr(fd, TCSANOW, &t);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

void raiseDtr(int fd) {
  int line = TIOCM_DTR;
  ioctl(fd, TIOCMBIS, &line);
}

}  // namespace

bool ttyIs(int fd) { return fd >= 0 && isatty(fd) == 1; }

int ttyOpenPort(int portNumber) {
  if (portNumber < 1) {
    errno = ENOENT;
    return -1;
  }
  // Port numbers count from 1: port 1 opens /dev/ttyS0, and port 2 opens /dev/ttyS1.
  const std::string device = "/dev/ttyS" + std::to_string(portNumber - 1);
  int fd;
  do {
    // O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps open
    // from waiting for carrier.
    fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool ttySetRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  makeRaw(t);
  // Eight data bits, no parity and one stop bit, with the receiver on.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
  t.c_cflag |= CS8 | CREAD;
  return apply(fd, t);
}

bool ttySetLine(int fd, int bps, char parity, int dataBits) {
  termios t{};
  if (tcgetattr(fd, &t) != 0 || !ttyComposeLine(t, bps, parity, dataBits) || !apply(fd, t)) return false;
  raiseDtr(fd);  // a device without modem lines has no DTR to raise
  return true;
}

bool ttyComposeLine(termios& t, int bps, char parity, int dataBits) {
  // A negative bps leaves the current speed as it is.
  if (bps >= 0) {
    const Rate* found = nullptr;
    for (const Rate& rate : kRates)
      if (rate.bps == bps) found = &rate;
    if (!found || cfsetispeed(&t, found->code) != 0 || cfsetospeed(&t, found->code) != 0) {
      errno = EINVAL;
      return false;
    }
  }
  tcflag_t size;
  switch (dataBits) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: errno = EINVAL; return false;
  }
  makeRaw(t);
  // Size, stop bits and every parity bit are cleared first, so a parity letter other than E, O or
  // M gives no parity with one stop bit.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR);
  t.c_cflag |= size | CREAD;
  switch (parity) {
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'M': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    default: break;
  }
  return true;
}

int ttySpeed(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return 0;
  const speed_t code = cfgetospeed(&t);
  for (const Rate& rate : kRates)
    if (rate.code == code) return rate.bps;
  return 0;
}

bool ttyModemLines(int fd, int& bits) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) != 0) return false;
  bits = 0;
  // Each modem line becomes a fixed bit of the result: CTS 16, DSR 32, RI 64 and CD 128.
  if (lines & TIOCM_CTS) bits |= 16;
  if (lines & TIOCM_DSR) bits |= 32;
  if (lines & TIOCM_RI) bits |= 64;
  if (lines & TIOCM_CD) bits |= 128;
  return true;
}

void ttyClose(int fd) { close(fd); }

bool ttyCarrierPresent(int fd) {
  int bits = 0;
  // A line whose modem lines cannot be read counts as having carrier, so only a CD drop that is
  // actually seen reports the caller gone.
  return !ttyModemLines(fd, bits) || (bits & 128) != 0;
}

struct SavedLineMode {
  termios mode{};
};

TtyModeKeeper::TtyModeKeeper() = default;
TtyModeKeeper::~TtyModeKeeper() = default;

bool TtyModeKeeper::save(int fd) {
  auto mode = std::make_unique<SavedLineMode>();
  // The mode is kept only for a terminal whose mode could be read; on failure any earlier save
  // stays.
  if (!ttyIs(fd) || tcgetattr(fd, &mode->mode) != 0) return false;
  mode_ = std::move(mode);
  fd_ = fd;
  return true;
}

void TtyModeKeeper::restore() {
  if (fd_ < 0) return;
  // The line may be gone by now; there is nothing more to do then.
  apply(fd_, mode_->mode);
  fd_ = -1;
}

}  // namespace comm
