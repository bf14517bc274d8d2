// The command line parsed from its arguments alone, and start-up's one step
// that writes what was read into the session: which source wins, and the
// stops. No folder, no files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StartupFixture.h"
#include "engine/Door32Line.h"
#include "engine/DropFileParsers.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

// Each case is parsed alone, and the first stop, help or a problem, ends the reading. So /N2 /?
// /N5 keeps node 2. /D with no name and /C of 61 characters stop before /N5, while 60 characters
// pass.
TEST(CommandLineArguments, TheFirstStopEndsTheReading) {
  const struct {
    std::vector<std::string> args;
    bool help;
    bool problem;
    std::uint16_t node;  // 0: /N not taken
  } cases[] = {
      {{"/N2", "/N5"}, false, false, 5},
      {{"/N2", "/?", "/N5"}, true, false, 2},
      {{"/N2", "/Dnotes.txt", "/N5", "/?"}, false, true, 2},
      {{"/D", "/N5"}, false, true, 0},
      {{"/C" + std::string(61, 'c'), "/N5"}, false, true, 0},
      {{"/G" + std::string(81, 'g'), "/N5"}, false, true, 0},
      {{"/C" + std::string(60, 'c'), "/N5"}, false, false, 5},
  };
  for (const auto& c : cases) {
    // The first argument names the case in a failure.
    SCOPED_TRACE(c.args.front());
    const CommandLineSettings s = parseCommandLineArguments(c.args);
    EXPECT_EQ(s.help, c.help);
    // An empty problem string means no problem.
    EXPECT_EQ(s.problem.empty(), !c.problem) << s.problem;
    EXPECT_EQ(s.node.value_or(0), c.node);
  }
  // Only the file-name part after the folder "x/" is checked against the drop files the message
  // lists.
  EXPECT_EQ(parseCommandLineArguments({"/Dx/notes.txt"}).problem,
            "\a\a\xFE ERROR: /D names 'notes.txt', which is no drop file the door reads (DOOR32.SYS, DOOR.SYS, "
            "DORINFO<n>.DEF, CHAIN.TXT, TRIBBS.SYS, SFDOORS.DAT, PCBOARD.SYS, BBSDEV.DRP)!\n\r");
  // noArguments is set only for an empty list; even an unknown argument clears it.
  EXPECT_TRUE(parseCommandLineArguments({}).noArguments);
  EXPECT_FALSE(parseCommandLineArguments({"x"}).noArguments);
}

TEST(CommandLineArguments, TheLaterFolderWinsAndDebugOneShowsLaterConfigNames) {
  // /D then /G: the later /G folder wins the drop path, but the BBS type taken from /D's
  // DOOR32.SYS name stays.
  CommandLineSettings s = parseCommandLineArguments({"/D/bbs/node1/door32.sys", "/G/bbs/igm"});
  EXPECT_EQ(s.dropPath, "/bbs/igm");
  EXPECT_EQ(s.bbsType, "DOOR32");
  // In the other order the dash form with backslashes is accepted, its folder gets forward slashes
  // and a trailing one, and igm mode from /G stays set.
  s = parseCommandLineArguments({"/G/bbs/igm", "-d\\bbs\\node1\\DOOR.SYS"});
  EXPECT_EQ(s.dropPath, "/bbs/node1/");
  EXPECT_EQ(s.dropFileName, "DOOR.SYS");
  EXPECT_TRUE(s.igm);

  // /B1 starts the listing, so a.cfg, given before it, is not shown. Each later /C is listed with
  // whether /I came before it, and the last name is the one used.
  s = parseCommandLineArguments({"/Ca.cfg", "/B1", "/Cb.cfg", "/I", "/Cc.cfg"});
  EXPECT_EQ(s.configFile, "c.cfg");
  ASSERT_EQ(s.configFilesShown.size(), 2u);
  EXPECT_EQ(s.configFilesShown[0].name, "b.cfg");
  EXPECT_FALSE(s.configFilesShown[0].afterStdio);
  EXPECT_EQ(s.configFilesShown[1].name, "c.cfg");
  EXPECT_TRUE(s.configFilesShown[1].afterStdio);
}

// In these cases planned() gives -1 when the run goes on and 0 when it stops, with what the step
// said gathered in messages.
class StartupApply : public StartupFixture {
 protected:
  // DOOR32.SYS with the given lines 1 and 2, taken after the command line.
  int takeDoor32(const std::string& commType, const std::string& handle) {
    const std::string text = commType + "\r\n" + handle + "\r\n38400\r\nBBS\r\n1\r\nJane Doe\r\nJD\r\n50\r\n30\r\n1\r\n3\r\n";
    // Parses the text and applies it as DOOR32 after whatever command line the case applied.
    return planned([&] { applyDropFile(plan, *dropFileFormat("DOOR32"), parseDoor32Sys(text), sources); });
  }
};

// /H, /I and /P name the caller's line themselves and win over DOOR32.SYS
// lines 1 and 2 and over a drop file that says local.
TEST_F(StartupApply, TheCommandLinesLineWinsOverTheDropFiles) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* commType;
    const char* handle;
    int code;
    std::int32_t handleAfter;
    CallerLineKind kind;
  } cases[] = {
      {"/H over line 2", {"/H9"}, "2", "77", -1, 9, CallerLineKind::Telnet},
      {"/I over a local pair", {"/I"}, "0", "1", -1, 1, CallerLineKind::Stdio},
      {"/P over ENiGMA's -1", {"/P4000"}, "2", "-1", -1, -1, CallerLineKind::ConnectBack},
      {"-1 alone stops", {"/N1"}, "2", "-1", 0, -1, CallerLineKind::Telnet},
      {"standard I/O pair", {"/N1"}, "2", "0", -1, 0, CallerLineKind::Stdio},
      {"local pair", {"/N1"}, "0", "1", -1, 1, CallerLineKind::Local},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh record, so an earlier case's line can't carry over.
    resetSessionRecord();
    // The command line is applied first, so the drop file is what must give way.
    applyCommandLine(plan, parseCommandLineArguments(c.args));
    EXPECT_EQ(takeDoor32(c.commType, c.handle), c.code) << messages;
    EXPECT_EQ(plan.record.line.handle, c.handleAfter);
    EXPECT_EQ(plan.record.line.kind, c.kind);
  }
}

TEST_F(StartupApply, ALocalMarkerGivesWayToTheCommandLinesLine) {
  applyCommandLine(plan, parseCommandLineArguments({"/I"}));
  const DropFileFields fields = parseDoorSys("COM0:\n38400\n8\n1\n");
  ASSERT_EQ(fields.local, true);
  // Even so, /I keeps the line at standard I/O.
  applyDropFile(plan, *dropFileFormat("DOORSYS"), fields, sources);
  EXPECT_EQ(plan.record.line.kind, CallerLineKind::Stdio);
}

// The parsers give what they read; the sysop's name from the drop file is
// taken only where node.cfg named none.
TEST_F(StartupApply, TheDropFilesSysopNameOnlyWhereNodeCfgNamedNone) {
  const std::string dorinfo = "BBS\nPAT\nKEEPER\nCOM1\n19200\n0\nJOHN\nSMITH\nTOWN\n1\n100\n45\n";
  EXPECT_EQ(parseDorinfo(dorinfo).sysopNameIfNone, "PAT KEEPER");
  applyDropFile(plan, *dropFileFormat("DORINFO"), parseDorinfo(dorinfo), sources);
  EXPECT_EQ(plan.record.door.sysopName, "PAT KEEPER");

  resetSessionRecord();
  // node.cfg's fourth line names the sysop, so the drop file's name must not replace it.
  applyNodeConfig(plan, parseNodeConfig("DORINFO\n\nBBS\nConfigured Sysop\n"), "node.cfg", false);
  applyDropFile(plan, *dropFileFormat("DORINFO"), parseDorinfo(dorinfo), sources);
  EXPECT_EQ(plan.record.door.sysopName, "Configured Sysop");
}

TEST_F(StartupApply, ReadErrorsAndWarningsComeFromTheText) {
  // Fifteen lines, well short of the 36 a DOOR.SYS reading expects.
  const std::string doorSys = "COM1:\n38400\n8\n1\n38400\nY\nY\nY\nY\nJohn\nTown\n\n\n\n12x\n";
  // Flagged as cut short, the early end counts as a read error.
  DropFileFields fields = parseDoorSys(SourceText(doorSys, true));
  EXPECT_TRUE(fields.readError) << "the text ended before line 36 and was cut short";
  // The same text read whole is merely short, not an error.
  fields = parseDoorSys(doorSys);
  EXPECT_FALSE(fields.readError);
  EXPECT_EQ(fields.securityLevel, 0);
  ASSERT_EQ(fields.warnings.size(), 1u);
  planned([&] { applyDropFile(plan, *dropFileFormat("DOORSYS"), fields, sources); });
  // First; the empty minutes' line then adds its own note.
  EXPECT_EQ(messages.find(fields.warnings.front()), 0u) << messages;
  // node.cfg cut short after its first line is an error, while cut after seven lines it is not.
  EXPECT_TRUE(parseNodeConfig(SourceText("DOORSYS\n", true)).readError);
  EXPECT_FALSE(parseNodeConfig(SourceText("1\n2\n3\n4\n5\n6\n7\n", true)).readError);
}

}  // namespace
