// Callers who do not come by telnet: one on a serial line (a pseudo-terminal
// standing in for the modem) and one on the door's standard input and output,
// as BBSes that do the telnet side themselves run doors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DoorHarness.h"

namespace e2e {
namespace {

// From the menu out by Q and Q: the door ends with 0 and leaves the bulletin.
void leaveFromTheMenu(Caller& caller, DoorProcess& door, const DoorFolders& folders) {
  ASSERT_TRUE(caller.expect("P-Play Track")) << caller.screen().dump();
  caller.send("Q");
  ASSERT_TRUE(caller.expect("Quit to BBS")) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(door.waitExit(15000), 0);
  EXPECT_TRUE(fs::exists(folders.door() / "TRACKTOP.ANS"));
}

TEST(SerialCaller, AnswersTheAnsiQuestionAndReachesTheMenu) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  const int modem = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(modem, 0);
  ASSERT_EQ(grantpt(modem), 0);
  ASSERT_EQ(unlockpt(modem), 0);
  const int port = open(ptsname(modem), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GT(port, 2);

  DoorFolders folders;
  // No ANSI in the drop file.
  const CallInfo call{.commType = 1, .handle = port, .name = "Modem Caller", .minutes = 30, .emulation = 0, .line = "38400"};
  ASSERT_TRUE(folders.writeCall(call));
  DoorStart start = folders.doorStart(*gallop, folders.nodeFolder().doorArguments(call));
  start.keepOpen = port;
  DoorProcess door = DoorProcess::start(start);
  close(port);
  Caller caller(modem, modem, false);

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Do you wish to continue [y/N]")) << caller.screen().dump();
  EXPECT_NE(caller.screen().rowContaining("Ansi was NOT detected"), 0);
  caller.send("y");
  leaveFromTheMenu(caller, door, folders);
  // A serial line carries no telnet talk.
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);
}

TEST(StdioCaller, ReachesTheMenuOverPipes) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  int toDoor[2], fromDoor[2];
  ASSERT_EQ(pipe2(toDoor, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(fromDoor, O_CLOEXEC), 0);

  DoorFolders folders;
  // The BBS keeps the socket; the door's own input and output are the line.
  const CallInfo call{.commType = 2, .handle = 0, .name = "Piped Caller", .minutes = 30};
  ASSERT_TRUE(folders.writeCall(call));
  DoorStart start = folders.doorStart(*gallop, {"/I", "/N1", folders.nodeFolder().configSwitch()});
  start.in = toDoor[0];
  start.out = fromDoor[1];
  DoorProcess door = DoorProcess::start(start);
  close(toDoor[0]);
  close(fromDoor[1]);
  Caller caller(fromDoor[0], toDoor[1], false);

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  // Raw bytes both ways: no telnet announcements on a piped line.
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);
  caller.send(" ");
  leaveFromTheMenu(caller, door, folders);
}

// A passthru socket: the BBS does telnet with the caller, so anything the
// door sent as telnet would reach the caller's screen as stray characters.
struct RawCase {
  const char* name;
  const char* line;  // node.cfg line 5
  std::vector<std::string> switches;
};

void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

class RawSocketCaller : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawSocketCaller, GetsNotOneTelnetByte) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  TelnetDoor door = startTelnetDoor(*gallop, folders, "Passthru Pat", 30, 100, GetParam().line, GetParam().switches);
  ASSERT_GE(door.caller, 0);
  Caller caller(door.caller, door.caller, false);
  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("P-Play Track")) << caller.screen().dump();
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);
  EXPECT_EQ(caller.raw().substr(0, 2), "\x1b[") << "the first bytes are the screen's";
  leaveFromTheMenu(caller, door.process, folders);
}

INSTANTIATE_TEST_SUITE_P(Ways, RawSocketCaller,
                         ::testing::Values(RawCase{"SlashR", "TELNET", {"/R"}}, RawCase{"NodeCfgRaw", "RAW", {}}),
                         [](const ::testing::TestParamInfo<RawCase>& param) { return std::string(param.param.name); });

// A standard-I/O host that gives the door one pseudo-terminal for input,
// output and errors: the door's notes must not reach the caller's screen.
TEST(StdioCaller, NotesGoToTheNodeLogWhenStandardErrorIsTheCallersTerminal) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  const int slave = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(slave, 0);

  DoorFolders folders;
  const CallInfo call{.commType = 2, .handle = 0, .name = "Cooked Carl", .minutes = 30};
  ASSERT_TRUE(folders.writeCall(call));
  // A security level that is no number: the door notes it for the sysop.
  {
    const fs::path drop = folders.node() / "door32.sys";
    std::ifstream in(drop, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 2;
    }
    ASSERT_GE(lines.size(), 8u);
    lines[7] = "$FFFF";
    std::ofstream out(drop, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  DoorStart start = folders.doorStart(*gallop, {"/I", "/N1", folders.nodeFolder().configSwitch()});
  start.in = slave;
  start.out = slave;
  start.log = terminal;
  DoorProcess door = DoorProcess::start(start);
  close(slave);
  Caller caller(master, master, false);

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  caller.send(" ");
  leaveFromTheMenu(caller, door, folders);
  EXPECT_EQ(caller.raw().find("Security level"), std::string::npos) << caller.raw();
  EXPECT_EQ(caller.raw().find("gallop:"), std::string::npos) << caller.raw();
  std::ifstream log(folders.node() / "gallop.log", std::ios::binary);
  const std::string notes((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(notes.find("gallop: Security level '$FFFF'"), std::string::npos) << notes;
}

}  // namespace
}  // namespace e2e
