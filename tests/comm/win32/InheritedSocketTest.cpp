// A door started by the BBS gets the caller's socket as an inherited handle.
// Under Wine such a handle is no socket to Winsock (WSAENOTSOCK) but reads
// and writes as a file; on Windows Winsock takes it. The test starts this
// program again as the door, with the socket inherited, and plays the
// caller; the child's half runs the telnet link on the handle it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LinkTestSupport.h"
#include "comm/LineIo.h"
#include "comm/TelnetLink.h"
#include "comm/win32/LineTraits.h"

namespace comm {

namespace {

const std::string kAnnouncements{"\xFF\xFB\x01\xFF\xFB\x00\xFF\xFB\x03", 9};
constexpr const char* kHandleVariable = "DOORS_TEST_INHERITED_SOCKET";

// Reads until the text ends with suffix or ms pass without a byte.
std::string readUntil(SOCKET s, const std::string& suffix, int ms = 5000) {
  std::string got;
  while (got.size() < suffix.size() || got.compare(got.size() - suffix.size(), suffix.size(), suffix) != 0) {
    const std::string one = readBytes(s, 1, ms);
    if (one.empty()) break;
    got += one;
  }
  return got;
}

// How the child's line goes, as the child reports it to the caller.
std::string lineWay(int handle) {
  const LineTraits traits = lineTraitsOf(lineEndFor(handle));
  return std::string(traits.winsock ? "winsock" : "file") + (traits.overlapped ? "/overlapped" : "/blocking") +
         (traits.pipe ? "/pipe" : "");
}

TEST(InheritedSocketChild, RunsTheTelnetLinkOnTheHandleItWasGiven) {
  const char* value = std::getenv(kHandleVariable);
  if (!value) GTEST_SKIP() << "the door's half of InheritedSocket.TheTelnetLinkWorksInAChildProcess";
  const int handle = std::atoi(value);
  ASSERT_TRUE(handleOpen(handle));
  {
    TelnetLink link;
    link.keepOpen = true;
    link.attach(handle);
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
    const std::string got = receive(link, 5, 10000);
    EXPECT_EQ(got, "ping\xFF");
    link.send(lineWay(handle) + ":" + got);
    EXPECT_EQ(receive(link, 4, 10000), "stop");
    const std::int64_t start = nowMs();
    link.release();
    EXPECT_LT(nowMs() - start, 500);
    // A new link takes the handle up again; raw, so nothing is announced twice.
    TelnetLink again(TelnetLink::Telnet::Raw);
    again.keepOpen = true;
    again.attach(handle);
    again.send("resumed");
    EXPECT_EQ(receive(again, 4, 10000), "done");
  }
  // Let go with keepOpen: the BBS's handle is open and works as before.
  EXPECT_TRUE(handleOpen(handle));
  EXPECT_TRUE(lineWriteAll(lineEndFor(handle), "still open", 10, 2000));

  TelnetLink second;
  second.keepOpen = true;
  second.attach(handle);
  ASSERT_FALSE(second.initFailed) << second.errorText.str();
  EXPECT_EQ(receive(second, 3, 10000), "bye");
  // The caller hangs up right after "bye".
  const std::int64_t start = nowMs();
  EXPECT_TRUE(eventually([&] { return !second.isConnected(); }, 1000));
  EXPECT_LT(nowMs() - start, 1000);
  EXPECT_EQ(second.errorText.view().substr(0, 29), "Error in communications(1), #") << second.errorText.str();
}

TEST(InheritedSocket, TheTelnetLinkWorksInAChildProcess) {
  if (std::getenv(kHandleVariable)) GTEST_SKIP() << "in the child";
  SocketPair pair;
  ASSERT_NE(pair.door, INVALID_SOCKET);
  ASSERT_TRUE(SetHandleInformation(reinterpret_cast<HANDLE>(pair.door), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));

  wchar_t self[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=InheritedSocketChild.*";
  SetEnvironmentVariableA(kHandleVariable, std::to_string(pair.doorHandle()).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const BOOL started =
      CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
  SetEnvironmentVariableA(kHandleVariable, nullptr);
  ASSERT_TRUE(started) << GetLastError();
  CloseHandle(child.hThread);

  // The caller's side of the talk.
  EXPECT_EQ(readBytes(pair.caller, kAnnouncements.size(), 20000), kAnnouncements);
  writeBytes(pair.caller, std::string("ping\xFF\xFF\xFF\xFD\x18", 9));
  EXPECT_EQ(readBytes(pair.caller, 3), "\xFF\xFC\x18");  // WONT 24
  const std::string echo = readUntil(pair.caller, "ping\xFF\xFF");
  ASSERT_NE(echo.find(":ping\xFF\xFF"), std::string::npos) << echo;
  std::printf("[ child's line ] %s\n", echo.substr(0, echo.find(':')).c_str());
  writeBytes(pair.caller, "stop");
  EXPECT_EQ(readBytes(pair.caller, 7), "resumed");
  writeBytes(pair.caller, "done");
  EXPECT_EQ(readBytes(pair.caller, 10), "still open");
  EXPECT_EQ(readBytes(pair.caller, kAnnouncements.size()), kAnnouncements);
  writeBytes(pair.caller, "bye");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  pair.hangUp();

  EXPECT_EQ(WaitForSingleObject(child.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hProcess);
  EXPECT_EQ(code, 0u) << "the child's own checks failed (its output is above)";
}

}  // namespace

}  // namespace comm
