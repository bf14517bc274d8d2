// DOOR32.SYS names the descriptor the BBS left open for the door. A remote
// session without a usable one stops at start-up with a clear message rather
// than running blind.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "DropFileFixtures.h"
#include "engine/DropFile.h"

namespace {

using namespace dropfixtures;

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
  void TearDown() override {
    close(openFd);
    DropFileFixture::TearDown();
  }
  int openFd = -1, closedFd = -1;
};

TEST_F(Door32Handle, TelnetWithTheOpenDescriptor) {
  writeDropFile("DOOR32", "DOOR32.SYS", crlf(join(door32Lines("2", std::to_string(openFd)))));
  EXPECT_EQ(exitCodeOf([] { readDropFile(); }), -1) << messages;
  Fields want;
  want.telnet = true;
  want.commPort = static_cast<std::uint16_t>(openFd);
  want.baud = 38400;
  want.bbsName = "Meadowlark BBS";
  want.userName = "Jane Doe";
  want.alias = "JD";
  want.security = 50;
  want.minutes = 30;
  want.ansi = true;
  want.node = 3;
  EXPECT_EQ(snapshot(), want);
  EXPECT_EQ(commHandle, openFd);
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
  const Case cases[] = {{"-1", 0, true},         {"$FFFF", 0, true},      {"0x100", 0, true},
                        {"65536", 0, true},      {"99999999999", 0, true}, {"4294967295", 0, true},
                        {"abc", 0, true},        {"", 0, false},           {"12x", 0, true},
                        {"0", 0, false},         {"50", 50, false},       {" 255 ", 255, false},
                        {"65535", 65535, false}, {"00100", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line 8 '") + c.line8 + "'");
    resetSessionRecord();
    writeDropFile("DOOR32", "door32.sys", crlf(join(replaced(door32Lines("0", "0"), 8, c.line8))));
    EXPECT_EQ(exitCodeOf([] { readDropFile(); }), -1) << messages;
    EXPECT_EQ(Session.user.securityLevel, c.level);
    EXPECT_EQ(messages.find("is not a number from 0 to 65535; counted as 0.") != std::string::npos, c.warned)
        << messages;
  }
}

TEST_F(Door32Handle, LocalNeedsNoHandle) {
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("0", "0")));
  EXPECT_EQ(exitCodeOf([] { readDropFile(); }), -1) << messages;
  EXPECT_TRUE(Session.engine.local);
  EXPECT_FALSE(Session.engine.telnet);
}

TEST_F(Door32Handle, HandleFromTheCommandLineWins) {
  commHandle = openFd;
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("2", "77")));
  EXPECT_EQ(exitCodeOf([] { readDropFile(); }), -1) << messages;
  EXPECT_EQ(commHandle, openFd);
  EXPECT_EQ(Session.door.commPort, 0);
}

TEST_F(Door32Handle, SerialWithTheOpenDescriptor) {
  writeDropFile("DOOR32", "door32.sys", join(door32Lines("1", std::to_string(openFd))));
  EXPECT_EQ(exitCodeOf([] { readDropFile(); }), -1) << messages;
  EXPECT_FALSE(Session.engine.telnet);
  EXPECT_FALSE(Session.engine.local);
  EXPECT_EQ(commHandle, openFd);
}

TEST_F(Door32Handle, EmulationOutsideOneToFourLeavesAnsiOff) {
  for (const char* emulation : {"0", "5", "", "x"}) {
    resetSessionRecord();
    auto lines = door32Lines("0", "0");
    lines[9] = emulation;
    writeDropFile("DOOR32", "door32.sys", join(lines));
    EXPECT_EQ(exitCodeOf([] { readDropFile(); }), -1);
    EXPECT_FALSE(Session.engine.ansi) << emulation;
  }
}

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
    EXPECT_EQ(exitCodeOf([] { readDropFile(); }), 0);
    EXPECT_EQ(messages.substr(0, 11), "\a\a\xFE ERROR: ");
    EXPECT_NE(messages.find("DOOR32.SYS gives no open connection handle"), std::string::npos) << messages;
    EXPECT_EQ(messages.substr(messages.size() - 2), "\n\r");
  }
}

}  // namespace
