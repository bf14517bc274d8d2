// Serial ports: the DCB each setting makes, a port that is not there, and a
// handle that is no port.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "LinkTestSupport.h"
#include "comm/LineIo.h"
#include "comm/SerialLink.h"
#include "comm/SerialPort.h"
#include "comm/win32/SerialPortWin32.h"

namespace comm {

namespace {

DCB lineAsLeftByAnotherProgram() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = 9600;
  dcb.ByteSize = 6;
  dcb.Parity = EVENPARITY;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fParity = TRUE;
  dcb.fNull = TRUE;
  dcb.fErrorChar = TRUE;
  dcb.fAbortOnError = TRUE;
  dcb.fOutX = TRUE;
  dcb.fInX = TRUE;
  dcb.fDsrSensitivity = TRUE;
  dcb.fOutxCtsFlow = TRUE;
  dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  return dcb;
}

TEST(SerialDcb, DataBitsParityAndStopBits) {
  struct Case {
    char parity;
    int dataBits;
    BYTE parityCode;
  };
  const Case cases[] = {{'N', 8, NOPARITY}, {'E', 7, EVENPARITY}, {'O', 8, ODDPARITY}, {'M', 5, MARKPARITY},
                        {'X', 6, NOPARITY}};
  for (const Case& c : cases) {
    DCB dcb = lineAsLeftByAnotherProgram();
    ASSERT_TRUE(dcbComposeLine(dcb, -1, c.parity, c.dataBits)) << c.parity;
    EXPECT_EQ(dcb.ByteSize, c.dataBits) << c.parity;
    EXPECT_EQ(dcb.Parity, c.parityCode) << c.parity;
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT) << c.parity;  // always one stop bit
    EXPECT_EQ(dcb.BaudRate, 9600u) << c.parity;      // rate kept
    // Bytes as sent: binary, parity not checked, NULs and errors kept, no
    // XON/XOFF taken out of the output's way, DSR not needed.
    EXPECT_TRUE(dcb.fBinary);
    EXPECT_FALSE(dcb.fParity);
    EXPECT_FALSE(dcb.fNull);
    EXPECT_FALSE(dcb.fErrorChar);
    EXPECT_FALSE(dcb.fAbortOnError);
    EXPECT_FALSE(dcb.fOutX);
    EXPECT_FALSE(dcb.fDsrSensitivity);
    // Flow control is only ever added: what was on stays on.
    EXPECT_TRUE(dcb.fInX);
    EXPECT_TRUE(dcb.fOutxCtsFlow);
    EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_HANDSHAKE));
  }
  struct Rate {
    int bps;
    bool valid;
  };
  for (const Rate& r : {Rate{300, true}, Rate{2400, true}, Rate{115200, true}, Rate{921600, true}, Rate{100, false},
                        Rate{12345, false}}) {
    DCB dcb = lineAsLeftByAnotherProgram();
    errno = 0;
    EXPECT_EQ(dcbComposeLine(dcb, r.bps, 'N', 8), r.valid) << r.bps;
    EXPECT_EQ(dcb.BaudRate, r.valid ? static_cast<DWORD>(r.bps) : 9600u) << r.bps;
    if (!r.valid) {
      EXPECT_EQ(errno, ERROR_INVALID_PARAMETER) << r.bps;
    }
  }
  for (int bits : {4, 9}) {
    DCB dcb = lineAsLeftByAnotherProgram();
    EXPECT_FALSE(dcbComposeLine(dcb, 2400, 'N', bits)) << bits;
  }
}

TEST(SerialDcb, NoReadOrWriteWaitsForEver) {
  const COMMTIMEOUTS t = lineTimeouts();
  // A read ends soon after the bytes pause, and in any case after its
  // constant; zeros would mean waiting for a full buffer.
  EXPECT_GT(t.ReadIntervalTimeout, 0u);
  EXPECT_LE(t.ReadIntervalTimeout, 50u);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_GT(t.ReadTotalTimeoutConstant, 0u);
  EXPECT_LE(t.ReadTotalTimeoutConstant, 1000u);
  EXPECT_GT(t.WriteTotalTimeoutConstant, 0u);
}

TEST(SerialPortWin32, APortThatIsNotThereGivesAClearError) {
  for (int port : {0, 200}) {
    errno = 0;
    EXPECT_EQ(ttyOpenPort(port), -1) << port;
    if (port > 0) {
      EXPECT_TRUE(errno == ERROR_FILE_NOT_FOUND || errno == ERROR_PATH_NOT_FOUND) << errno;
      EXPECT_FALSE(systemErrorText(errno).empty());
    }
  }
}

TEST(SerialPortWin32, HandlesThatAreNoPortHaveNoPortSettings) {
  SocketPair pair;
  Pipe pipe;
  for (int h : {pair.doorHandle(), handleNumberOf(pipe.readEnd), -1}) {
    EXPECT_FALSE(ttyIs(h)) << h;
    EXPECT_EQ(ttySpeed(h), 0) << h;
    int bits = 0;
    EXPECT_FALSE(ttyModemLines(h, bits)) << h;
    EXPECT_TRUE(ttyCarrierPresent(h)) << h;  // no modem lines: the line itself tells
    TtyModeKeeper keeper;
    EXPECT_FALSE(keeper.save(h)) << h;
  }
}

TEST(SerialLinkWin32, AHandleThatIsNoPortIsAPlainByteLine) {
  SocketPair pair;
  SerialLink link;
  link.keepOpen = true;
  link.attach(pair.doorHandle());
  EXPECT_FALSE(link.initFailed);
  EXPECT_TRUE(link.errorText.empty()) << link.errorText.str();
  writeBytes(pair.caller, "\xFF\xFD\x01ok");
  EXPECT_EQ(receive(link, 5), "\xFF\xFD\x01ok");
  link.send("\xFF");
  EXPECT_EQ(readBytes(pair.caller, 1), "\xFF");
  pair.hangUp();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
}

}  // namespace

namespace {

// A serial port Wine maps onto a pseudo-terminal, when the run names one
// (DOORS_TEST_COM_PORT, with the other side of the pseudo-terminal typing
// "ping", waiting for "pong" and closing); skipped otherwise. Run by
// serial-device-test beside this file.
TEST(SerialLinkWin32Device, RawBytesOnAnOpenedPort) {
  const char* value = std::getenv("DOORS_TEST_COM_PORT");
  if (!value) GTEST_SKIP() << "no serial port named";
  const int handle = ttyOpenPort(std::atoi(value));
  ASSERT_GE(handle, 0) << systemErrorText(errno);
  ASSERT_TRUE(ttySetLine(handle, 19200, 'N', 8)) << systemErrorText(errno);
  SerialLink link;  // closes the port as it goes
  link.attach(handle);
  ASSERT_FALSE(link.initFailed) << link.errorText.str();
  EXPECT_TRUE(link.errorText.empty()) << link.errorText.str();
  EXPECT_EQ(ttySpeed(handle), 19200);
  EXPECT_EQ(receive(link, 4, 10000), "ping");
  link.send("pong");
  link.flush(10000);
  // The other side goes once it has the answer: the line ends with it.
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 10000));
  const std::int64_t start = nowMs();
  link.release();
  EXPECT_LT(nowMs() - start, 500);
}

}  // namespace

}  // namespace comm
