// The start plan made from the switches, the environment, node.cfg and the
// drop file alone: the files, descriptors and clock come from a table, and
// nothing is opened, drawn or waited for.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/MakeStartPlan.h"
#include "support/TestSession.h"

using namespace engine;

namespace {

// Files by path as the door asks for them, descriptors by number.
class TableSources : public StartSources {
 public:
  // Paths as the plan asks for them, each holding the file's whole text. A path not in the map
  // stands for a file that can't be opened, which is how the "no node.cfg" row gets its stop.
  std::map<std::string, std::string> files;
  // Descriptor numbers reported as open and as stream sockets. The table loop sets these so that 8
  // is closed, 9 is open but no socket, and 5 and 6 are live sockets.
  std::set<int> open, sockets;

  // An absent path gives nullopt rather than empty text, so a missing file and an empty one
  // differ.
  std::optional<FileText> readFile(const std::string& path) override {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return FileText{it->second, false};
  }
  DropFileRead readDropFile(const DropFileFormat& format, const DropFileWhere& where) override {
    // The path is the folder plus the file the switch named, or the format's shown name when none
    // was named. With node.cfg's folder "/bbs/node1/" and the DOOR32 format this gives
    // "/bbs/node1/DOOR32.SYS", the key node() stores.
    const std::string path = where.folder + (where.namedFile.empty() ? std::string(format.shownName) : where.namedFile);
    DropFileRead read;
    const auto it = files.find(path);
    // A missing file yields a stop built from the format and the path and leaves the fields
    // untouched. A present file is parsed as whole text, so only one of the two is filled.
    if (it == files.end())
      read.stop = dropFileStopMessage(format, " ERROR: " + path + " not found!");
    else
      read.fields = format.parse(SourceText(it->second, false));
    return read;
  }
  bool descriptorIsOpen(int fd) override { return open.count(fd) != 0; }
  bool descriptorIsStreamSocket(int fd) override { return sockets.count(fd) != 0; }
  // The fixed hour, 10, is the second test's start hour. It also gives the BBSDEV.DRP row whose
  // logoff is at 10:45 its 45 minutes.
  console::LocalTime now() override { return {2026, 12, 15, 2, 10, 0, 0, 0}; }  // a Tuesday, 10:00
};

using Kind = CallerLineKind;

// node.cfg by lines: BBS type, drop-file folder, BBS name, sysop name, a fifth line, door folder.
// The second test reads the folder, the names and the door folder back from the record.
const char kNodeCfg[] = "DOOR32\n/bbs/node1/\nMeadowlark BBS\nPat Keeper\nTELNET\n/doors/gallop/\n";

std::string door32(const std::string& commType, const std::string& handle, const std::string& minutes = "30") {
  return commType + "\r\n" + handle + "\r\n38400\r\nMeadowlark BBS\r\n42\r\nJane Doe\r\nJD\r\n50\r\n" + minutes +
         "\r\n1\r\n3\r\n";
}

std::string bbsDev(const std::string& commType, const std::string& param, const std::string& logoff) {
  return "1.0\r\n" + commType + "\r\n" + param + "\r\nJane Doe\r\n42\r\n80\r\n25\r\nY\r\nN\r\n1.319\r\n" + logoff +
         "\r\nIBM437\r\nen-US\r\nBBS 1.0\r\nMeadowlark BBS\r\nPat Keeper\r\n50\r\n3\r\nN\r\n";
}

// One case: the inputs (switches, files by path, environment) and what the plan must hold. A row
// that expects a stop is checked only for its stop and notes.
struct Row {
  const char* what;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;
  const char* bbsDevDrp;  // the environment's BBSDEV_DRP, or nullptr
  // What the plan holds.
  Kind kind;
  std::int32_t handle;
  const char* stop;  // part of the stop's message; nullptr: none; "" : /? help
  // Minutes allowed; 180 is the door's allowance, used when nothing else sets them.
  std::uint16_t minutes;
  const char* userName;
  const char* note;  // part of a note; nullptr: none
};

TEST(StartPlan, FromTheSourcesAlone) {
  const std::map<std::string, std::string> none;
  // node.cfg plus a DOOR32.SYS in the folder node.cfg names. The serial row swaps in a five-line
  // node.cfg whose fifth line is 38400.
  const auto node = [](const std::string& dropFile, const std::string& config = kNodeCfg) {
    return std::map<std::string, std::string>{{"node.cfg", config}, {"/bbs/node1/DOOR32.SYS", dropFile}};
  };
  const Row rows[] = {
      // The switches alone.
      {"no arguments: a local logon", {}, none, nullptr, Kind::Local, 0, nullptr, 180, " ", nullptr},
      {"maintenance", {"/M"}, none, nullptr, Kind::Local, 0, nullptr, 180, "Maintenance", nullptr},
      {"a game module on its override", {"/G", "/L", "/Z30"}, none, nullptr, Kind::Local, 0, nullptr, 30, " ", nullptr},
      {"help stops the reading", {"/N2", "/?", "/N5"}, none, nullptr, Kind::Local, 0, "", 0, " ", nullptr},
      {"a switch that names no drop file", {"/Dx/notes.txt"}, none, nullptr, Kind::Local, 0,
       "/D names 'notes.txt', which is no drop file", 0, " ", nullptr},
      {"a configuration file name too long", {"/C" + std::string(61, 'c')}, none, nullptr, Kind::Local, 0,
       "The configuration file '", 0, " ", nullptr},
      {"debug level one shows the later name", {"/B1", "/Cmissing.cfg"}, none, nullptr, Kind::Local, 0,
       "Unable to open file 'missing.cfg'", 0, " ", "Config file is missing.cfg"},
      // node.cfg and DOOR32.SYS lines 1 and 2.
      {"a telnet socket", {"/N1"}, node(door32("2", "5")), nullptr, Kind::Telnet, 5, nullptr, 30, "Jane Doe", nullptr},
      {"/H over line 2", {"/N1", "/H9"}, node(door32("2", "77")), nullptr, Kind::Telnet, 9, nullptr, 30, "Jane Doe",
       nullptr},
      {"/I over a local pair", {"/N1", "/I"}, node(door32("0", "1")), nullptr, Kind::Stdio, 1, nullptr, 30, "Jane Doe",
       nullptr},
      {"/P over ENiGMA's -1", {"/N1", "/P4000"}, node(door32("2", "-1")), nullptr, Kind::ConnectBack, -1, nullptr, 30,
       "Jane Doe", nullptr},
      {"ENiGMA's -1 alone", {"/N1"}, node(door32("2", "-1")), nullptr, Kind::Telnet, -1,
       "add /I (standard I/O) or /P<port>", 0, "Jane Doe", nullptr},
      {"Synchronet's standard I/O", {"/N1"}, node(door32("0", "-1")), nullptr, Kind::Stdio, -1, nullptr, 30, "Jane Doe",
       nullptr},
      {"Mystic's standard I/O", {"/N1"}, node(door32("2", "0")), nullptr, Kind::Stdio, 0, nullptr, 30, "Jane Doe",
       nullptr},
      {"WWIV's 0 and a live socket", {"/N1"}, node(door32("0", "6")), nullptr, Kind::Telnet, 6, nullptr, 30,
       "Jane Doe", nullptr},
      {"0 and no socket: local", {"/N1"}, node(door32("0", "1")), nullptr, Kind::Local, 1, nullptr, 30, "Jane Doe",
       nullptr},
      {"a serial line", {"/N1"}, node(door32("1", "5"), "DOOR32\n/bbs/node1/\nBBS\nPat\n38400\n"), nullptr, Kind::Serial, 5, nullptr, 30, "Jane Doe", nullptr},
      {"a closed handle", {"/N1"}, node(door32("2", "8")), nullptr, Kind::Telnet, 8,
       "DOOR32.SYS gives no open connection handle (8)", 0, "Jane Doe", nullptr},
      {"a raw socket", {"/N1", "/R"}, node(door32("2", "5")), nullptr, Kind::RawSocket, 5, nullptr, 30, "Jane Doe",
       nullptr},
      // The minutes rule.
      {"more than the door's allowance", {"/N1"}, node(door32("2", "5", "240")), nullptr, Kind::Telnet, 5, nullptr,
       180, "Jane Doe", nullptr},
      {"/Z over the file", {"/N1", "/Z300"}, node(door32("2", "5", "240")), nullptr, Kind::Telnet, 5, nullptr, 300,
       "Jane Doe", nullptr},
      {"no usable minutes", {"/N1"}, node(door32("2", "5", "-5")), nullptr, Kind::Telnet, 5, nullptr, 180, "Jane Doe",
       "line 9 ('-5') gives no usable time; the door's 180 minutes are used."},
      {"no time left", {"/N1"}, node(door32("2", "5", "0")), nullptr, Kind::Telnet, 5, nullptr, 0, "Jane Doe",
       nullptr},
      // node.cfg itself.
      {"no node.cfg", {"/N1"}, none, nullptr, Kind::Local, 0, "Unable to open file 'node.cfg'", 0, " ", nullptr},
      {"an unknown BBS type", {"/N1"}, {{"node.cfg", "NOSUCH\n/bbs/\n"}}, nullptr, Kind::Local, 0,
       "invalid BBS type 'NOSUCH'", 0, " ", nullptr},
      // /D and BBSDEV.DRP, with no node.cfg.
      {"/D alone is a telnet node", {"/D/bbs/node1/door32.sys"}, {{"/bbs/node1/door32.sys", door32("2", "5")}},
       nullptr, Kind::Telnet, 5, nullptr, 30, "Jane Doe", nullptr},
      {"BBSDEV_DRP with no switch", {}, {{"/bbs/node1/BBSDEV.DRP", bbsDev("stdio", "", "")}}, "/bbs/node1/BBSDEV.DRP",
       Kind::Stdio, 0, nullptr, 180, "Jane Doe", nullptr},
      {"BBSDEV.DRP's socket and time of logoff", {}, {{"/bbs/node1/BBSDEV.DRP", bbsDev("socket", "5",
       "2026-12-15T10:45:00")}}, "/bbs/node1/BBSDEV.DRP", Kind::Telnet, 5, nullptr, 45, "Jane Doe", nullptr},
      {"BBSDEV.DRP's closed descriptor", {}, {{"/bbs/node1/BBSDEV.DRP", bbsDev("socket", "8", "")}},
       "/bbs/node1/BBSDEV.DRP", Kind::Telnet, 8, "descriptor 8 is not open", 0, "Jane Doe", nullptr},
      {"BBSDEV_DRP naming another file", {}, none, "/bbs/node1/DOOR32.SYS", Kind::Local, 0,
       "BBSDEV_DRP names 'DOOR32.SYS', not a BBSDEV.DRP", 0, " ", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TableSources sources;
    sources.files = r.files;
    // Every row shares these sets, and they decide the line. "0" with socket 6 is telnet, "0" with
    // handle 1 (no socket) is local, and handle 8, not open, stops.
    sources.open = {5, 6, 9};
    sources.sockets = {5, 6};
    // BBSDEV_DRP stays absent unless the row names one.
    StartInputs inputs{r.args, std::nullopt};
    if (r.bbsDevDrp) inputs.bbsDevDrp = r.bbsDevDrp;
    const StartPlan plan = makeStartPlan(inputs, sources);

    std::string notes;
    // Notes are joined and searched, so a row's note need only be part of the text. A row with no
    // note demands none at all. The "debug level one" row shows a note can come with a stop.
    for (const StartNote& n : plan.notes) notes += n.text;
    if (r.note)
      EXPECT_NE(notes.find(r.note), std::string::npos) << notes;
    else
      EXPECT_EQ(notes, "");
    if (!r.stop) {
      // The message is streamed only when the check fails, that is when a stop exists, so it is
      // read only then.
      EXPECT_FALSE(plan.stop) << plan.stop->message;
    } else {
      ASSERT_TRUE(plan.stop);
      EXPECT_EQ(plan.stop->code, 0);
      // An empty expected message marks the help stop, so help must be set for the "/?" row and
      // clear for every other stop.
      EXPECT_EQ(plan.stop->help, !*r.stop);
      // Every string contains "", so for the help row only the flag above is compared.
      EXPECT_NE(plan.stop->message.find(r.stop), std::string::npos) << plan.stop->message;
      // A stopping row's kind, handle, minutes and name are therefore not compared.
      continue;  // nothing else is carried out
    }
    EXPECT_EQ(plan.record.line.kind, r.kind);
    EXPECT_EQ(plan.record.line.handle, r.handle);
    // Only a connect-back line carries a port, 4000 from /P4000; every other kind keeps 0.
    EXPECT_EQ(plan.record.line.port, r.kind == Kind::ConnectBack ? 4000 : 0);
    // Worked cases: a file's 240 above the door's 180 gives 180, /Z300 overrides it to 300, "-5"
    // gives 180 with a note, "0" gives 0, and a logoff of 10:45 against the clock's 10:00 gives
    // 45.
    EXPECT_EQ(plan.record.door.minutesAllowed, r.minutes);
    // Runs without a drop file keep a single blank as the name; /M gives "Maintenance".
    EXPECT_EQ(plan.record.user.userName.str(), r.userName);
    // A session for a caller reads files and goes to the door's folder; the
    // sysop's own is welcomed at the console, a game module's is not.
    EXPECT_EQ(plan.enterDoorFolder, !r.files.empty());
    // The /G row has no files yet gives no local logon because it sets igm mode, while a run with
    // no arguments does.
    EXPECT_EQ(plan.localLogon, r.files.empty() && !plan.record.engine.igmMode);
  }
}

// What node.cfg and the drop file name reaches the plan's record, and the
// start time is the clock's.
TEST(StartPlan, TheRecordHoldsTheFolderTheCallerAndTheTime) {
  TableSources sources;
  sources.files = {{"node.cfg", kNodeCfg}, {"/bbs/node1/DOOR32.SYS", door32("2", "5")}};
  sources.open = sources.sockets = {5};
  const StartPlan plan = makeStartPlan({{"/N1", "/S20"}, std::nullopt}, sources);
  // ASSERT ends the test on a stop, since the record checks below would then mean nothing.
  ASSERT_FALSE(plan.stop);
  EXPECT_EQ(plan.record.door.doorDir.str(), "/doors/gallop/");
  EXPECT_EQ(plan.record.door.dropPath.str(), "/bbs/node1/");
  EXPECT_EQ(plan.record.door.bbsName.str(), "Meadowlark BBS");
  EXPECT_EQ(plan.record.door.sysopName.str(), "Pat Keeper");
  EXPECT_EQ(plan.record.door.node, 3);
  EXPECT_EQ(plan.record.user.alias.str(), "JD");
  EXPECT_EQ(plan.record.user.securityLevel, 50);
  // The fake clock's hour.
  EXPECT_EQ(plan.record.engine.startHour, 10);
  EXPECT_EQ(plan.record.engine.statusBack, 1) << "sysop.dat's default";
  // False here, where neither /D nor /H, /I or /P appears on the command line.
  EXPECT_FALSE(plan.record.line.namedOnCommandLine);
}

}  // namespace
