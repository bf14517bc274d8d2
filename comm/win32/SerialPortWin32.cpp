// The tty layer on the Windows communications calls: a serial port is a
// handle with a DCB; a console, for the standard-I/O link, has a mode.
#include "comm/win32/SerialPortWin32.h"

#include <cerrno>
#include <string>

#include "comm/SerialPort.h"
#include "comm/win32/NativeHandle.h"

namespace comm {

namespace {

constexpr int kRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
constexpr DWORD kReadWaitMs = 250;
constexpr DWORD kByteGapMs = 20;
constexpr DWORD kWriteWaitMs = 1000;
// Console input as raw keys; virtual-terminal input where the console has it,
// so cursor keys come as the sequences a caller's terminal sends.
constexpr DWORD kRawConsoleMode = ENABLE_EXTENDED_FLAGS;
constexpr DWORD kVirtualTerminalInput = 0x0200;

// The tty layer reports errors in errno; on Windows errno carries the
// system's code, as systemErrorText reads it.
bool failed() {
  errno = static_cast<int>(GetLastError());
  return false;
}

bool commState(HANDLE h, DCB& dcb) {
  dcb = DCB{};
  dcb.DCBlength = sizeof dcb;
  return GetCommState(h, &dcb) != 0;
}

bool isConsole(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

bool setConsoleRaw(HANDLE h) {
  if (SetConsoleMode(h, kRawConsoleMode | kVirtualTerminalInput) || SetConsoleMode(h, kRawConsoleMode)) return true;
  return failed();
}

bool applyCommState(HANDLE h, DCB& dcb) {
  COMMTIMEOUTS timeouts = lineTimeouts();
  if (!SetCommState(h, &dcb) || !SetCommTimeouts(h, &timeouts)) return failed();
  return true;
}

}  // namespace

void dcbMakeRaw(DCB& dcb) {
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fNull = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fAbortOnError = FALSE;
  dcb.fOutX = FALSE;
  dcb.fDsrSensitivity = FALSE;
}

bool dcbComposeLine(DCB& dcb, int bps, char parity, int dataBits) {
  bool rateKnown = bps < 0;
  for (int rate : kRates) rateKnown = rateKnown || rate == bps;
  if (!rateKnown || dataBits < 5 || dataBits > 8) {
    errno = ERROR_INVALID_PARAMETER;
    return false;
  }
  if (bps >= 0) dcb.BaudRate = static_cast<DWORD>(bps);
  dcbMakeRaw(dcb);
  dcb.ByteSize = static_cast<BYTE>(dataBits);
  dcb.StopBits = ONESTOPBIT;
  switch (parity) {
    case 'E': dcb.Parity = EVENPARITY; break;
    case 'O': dcb.Parity = ODDPARITY; break;
    case 'M': dcb.Parity = MARKPARITY; break;
    default: dcb.Parity = NOPARITY; break;
  }
  return true;
}

COMMTIMEOUTS lineTimeouts() {
  // Not the both-at-maximum form that returns at once with what has come:
  // Wine's overlapped serial reads never complete with it.
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = kByteGapMs;
  t.ReadTotalTimeoutMultiplier = 0;
  t.ReadTotalTimeoutConstant = kReadWaitMs;
  t.WriteTotalTimeoutMultiplier = 0;
  t.WriteTotalTimeoutConstant = kWriteWaitMs;
  return t;
}

bool ttyIs(int fd) {
  DCB dcb;
  const HANDLE h = nativeHandleOf(fd);
  return fd != -1 && fd != 0 && (commState(h, dcb) || isConsole(h));
}

int ttyOpenPort(int portNumber) {
  if (portNumber < 1) {
    errno = ERROR_FILE_NOT_FOUND;
    return -1;
  }
  // The device form, which COM10 and above need and every port accepts.
  const std::wstring device = L"\\\\.\\COM" + std::to_wstring(portNumber);
  const HANDLE h = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OVERLAPPED, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    failed();
    return -1;
  }
  // Our own port: no read may wait for a full buffer, whatever the last
  // program left set.
  COMMTIMEOUTS timeouts = lineTimeouts();
  SetCommTimeouts(h, &timeouts);
  return handleNumberOf(h);
}

bool ttySetRaw(int fd) {
  const HANDLE h = nativeHandleOf(fd);
  if (isConsole(h)) return setConsoleRaw(h);
  DCB dcb;
  if (!commState(h, dcb)) return failed();
  dcbMakeRaw(dcb);
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  return applyCommState(h, dcb);
}

bool ttySetLine(int fd, int bps, char parity, int dataBits) {
  const HANDLE h = nativeHandleOf(fd);
  // A console has no rate or parity, as a pseudo-terminal ignores them.
  if (isConsole(h)) return setConsoleRaw(h);
  DCB dcb;
  if (!commState(h, dcb)) return failed();
  if (!dcbComposeLine(dcb, bps, parity, dataBits) || !applyCommState(h, dcb)) return false;
  EscapeCommFunction(h, SETDTR);
  return true;
}

int ttySpeed(int fd) {
  DCB dcb;
  return commState(nativeHandleOf(fd), dcb) ? static_cast<int>(dcb.BaudRate) : 0;
}

bool ttyModemLines(int fd, int& bits) {
  DWORD status = 0;
  if (!GetCommModemStatus(nativeHandleOf(fd), &status)) return false;
  bits = 0;
  if (status & MS_CTS_ON) bits |= 16;
  if (status & MS_DSR_ON) bits |= 32;
  if (status & MS_RING_ON) bits |= 64;
  if (status & MS_RLSD_ON) bits |= 128;
  return true;
}

void ttyClose(int fd) { CloseHandle(nativeHandleOf(fd)); }

bool ttyCarrierPresent(int fd) {
  int bits = 0;
  return !ttyModemLines(fd, bits) || (bits & 128) != 0;
}

struct SavedLineMode {
  bool console = false;
  DWORD consoleMode = 0;
  DCB dcb{};
  COMMTIMEOUTS timeouts{};
};

TtyModeKeeper::TtyModeKeeper() = default;
TtyModeKeeper::~TtyModeKeeper() = default;

bool TtyModeKeeper::save(int fd) {
  const HANDLE h = nativeHandleOf(fd);
  auto mode = std::make_unique<SavedLineMode>();
  if (fd == -1 || fd == 0) return false;
  if (GetConsoleMode(h, &mode->consoleMode)) {
    mode->console = true;
  } else if (!commState(h, mode->dcb) || !GetCommTimeouts(h, &mode->timeouts)) {
    return false;
  }
  mode_ = std::move(mode);
  fd_ = fd;
  return true;
}

void TtyModeKeeper::restore() {
  if (fd_ < 0) return;
  // The line may be gone by now; there is nothing more to do then.
  const HANDLE h = nativeHandleOf(fd_);
  if (mode_->console) {
    SetConsoleMode(h, mode_->consoleMode);
  } else {
    SetCommState(h, &mode_->dcb);
    SetCommTimeouts(h, &mode_->timeouts);
  }
  fd_ = -1;
}

}  // namespace comm
