// The node configuration file and the status-bar settings file.
#include "engine/ConfigFiles.h"
#include "engine/StartupApply.h"

#include <gtest/gtest.h>

#include <string>

#include "support/StartupFixture.h"

using namespace engine;

namespace {

// A DOOR.SYS that the configuration's reader finds in node1/.
const char kDoorSys[] =
    "COM1:\n38400\n8\n2\n38400\nY\nY\nY\nY\nJohn Smith\nSpringfield, IL\n\n\n\n100\n\n\n\n60\nGR\n";

// run() reads node.cfg through readConfigFile under planned(). Here it gives -1 when start-up goes
// on and 0 when it stops, and what the user was shown is collected in messages.
class NodeConfigFile : public StartupFixture {
 protected:
  int run() { return planned([&] { readConfigFile(plan, sources); }); }
};

TEST_F(NodeConfigFile, ReadsEveryLineAndRunsTheReader) {
  dir.write("node1/door.sys", kDoorSys);
  // The lines are, in order, the type, the drop folder, the BBS name, the sysop, the rate and the
  // door folder with backslashes. The two lines after these and the closing \x1A byte are passed
  // over without a message.
  dir.write("node.cfg", "DOORSYS\r\n" + dir.path() + "node1\r\nMeadowlark BBS\r\nPat Keeper\r\n57600\r\ndoors\\gallop\\\r\n"
                        "ignored\r\nignored\r\n\x1A");
  EXPECT_EQ(run(), -1) << messages;
  EXPECT_EQ(plan.record.door.bbsType, "DOORSYS");
  EXPECT_EQ(plan.record.door.dropPath.str(), dir.path() + "node1/");
  EXPECT_EQ(plan.record.door.bbsName, "Meadowlark BBS");
  EXPECT_EQ(plan.record.door.sysopName, "Pat Keeper");
  EXPECT_EQ(plan.record.door.lockedBaud, 57600);
  EXPECT_EQ(plan.record.line.kind, CallerLineKind::Serial);
  EXPECT_EQ(plan.record.door.doorDir, "doors/gallop/");
  EXPECT_EQ(plan.record.user.userName, "John Smith");  // the drop file was read
  // Node 2 is the fourth line of kDoorSys, so it comes from the drop file and not from node.cfg.
  EXPECT_EQ(plan.record.door.node, 2);
  EXPECT_EQ(messages, "");
}

// The parser takes node.cfg's text; start-up applies what it gives.
TEST_F(NodeConfigFile, LineFiveIsTelnetRawOrALockedRate) {
  const struct {
    const char* line5;
    std::int32_t baud;  // 0 for a socket
    bool raw;
  } cases[] = {{"TELNET", 0, false}, {"Telnet", 0, false}, {"telnet", 0, false}, {"RAW", 0, true},
               {"raw", 0, true},     {"19200", 19200, false}, {"", -1, false}, {"38400 ", -1, false},
               {"TELNET ", -1, false}};
  for (const auto& [line5, baud, raw] : cases) {
    SCOPED_TRACE(line5);
    resetSessionRecord();
    const ::NodeConfig config = parseNodeConfig("DOORSYS\nnode1/\nBBS\nSysop\n" + std::string(line5) + "\n.\n");
    EXPECT_EQ(config.telnet, baud == 0);
    EXPECT_EQ(config.rawSocket, raw);
    EXPECT_EQ(planned([&] { applyNodeConfig(plan, config, "node.cfg", false); }), -1) << messages;
    EXPECT_EQ(plan.record.line.kind,
              raw ? CallerLineKind::RawSocket : baud == 0 ? CallerLineKind::Telnet : CallerLineKind::Serial);
    EXPECT_EQ(plan.record.door.lockedBaud, baud);
  }
}

TEST_F(NodeConfigFile, LineSevenMarksAUtf8Caller) {
  const std::pair<const char*, bool> cases[] = {{"UTF8", true},  {"utf8", true},     {"UTF8 \t", true},
                                                {"", false},     {"UTF-8", false},   {"ignored", false}};
  for (const auto& [line7, utf8] : cases) {
    SCOPED_TRACE(line7);
    EXPECT_EQ(parseNodeConfig("DOORSYS\r\nnode1/\r\nBBS\r\nSysop\r\nTELNET\r\n.\r\n" + std::string(line7) + "\r\n").utf8,
              utf8);
  }
  // Anything but UTF8 leaves /U as it was.
  plan.record.engine.utf8 = true;
  applyNodeConfig(plan, parseNodeConfig("DOORSYS\n\nBBS\n"), "node.cfg", false);
  EXPECT_TRUE(plan.record.engine.utf8);
}

TEST_F(NodeConfigFile, DirectoriesEndInOneSeparatorWhicheverWasWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"doors/gallop", "doors/gallop/"},   {"doors/gallop/", "doors/gallop/"}, {"doors\\gallop", "doors/gallop/"},
      {"doors\\gallop\\", "doors/gallop/"}, {"/", "/"},                         {"", "./"},
  };
  for (const auto& [written, joined] : cases) {
    SCOPED_TRACE(written);
    const ::NodeConfig config = parseNodeConfig("DOORSYS\n" + std::string(written) + "\nBBS\nSysop\nTELNET\n" + written + "\n");
    EXPECT_EQ(config.doorDir, joined);
    EXPECT_EQ(config.dropPath, joined);
  }
}

// Three lines: the sysop's name, line 5 and the door directory are empty; an
// empty door directory is the folder the door started in.
TEST_F(NodeConfigFile, ThreeLinesAreEnough) {
  dir.write("node1/DOOR.SYS", kDoorSys);
  dir.write("NODE.CFG", "DOORSYS\n" + dir.path() + "node1\nMeadowlark BBS\n");
  EXPECT_EQ(run(), -1) << messages;
  EXPECT_EQ(plan.record.door.sysopName, "");
  EXPECT_EQ(plan.record.door.lockedBaud, -1);
  EXPECT_EQ(plan.record.door.doorDir, "./");
  EXPECT_EQ(messages, "");
}

TEST_F(NodeConfigFile, EmptyDropDirectoryIsTheStartFolder) {
  dir.write("Door.Sys", kDoorSys);
  dir.write("node.cfg", "DOORSYS\n\nBBS\n");
  EXPECT_EQ(run(), -1) << messages;
  EXPECT_EQ(plan.record.door.dropPath, "./");
  EXPECT_EQ(plan.record.user.userName, "John Smith");
}

TEST_F(NodeConfigFile, ConfigFileNamedOnTheCommandLineIsFoundInAnyCase) {
  dir.write("node1/door.sys", kDoorSys);
  // The file's name differs from configFile only in case, and the drop file it names is still
  // read.
  dir.write("cfg/Node1.CFG", "DOORSYS\n" + dir.path() + "node1\nBBS\n");
  plan.record.engine.configFile = "cfg/node1.cfg";
  EXPECT_EQ(run(), -1) << messages;
  EXPECT_EQ(plan.record.user.userName, "John Smith");
}

TEST_F(NodeConfigFile, Door32RunsItsReaderOnTheDropPath) {
  dir.write("node1/door32.sys", "0\n0\n38400\nMeadowlark BBS\n1\nJane Doe\nJD\n50\n30\n1\n3\n");
  dir.write("node.cfg", "DOOR32\n" + dir.path() + "node1\nConfigured BBS\nSysop\nTELNET\n\n");
  EXPECT_EQ(run(), -1) << messages;
  // node.cfg says TELNET, yet the line comes out local, as the drop file read after it gives.
  EXPECT_TRUE(isLocal(plan.record.line));
  EXPECT_EQ(plan.record.door.bbsName, "Meadowlark BBS");  // the drop file's name replaces it
  EXPECT_EQ(plan.record.user.userName, "Jane Doe");
}

TEST_F(NodeConfigFile, UnknownTypeStops) {
  // The type is compared whole and by case. Lower case, a trailing blank, an empty line and an
  // unknown type all stop start-up.
  for (const char* type : {"doorsys", "DOORSYS ", "", "RA"}) {
    SCOPED_TRACE(type);
    resetSessionRecord();
    dir.write("node.cfg", std::string(type) + "\n" + dir.path() + "\nBBS\n");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(messages, std::string("\a\a\xFE Error in configuration--invalid BBS type '") + type + "'!\n\r");
  }
}

TEST_F(NodeConfigFile, MissingFileStops) {
  plan.record.engine.configFile = "node7.cfg";
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(messages, "\a\a\xFE ERROR: Unable to open file 'node7.cfg'!\n\r");
  resetSessionRecord();
  // Writing a file inside node.cfg makes node.cfg a folder, which fails to open just as a missing
  // file does.
  dir.write("node.cfg/x", "");  // a folder is not a configuration file
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(messages, "\a\a\xFE ERROR: Unable to open file 'node.cfg'!\n\r");
}

// Far more than any configuration file holds: reported, a key awaited, and
// start-up goes on with what was read.
TEST_F(NodeConfigFile, ReadErrorIsReportedAndStartUpGoesOn) {
  dir.write("node1/door.sys", kDoorSys);
  // 3 << 20 is 3,145,728 B characters on the BBS-name line. The read fails, yet the name is kept
  // cut to 30 characters and the drop file is still read.
  dir.write("node.cfg", "DOORSYS\n" + dir.path() + "node1\n" + std::string(3 << 20, 'B') + "\nSysop\n");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(messages, "\a\a\xFE Error in configuration file 'node.cfg'!\n\r");
  EXPECT_EQ(keyWaits, 1);
  EXPECT_EQ(plan.record.door.bbsName.size(), 30u);
  EXPECT_EQ(plan.record.user.userName, "John Smith");
}

class StatusSettingsFile : public StartupFixture {};

TEST_F(StatusSettingsFile, StyleAndColours) {
  struct Case {
    const char* content;
    int style, fore, back;
  };
  // The style word is matched whole in any case: ISA gives 1, TRI gives 2, RA gives 3, and ORRIS1,
  // TRIBBS or nothing gives 0. A word, -1 or 300 in either colour makes both colours 0, while 31
  // is kept.
  const Case cases[] = {
      {"ORRIS1\n14\n2\n", 0, 14, 2},
      {"isa\n15\n1\n", 1, 15, 1},
      {"tri\n0\n0\n", 2, 0, 0},  // start-up's defaults turn 0 and 0 into 15 on 1
      {"TRIBBS\n7\n3\n", 0, 7, 3},
      {"Ra\r\n12\r\n4\r\n", 3, 12, 4},
      {"RA\n15 \n1\t\n", 3, 15, 1},      // blanks after a number are not part of it
      {"RA\nwhite\n-1\n", 3, 0, 0},      // not colours: the defaults apply
      {"RA\n300\n9\n", 3, 0, 0},
      {"RA\n31\n7\n", 3, 31, 7},
      {"ISA\n", 1, 0, 0},                // lines not there keep 0
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const ::StatusSettings settings = parseStatusSettings(c.content);
    EXPECT_EQ(settings.style, c.style);
    EXPECT_EQ(settings.fore, c.fore);
    EXPECT_EQ(settings.back, c.back);
  }
}

TEST_F(StatusSettingsFile, MissingFileGivesTheDefaults) {
  // With no file, the foreground is 15, the style 0 and the background the last argument, which is
  // 1 here and 4 in the call after.
  readStatusSettings(plan, sources, "sysop.dat", 1);
  EXPECT_EQ(plan.record.engine.statusFore, 15);
  EXPECT_EQ(plan.record.engine.statusBack, 1);
  EXPECT_EQ(plan.record.engine.statusStyle, 0);
  readStatusSettings(plan, sources, "igm.dat", 4);
  EXPECT_EQ(plan.record.engine.statusBack, 4);
  EXPECT_EQ(messages, "");
}

TEST_F(StatusSettingsFile, FileNameInAnyCase) {
  dir.write("IGM.DAT", "TRI\n10\n5\n");
  readStatusSettings(plan, sources, "igm.dat", 4);
  EXPECT_EQ(plan.record.engine.statusStyle, 2);
  EXPECT_EQ(plan.record.engine.statusFore, 10);
  EXPECT_EQ(plan.record.engine.statusBack, 5);
}

}  // namespace
