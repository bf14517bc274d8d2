// DOOR32.SYS names the descriptor the BBS left open for the door. A remote
// session without a usable one stops at start-up with a clear message rather
// than running blind.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "DropFileFixtures.h"
#include "engine/DropFile.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

// SetUp keeps one /dev/null descriptor open for the whole test. It also records a number that was
// opened and then closed, so tests can name a handle known not to be open.
class Door32Handle : public DropFileFixture {
 protected:
  void SetUp() override {
    DropFileFixture::SetUp();
    openFd = open("/dev/null", O_RDWR | O_CLOEXEC);
    ASSERT_GE(openFd, 0);
    closedFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(closedFd, 0);
    close(closedFd);
  }
  // The open descriptor is closed before the base fixture tears down.
  void TearDown() override {
    close(openFd);
    DropFileFixture::TearDown();
  }
  int openFd = -1, closedFd = -1;
};

TEST_F(Door32Handle, TelnetWithTheOpenDescriptor) {
  writeDropFile("DOOR32", "DOOR32.SYS", crlf(join(door32Lines("2", std::to_string(openFd)))));
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
  Fields want;
  want.line = CallerLineKind::Telnet;
  // The expected port is the descriptor number itself, narrowed to 16 bits.
  want.commPort = static_cast<std::uint16_t>(openFd);
  want.baud = 38400;
  want.bbsName = "Meadowlark BBS";
  want.userName = "Jane Doe";
  want.alias = "JD";
  want.security = 50;
  want.minutes = 30;
  want.ansi = true;
  want.node = 3;
  EXPECT_EQ(snapshot(plan.record), want);
  EXPECT_EQ(plan.record.line.handle, openFd);
}

// Line 8 is the caller's security level. What is not a number from 0 to
// 65535 grants nothing: it must never wrap or be held at the top, where it
// would pass every level test, the game's sysop menu included.
TEST_F(Door32Handle, SecurityLevelOnlyFromANumberInRange) {
  struct Case {
    const char* line8;
    std::uint16_t level;
    bool warned;
  };
  // Hex forms, signs, overflow and trailing letters give 0 with a warning. An empty line gives 0
  // silently, surrounding blanks are allowed, and "00100" is read as decimal 100.
  const Case cases[] = {{"-1", 0, true},         {"$FFFF", 0, true},      {"0x100", 0, true},
                        {"65536", 0, true},      {"99999999999", 0, true}, {"4294967295", 0, true},
                        {"abc", 0, true},        {"", 0, false},           {"12x", 0, true},
                        {"0", 0, false},         {"50", 50, false},       {" 255 ", 255, false},
                        {"65535", 65535, false}, {"00100", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line 8 '") + c.line8 + "'");
    resetSessionRecord();
    writeDropFile("DOOR32", "door32.sys", crlf(join(replaced(door32Lines("0", "0"), 8, c.line8))));
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
    EXPECT_EQ(plan.record.user.securityLevel, c.level);
    EXPECT_EQ(messages.find("is not a number from 0 to 65535; counted as 0.") != std::string::npos, c.warned)
        << messages;
  }
}

TEST_F(Door32Handle, LocalNeedsNoHandle) {
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("0", "0")));
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
  EXPECT_TRUE(isLocal(plan.record.line));
}

TEST_F(Door32Handle, HandleFromTheCommandLineWins) {
  plan.record.line.handle = openFd;
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("2", "77")));
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
  EXPECT_EQ(plan.record.line.handle, openFd);
  EXPECT_EQ(plan.record.door.commPort, 0);
}

TEST_F(Door32Handle, SerialWithTheOpenDescriptor) {
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("1", std::to_string(openFd))));
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
  EXPECT_EQ(plan.record.line.kind, CallerLineKind::Serial);
  EXPECT_EQ(plan.record.line.handle, openFd);
}

TEST_F(Door32Handle, EmulationOutsideOneToFourLeavesAnsiOff) {
  for (const char* emulation : {"0", "5", "", "x"}) {
    resetSessionRecord();
    auto lines = door32Lines("0", "0");
    // lines[9] is a zero-based index, so this edits the tenth line, one past the minutes that
    // replaced(…, 9, …) changes.
    lines[9] = emulation;
    writeDropFile("DOOR32", "door32.sys", join(lines));
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1);
    EXPECT_FALSE(plan.record.engine.ansi) << emulation;
  }
}

// Each case names a remote line with no open handle; start-up must return 0 and print an error
// message.
TEST_F(Door32Handle, RemoteWithoutAUsableHandleStops) {
  const std::string closed = std::to_string(closedFd);
  struct Case {
    const char* label;
    std::string commType;
    std::string handle;
    bool truncated;
  };
  const Case cases[] = {
      {"missing line", "2", "", true},
      {"not a number", "2", "sock", false},
      {"negative", "2", "-3", false},
      {"closed descriptor", "2", closed, false},
      {"trailing blank", "2", closed + " ", false},
      {"serial, closed", "1", closed, false},
      {"no comm type", "", closed, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    resetSessionRecord();
    Lines lines = door32Lines(c.commType, c.handle);
    if (c.truncated) lines.resize(1);
    writeDropFile("DOOR32", "door32.sys", join(lines));
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), 0);
    // The message starts with two bells, 0xFE and " ERROR: ", which is 11 bytes.
    EXPECT_EQ(messages.substr(0, 11), "\a\a\xFE ERROR: ");
    EXPECT_NE(messages.find("DOOR32.SYS gives no open connection handle"), std::string::npos) << messages;
    // The message must end with LF followed by CR.
    EXPECT_EQ(messages.substr(messages.size() - 2), "\n\r");
  }
}

// Lines 1 and 2 as each BBS writes them, nothing on the command line: how
// the door then reaches its caller.
TEST_F(Door32Handle, EachBbsPairReachesTheCallerItsWay) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const std::string socket = std::to_string(pair[0]);
  enum Way { local, stdio, telnet, serial, stop };
  struct Case {
    const char* label;
    const char* line1;
    std::string line2;
    Way way;
  };
  const Case cases[] = {
      {"Synchronet standard I/O", "0", "-1", stdio},
      {"a local call", "0", "0", local},
      {"WWIV on Linux: 0 and the live socket", "0", socket, telnet},
      {"0 and an open descriptor that is no socket", "0", std::to_string(openFd), local},
      {"Mystic on Linux", "2", "0", stdio},
      {"ENiGMA: no handle", "2", "-1", stop},
      {"a telnet socket", "2", socket, telnet},
      {"a serial line", "1", std::to_string(openFd), serial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    resetSessionRecord();
    writeDropFile("DOOR32", "DOOR32.SYS", crlf(join(door32Lines(c.line1, c.line2))));
    const int code = planned([&] { readDropFile(plan, sources); });
    if (c.way == stop) {
      EXPECT_EQ(code, 0);
      EXPECT_NE(messages.find("add /I (standard I/O) or /P<port>"), std::string::npos) << messages;
      continue;
    }
    EXPECT_EQ(code, -1) << messages;
    const CallerLineKind kind = c.way == local   ? CallerLineKind::Local
                                : c.way == stdio ? CallerLineKind::Stdio
                                : c.way == telnet ? CallerLineKind::Telnet
                                                  : CallerLineKind::Serial;
    EXPECT_EQ(plan.record.line.kind, kind);
    // Only the serial way sets serialLine.
    EXPECT_EQ(plan.record.engine.serialLine, c.way == serial);
    if (c.way == telnet || c.way == serial) {
      EXPECT_EQ(plan.record.line.handle, std::stoi(c.line2));
    }
    EXPECT_EQ(messages, "");
  }
  close(pair[0]);
  close(pair[1]);
}

// /I, /P and /H say how the caller is reached; lines 1 and 2 then give way,
// whatever pair they hold. Line 1 still marks a /H handle as a socket.
TEST_F(Door32Handle, CommandLineWinsOverEveryPair) {
  // Pairs include a closed descriptor and -1; none of them may stop start-up once the command line
  // says how the caller is reached.
  const std::string closed = std::to_string(closedFd);
  const std::pair<const char*, std::string> pairs[] = {{"0", "-1"}, {"2", "-1"}, {"2", "0"},
                                                       {"0", "0"},  {"2", closed}, {"1", closed}};
  for (const auto& [line1, line2] : pairs) {
    for (const char* way : {"/I", "/P", "/H"}) {
      SCOPED_TRACE(std::string(line1) + " / " + line2 + " with " + way);
      resetSessionRecord();
      // /H gets the open descriptor so it is usable; /P uses port 4000.
      const std::string arg = std::string(way) == "/H" ? "/H" + std::to_string(openFd)
                              : std::string(way) == "/P" ? "/P4000" : "/I";
      applyCommandLine(plan, parseCommandLineArguments({arg}));
      writeDropFile("DOOR32", "door32.sys", join(door32Lines(line1, line2)));
      EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
      const CallerLineKind byLine1 = std::string(line1) == "2" ? CallerLineKind::Telnet : CallerLineKind::Serial;
      const CallerLineKind kind = std::string(way) == "/I"   ? CallerLineKind::Stdio
                                  : std::string(way) == "/P" ? CallerLineKind::ConnectBack
                                                             : byLine1;
      EXPECT_EQ(plan.record.line.kind, kind);
      if (std::string(way) == "/H") {
        EXPECT_EQ(plan.record.line.handle, openFd);
      }
      EXPECT_EQ(messages, "");
    }
  }
}

}  // namespace
