// /D: the drop file named on the command line, its type known from its name,
// node.cfg read only when /C names one. And the DORINFO file a node reads
// when node.cfg names the type, in the spellings BBSes give the node.
#include <string>
#include <vector>

#include "DropFileFixtures.h"
#include "engine/ConfigFiles.h"
#include "engine/DropFile.h"
#include "engine/NamedDropFile.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

TEST(DropFileName, TypeFromTheNameInAnyLetterCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"DOOR32.SYS", "DOOR32"},    {"door32.sys", "DOOR32"},     {"Door.Sys", "DOORSYS"},
      {"DORINFO1.DEF", "DORINFO"}, {"dorinfoa.def", "DORINFO"},  {"DORINFO0.DEF", "DORINFO"},
      {"DORINFO12.DEF", "DORINFO"}, {"chain.txt", "WWIV"},       {"TRIBBS.SYS", "TRIBBS"},
      {"sfdoors.dat", "SPITFIRE"}, {"PCBOARD.SYS", "PCBOARD14"}, {"DORINFO.DEF", ""},
      {"DORINFO1234.DEF", ""},     {"DORINFO-.DEF", ""},         {"DOOR32.SYS.bak", ""},
      {"node.cfg", ""},            {"", ""},                     {"DOOR32", ""},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(dropFileTypeForName(name), type) << name;
}

class NamedDropFile : public DropFileFixture {
 protected:
  int start(const std::string& dropSwitch) {
    return planned([&] {
      applyCommandLine(plan, parseCommandLineArguments({"/D" + dropSwitch}));
      if (!plan.stop) readConfigFile(plan, sources);
    });
  }
};

struct NamedCase {
  const char* label;
  const char* fileName;  // as the BBS wrote it
  std::string content;
  Fields expected;
};

// No node.cfg: every format read from its named file, the BBS and sysop
// names taken from it where it has them, and the node a telnet one.
TEST_F(NamedDropFile, EachFormatWithoutNodeConfig) {
  std::vector<NamedCase> cases;
  Fields f;
  f.userName = "Jane Doe";
  f.alias = "JD";
  f.bbsName = "Meadowlark BBS";
  f.security = 50;
  f.minutes = 30;
  f.ansi = true;
  f.node = 3;
  f.baud = 38400;
  f.line = CallerLineKind::Local;  // line 1 "0": a local session here, no handle needed
  cases.push_back({"DOOR32.SYS", "door32.sys", crlf(join(door32Lines("0", "0"))), f});

  f = Fields{};
  f.userName = "John Smith";
  f.location = "Springfield, IL";
  f.alias = "Johnny";
  f.sysopName = "Pat Keeper";
  f.baud = 38400;
  f.node = 1;
  f.commPort = 1;
  f.security = 100;
  f.minutes = 60;
  f.ansi = true;
  f.line = CallerLineKind::Telnet;
  cases.push_back({"DOOR.SYS, 52 lines", "DOOR.SYS", crlf(join(doorSysLines())), f});
  f.alias = "";
  f.sysopName = " ";
  {
    Lines older = doorSysLines();
    older.resize(31);
    cases.push_back({"DOOR.SYS, 31 lines", "Door.Sys", join(older), f});
  }

  f = dorinfoFields();
  f.line = CallerLineKind::Telnet;
  cases.push_back({"DORINFO for node 12, named as written", "DORINFOB.DEF", crlf(join(dorinfoLines())), f});

  f = Fields{};
  f.alias = "Mazzy";
  f.userName = "Mary Ann Smith";
  f.firstName = "Mary";
  f.lastName = "AnnSmith";
  f.security = 100;
  f.ansi = true;
  f.minutes = 37;
  f.bbsName = "Meadowlark BBS";
  f.sysopName = "Pat Keeper";
  f.line = CallerLineKind::Telnet;
  cases.push_back({"CHAIN.TXT", "chain.txt", join(chainLines()), f});

  for (const NamedCase& c : cases) {
    SCOPED_TRACE(c.label);
    resetSessionRecord();
    writeDropFile("", c.fileName, c.content);
    plan.record.door.bbsType = " ";
    plan.record.door.dropPath = " ";
    // The type and folder come from /D alone; no node.cfg is anywhere.
    EXPECT_EQ(start(dir.path() + "node1/" + c.fileName), -1) << messages;
    EXPECT_EQ(snapshot(plan.record), c.expected);
    EXPECT_EQ(plan.record.door.dropPath.str(), dir.path() + "node1/");
    EXPECT_EQ(messages, "");
  }
}

// With /C as well, node.cfg gives the names, line 5 and the door folder;
// its lines 1 and 2 give way to /D, even when they name nothing usable.
TEST_F(NamedDropFile, NodeConfigGivesTheRest) {
  writeDropFile("", "DOOR.SYS", crlf(join(doorSysLines())));
  dir.write("node.cfg", "JUNK\r\n/no/such/folder\r\nCfg BBS\r\nCfg Sysop\r\n19200\r\ndoors/\r\nUTF8\r\n");
  plan.record.engine.configGiven = true;
  EXPECT_EQ(start(dir.path() + "node1/DOOR.SYS"), -1) << messages;
  EXPECT_EQ(plan.record.door.bbsType, "DOORSYS");
  EXPECT_EQ(plan.record.door.dropPath.str(), dir.path() + "node1/");
  EXPECT_EQ(plan.record.door.bbsName, "Cfg BBS");
  EXPECT_EQ(plan.record.door.sysopName, "Cfg Sysop");  // node.cfg's, not line 35's
  EXPECT_EQ(plan.record.line.kind, CallerLineKind::Serial);
  EXPECT_EQ(plan.record.door.lockedBaud, 19200);
  EXPECT_EQ(plan.record.door.doorDir, "doors/");
  EXPECT_TRUE(plan.record.engine.utf8);
  EXPECT_EQ(plan.record.user.userName, "John Smith");
  EXPECT_EQ(messages, "");
}

// Windows paths as Windows BBSes pass them, and a bare name in the folder
// the door starts in.
TEST_F(NamedDropFile, FolderFromEitherSeparatorOrNone) {
  const std::pair<std::string, std::string> cases[] = {
      {dir.path() + "node1\\DOOR32.SYS", dir.path() + "node1/"},
      {"DOOR32.SYS", "./"},
  };
  for (const auto& [value, folder] : cases) {
    SCOPED_TRACE(value);
    resetSessionRecord();
    writeDropFile("", "DOOR32.SYS", join(door32Lines("0", "0")));
    dir.write("DOOR32.SYS", join(door32Lines("0", "0")));
    EXPECT_EQ(start(value), -1) << messages;
    EXPECT_EQ(plan.record.door.dropPath.str(), folder);
    EXPECT_EQ(plan.record.user.userName, "Jane Doe");
  }
}

TEST_F(NamedDropFile, ANameTheDoorDoesNotReadStopsWithAMessage) {
  struct Case {
    std::string value;
    const char* says;
  };
  const Case cases[] = {
      {dir.path() + "node1/node.cfg", "/D names 'node.cfg', which is no drop file the door reads"},
      {dir.path() + "node1/", "/D names no drop file"},
      {"", "/D names no drop file"},
      {std::string(90, 'x') + "/DOOR.SYS", "drop file folder in /D"},
      {dir.path() + "node1/DOOR32.SYS", "DOOR32.SYS not found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    resetSessionRecord();
    EXPECT_EQ(start(c.value), 0);
    EXPECT_NE(messages.find(c.says), std::string::npos) << messages;
    EXPECT_EQ(messages.substr(0, 3), "\a\a\xFE");
  }
}

// node.cfg naming DORINFO: the node's own file in the spellings BBSes use,
// before any other node's and before DORINFO1.DEF. Each file says its name
// on line 1, the BBS name.
TEST_F(NamedDropFile, DorinfoFileForTheNode) {
  struct Case {
    std::uint16_t node;
    std::vector<const char*> files;
    const char* read;
  };
  const Case cases[] = {
      {0, {"DORINFO1.DEF", "DORINFO2.DEF"}, "DORINFO1.DEF"},
      {1, {"dorinfo1.def"}, "dorinfo1.def"},
      {5, {"DORINFO1.DEF", "DORINFO5.DEF", "DORINFO6.DEF"}, "DORINFO5.DEF"},
      {5, {"dorinfo1.def"}, "dorinfo1.def"},  // the BBS writes one name on every node
      // Synchronet, all nodes in one folder: node 10 in hex, 16 as "10".
      {10, {"DORINFOA.DEF", "DORINFOB.DEF", "DORINFO10.DEF", "DORINFO1.DEF"}, "DORINFOA.DEF"},
      {11, {"DORINFOA.DEF", "DORINFOB.DEF", "DORINFO1.DEF"}, "DORINFOB.DEF"},
      {16, {"DORINFOF.DEF", "DORINFO10.DEF"}, "DORINFO10.DEF"},
      // ENiGMA, a folder per node: node 10 as 0, 11 on as letters.
      {10, {"DORINFO0.DEF"}, "DORINFO0.DEF"},
      {11, {"DORINFOa.DEF"}, "DORINFOa.DEF"},
      {13, {"DORINFOc.DEF"}, "DORINFOc.DEF"},
      // Decimal, a folder per node.
      {12, {"DORINFO12.DEF"}, "DORINFO12.DEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("node " + std::to_string(c.node) + " reads " + c.read);
    resetSessionRecord();
    std::filesystem::remove_all(dir.path() + "node1");
    for (const char* name : c.files) dir.write(std::string("node1/") + name, crlf(join(replaced(dorinfoLines(), 1, name))));
    plan.record.door.bbsType = "DORINFO";
    plan.record.door.dropPath = dir.path() + "node1/";
    plan.record.door.node = c.node;
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
    EXPECT_EQ(plan.record.door.bbsName, c.read);
    EXPECT_EQ(plan.record.user.userName, "JOHN SMITH");
  }
}

TEST_F(NamedDropFile, MissingDorinfoNamesTheNodesOwnFile) {
  plan.record.door.bbsType = "DORINFO";
  plan.record.door.dropPath = dir.path() + "node1/";
  plan.record.door.node = 12;
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), 0);
  EXPECT_EQ(messages, "\a\a\xFE ERROR: " + dir.path() + "node1/DORINFOC.DEF not found!\r\n");
}

// A line named on the command line wins over a drop file that calls the
// session local: WWIV on Linux and BBSes whose telnet nodes have no port
// write "local" for callers who are not.
TEST_F(NamedDropFile, CommandLineLineWinsOverALocalDropFile) {
  struct Case {
    const char* label;
    const char* type;
    const char* file;
    std::string content;
  };
  const Case cases[] = {
      {"DOOR.SYS COM0:", "DOORSYS", "DOOR.SYS", join(replaced(doorSysLines(), 1, "COM0:"))},
      {"DORINFO COM0", "DORINFO", "DORINFO1.DEF", join(replaced(dorinfoLines(), 4, "COM0"))},
      {"CHAIN.TXT line 15", "WWIV", "CHAIN.TXT", join(replaced(chainLines(), 15, "0"))},
      {"TRIBBS.SYS line 13", "TRIBBS", "TRIBBS.SYS", join(replaced(tribbsLines(), 13, "0"))},
      {"DOOR32.SYS line 1", "DOOR32", "DOOR32.SYS", join(door32Lines("0", "0"))},
  };
  for (const Case& c : cases) {
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(std::string(c.label) + (way == 0 ? " /I" : way == 1 ? " /P" : " /H"));
      resetSessionRecord();
      applyCommandLine(plan, parseCommandLineArguments({way == 0 ? "/I" : way == 1 ? "/P4000" : "/H7"}));
      writeDropFile(c.type, c.file, c.content);
      EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
      EXPECT_FALSE(isLocal(plan.record.line));
    }
    SCOPED_TRACE(std::string(c.label) + " alone");
    resetSessionRecord();
    writeDropFile(c.type, c.file, c.content);
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
    EXPECT_TRUE(isLocal(plan.record.line));
  }
}

}  // namespace
