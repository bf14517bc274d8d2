/*
 * Tests how a session starts and ends: command-line switches, the local logon prompt, defaults
 * applied after every source, the exit screens and codes, and whole startSession runs against node
 * folders holding node.cfg and door32.sys. The fixture gives each test a local line, a temporary
 * folder and a fake keyboard. restart() builds a fresh door context and installs that keyboard
 * again, so cases within one test begin from clean session state while queued keys carry over.
 * exitCodeOf runs a step and reports the code it ends the process with, so exits can be checked
 * without leaving the test.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/DoorContext.h"
#include "engine/LocalLogon.h"
#include "engine/SessionEnd.h"
#include "support/ExitCode.h"
#include "support/FakeKeyboard.h"
#include "OutputFixture.h"
#include "support/TempDir.h"
#include "console/LocalKeyboard.h"
#include "engine/Output.h"
#include "engine/ProcessExit.h"
#include "engine/StartupMessage.h"
#include "engine/WorkingDirectory.h"
#include "engine/ProgramFolder.h"
#include "engine/SessionLifecycle.h"
#include "engine/StartupApply.h"

using namespace engine;

// A folder's name with either separator and without a trailing one, as the
// platform may give it back.
static std::string folderKey(std::string path) {
  // Backslashes become slashes and trailing slashes are removed, except a lone "/", so "C:\door\"
  // and "C:/door" give the same key.
  for (char& c : path)
    if (c == '\\') c = '/';
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

namespace {

const std::string E = "\x1b";

class SessionTest : public ScreenFixture {
 protected:
  SessionTest() {
    // A local line unless a test sets up a caller.
    session().line = {CallerLineKind::Local};
  }

  // A new door context for the next case, the sysop's keyboard in it.
  void restart() {
    freshContext();
    // The new context's console starts without this keyboard, so it is installed again.
    keyboard.installIn(doorContext().console);
  }

  // The switches as a BBS would pass them, after the program's name.
  static void setArgs(std::vector<std::string> args) {
    // The first entry is the program's name, as argv passes it; the switches follow.
    std::vector<char*> argv{const_cast<char*>("gallop")};
    for (std::string& a : args) argv.push_back(a.data());
    setCommandLine(static_cast<int>(argv.size()), argv.data());
  }
  // The command line kept by setArgs planned into the session, its notes
  // and stop shown, as start-up does before it reads any file.
  static SessionStop applyArgs() {
    StartPlan plan;
    // The record is planned on a copy and written back, as start-up does; an engaged SessionStop
    // from showStartNotes means start-up should stop.
    plan.record = session();
    applyCommandLine(plan, parseCommandLineArguments(commandLineArguments()));
    session() = plan.record;
    return showStartNotes(plan);
  }
  // The local logon as start-up plans and then runs it.
  static SessionStop logOn() {
    // No stop results when planLocalLogon says no logon needs to run.
    if (planLocalLogon(session())) return localLogon();
    return std::nullopt;
  }
  static void parse(std::vector<std::string> args) {
    setArgs(std::move(args));
    EXPECT_FALSE(applyArgs());
  }

  // Whether a row of the local screen holds the text anywhere.
  static bool rowHas(int y, const std::string& text) { return screenText(1, y, 80).find(text) != std::string::npos; }
  static int rowWith(const std::string& text) {
    // Scans rows 1 to 25 and returns 0 when none holds the text, so 0 reads as not shown.
    for (int y = 1; y <= 25; ++y)
      if (rowHas(y, text)) return y;
    return 0;
  }

  TempDir dir;
  // Bound to the console at construction; restart() installs it in each fresh context.
  FakeKeyboard keyboard{doorContext().console};
};

// Connect-back counts as on when a port is set or the line kind says so.
bool connectsBack() { return session().line.port != 0 || session().line.kind == CallerLineKind::ConnectBack; }

TEST_F(SessionTest, Switches) {
  // Switches start with - or / and take letters in either case. /N without digits gives 65535, and
  // /H takes its leading digits, or 0 without any. /P accepts 65535 but not 70000, -5 or nothing.
  // /G sets game-module mode but takes a short value such as "abc" as no drop path. Any arguments,
  // even unknown ones, leave the line non-local.
  struct Case {
    std::vector<std::string> args;
    bool (*check)();
    const char* what;
  } cases[] = {
      {{"-n5"}, [] { return session().door.node == 5; }, "-n5 gives node 5"},
      {{"/N5"}, [] { return session().door.node == 5; }, "/N5 gives node 5"},
      {{"/N"}, [] { return session().door.node == 65535; }, "/N alone gives 65535"},
      {{"/Nx"}, [] { return session().door.node == 65535; }, "/Nx gives 65535"},
      {{"/s20"}, [] { return session().user.securityLevel == 20; }, "/S security level"},
      {{"/Z300"}, [] { return session().door.minutesOverride == 300; }, "/Z minutes"},
      {{"/B3"}, [] { return session().engine.debugLevel == 3; }, "/B debug level"},
      {{"/Cother.cfg"}, [] { return session().engine.configFile == "other.cfg"; }, "/C file name"},
      {{"/H7"}, [] { return session().line.handle == 7; }, "/H handle"},
      {{"/H12abc"}, [] { return session().line.handle == 12; }, "/H leading number"},
      {{"/Hx5"}, [] { return session().line.handle == 0; }, "/H without digits"},
      {{"/L"}, [] { return isLocal(session().line) && !session().engine.maintenance; }, "/L local"},
      {{"/m"}, [] { return isLocal(session().line) && session().engine.maintenance; }, "/m maintenance"},
      {{"/T"}, [] { return session().line.kind == CallerLineKind::Telnet; }, "/T telnet"},
      {{"/r"}, [] { return session().line.kind == CallerLineKind::RawSocket; }, "/R raw socket"},
      {{"/P4001"}, [] { return session().line.port == 4001 && session().line.kind == CallerLineKind::ConnectBack; }, "/P connect-back port"},
      {{"-p65535"}, [] { return session().line.port == 65535; }, "-p highest port"},
      {{"/P"}, [] { return !connectsBack(); }, "/P without a port stays off"},
      {{"/P70000"}, [] { return !connectsBack(); }, "/P beyond the ports stays off"},
      {{"/P-5"}, [] { return !connectsBack(); }, "/P negative stays off"},
      {{"/u"}, [] { return session().engine.utf8 && !isLocal(session().line); }, "/U UTF-8 caller"},
      {{"/N2"}, [] { return !session().engine.utf8 && !connectsBack(); }, "both off by default"},
      {{"/G"}, [] { return session().engine.igmMode && session().door.dropPath.isBlank(); }, "/G keeps dropPath"},
      {{"/Gabc"}, [] { return session().engine.igmMode && session().door.dropPath.isBlank(); }, "/G short value"},
      {{"/G/bbs/node1"}, [] { return session().door.dropPath == "/bbs/node1"; }, "/G long value"},
      {{}, [] { return isLocal(session().line); }, "no arguments is local"},
      {{"node.cfg", "/Q9", "/", "x"}, [] { return !isLocal(session().line) && session().door.node == 0; },
       "others ignored"},
      {{"/N3", "-l", "/S10"},
       [] { return session().door.node == 3 && isLocal(session().line) && session().user.securityLevel == 10; },
       "several switches"},
  };
  for (Case& c : cases) {
    // Each case parses into a fresh context, so no switch carries into the next.
    restart();
    parse(c.args);
    EXPECT_TRUE(c.check()) << c.what;
  }
}

TEST_F(SessionTest, ConfigNameIsEchoedOnlyAfterDebugLevelOne) {
  // The name is echoed only when /B1 has been read before /C. The echo then waits for a key, eats
  // the queued 'x' and shows only locally. With /C first nothing shows and the key stays queued.
  FakeCaller remote;
  keyboard.press('x');
  parse({"/B1", "/Cmy.cfg"});
  EXPECT_NE(rowWith("Config file is my.cfg"), 0);
  EXPECT_EQ(keyboard.queued(), 0u) << "waits for a key";
  EXPECT_EQ(remote.sent(), "") << "local console only";

  restart();
  keyboard.press('x');
  parse({"/Cmy.cfg", "/B1"});
  EXPECT_EQ(rowWith("Config file is"), 0);
  EXPECT_EQ(keyboard.queued(), 1u);
}

TEST_F(SessionTest, HelpIsShownAndEndsWithCodeZero) {
  FakeCaller remote;
  // Help ends with code 0 and shows only locally, yet the /L after /? is still applied.
  setArgs({"/N2", "/?", "/L"});
  EXPECT_EQ(exitCodeOf([] { return applyArgs(); }), 0);
  EXPECT_TRUE(isLocal(session().line));
  EXPECT_EQ(remote.sent(), "") << "help is local only";
  EXPECT_EQ(screenText(1, 1, 34), "Quillona Orris Door Engine Library");
  EXPECT_EQ(attrAt(1, 1), 12);
  EXPECT_EQ(screenText(1, 2, 13), "Version  1.1 ");
  EXPECT_EQ(attrAt(1, 2), 4);
  EXPECT_EQ(screenText(1, 3, 46), "/H Handle/Socket (Windows) or Comm Port (DOS) ");
  EXPECT_EQ(attrAt(1, 3), 15);
  EXPECT_EQ(screenText(1, 12, 8), "/? Help ");
  // The ways of reaching the caller that BBSes of today use.
  EXPECT_EQ(screenText(1, 14, 20), "/P Port on 127.0.0.1");
  EXPECT_EQ(screenText(1, 15, 15), "/U UTF-8 caller");
  EXPECT_EQ(screenText(1, 16, 15), "/R Raw socket (");
  EXPECT_EQ(screenText(1, 17, 17), "/D Drop file path");
  EXPECT_EQ(rowWith("Thank you"), 0) << "no exit banner";
}

TEST_F(SessionTest, LocalLogonShowsTheBannerAndAsksUntilANameIsGiven) {
  // An empty name and an all-space name are refused, so the prompt appears on three rows and only
  // the third holds "Bob". The logon then sets ANSI, level 999 and 180 minutes.
  keyboard.type("\r   \rBob\r");
  EXPECT_FALSE(logOn());
  EXPECT_EQ(session().user.userName, "Bob");
  EXPECT_TRUE(session().engine.ansi);
  EXPECT_EQ(session().user.securityLevel, 999);
  EXPECT_EQ(session().door.minutesAllowed, 180);
  EXPECT_NE(rowWith("This Door was created with"), 0);
  const int first = rowWith("\xFE Local Logon");
  ASSERT_NE(first, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(rowHas(first + i, "\xFE Please enter your name: ")) << i;
  EXPECT_TRUE(rowHas(first + 3, "name: Bob"));
}

TEST_F(SessionTest, LocalLogonShowsLocalAnsWhenThere) {
  // The file replaces the banner, and its ESC[1;33m draws in attribute 0x0E.
  dir.write("Local.ANS", "\x1b[1;33mWelcome, sysop\r\n");
  keyboard.type("Ann\r");
  EXPECT_FALSE(logOn());
  EXPECT_EQ(screenText(1, 1, 14), "Welcome, sysop");
  EXPECT_EQ(attrAt(1, 1), 0x0E);
  EXPECT_EQ(rowWith("This Door was created with"), 0);
  EXPECT_EQ(session().user.userName, "Ann");
}

TEST_F(SessionTest, LocalLogonNameEditing) {
  // Backspace removes a character and does nothing on an empty name. Forty characters are cut to
  // 30, surrounding spaces are trimmed, and Escape, Tab and Ctrl-A are dropped.
  struct Case {
    std::string keys;
    std::string name;
  } cases[] = {
      {"Bpb\b\bob\r", "Bob"},
      {"\b\bAl\r", "Al"},
      {std::string(40, 'n') + "\r", std::string(30, 'n')},
      {"  Sue Smith  \r", "Sue Smith"},
      {"A\x1b\t\x01" "b\r", "Ab"},
  };
  for (const Case& c : cases) {
    restart();
    keyboard.type(c.keys);
    EXPECT_FALSE(logOn());
    EXPECT_EQ(session().user.userName.view(), c.name) << c.keys;
  }
  restart();
  keyboard.type("C");
  keyboard.pressExtended(59);  // F1 means nothing here
  keyboard.type("y\r");
  EXPECT_FALSE(logOn());
  EXPECT_EQ(session().user.userName, "Cy");
}

TEST_F(SessionTest, LocalLogonWithoutAKeyboardEndsInsteadOfWaiting) {
  EXPECT_EQ(exitCodeOf([] { return logOn(); }), 0);  // keyboard gone: keys read as 0

  restart();
  session().line.kind = CallerLineKind::Local;
  console::LocalKeyboard* saved = doorContext().console.keyboard();
  doorContext().console.setKeyboard(nullptr);
  int code = exitCodeOf([] { return logOn(); });
  // The keyboard goes back before the check, so a failed check cannot leave later tests without
  // one.
  doorContext().console.setKeyboard(saved);
  EXPECT_EQ(code, 0);
}

TEST_F(SessionTest, MaintenanceAndGameModuleLogons) {
  // A maintenance logon reads no keys: the name is set, the level kept and 180 minutes given.
  session().engine.maintenance = true;
  session().user.securityLevel = 50;
  EXPECT_FALSE(logOn());
  EXPECT_EQ(session().user.userName, "Maintenance");
  EXPECT_EQ(session().user.securityLevel, 50);
  EXPECT_EQ(session().door.minutesAllowed, 180);

  restart();
  // A game-module logon prompts for nothing: all four keys stay queued, the name stays blank, the
  // minutes stay 0 and no banner is drawn.
  session().engine.igmMode = true;
  keyboard.type("Bob\r");
  EXPECT_FALSE(logOn());
  EXPECT_TRUE(session().engine.ansi);
  EXPECT_TRUE(session().user.userName.isBlank());
  EXPECT_EQ(session().door.minutesAllowed, 0);
  EXPECT_EQ(keyboard.queued(), 4u);
  EXPECT_EQ(rowWith("This Door"), 0);
}

TEST_F(SessionTest, DefaultsAfterAllSources) {
  // Without an override, minutes above 180 drop to 180 and smaller ones stay, as 45 does. An
  // override replaces them either way: 240 becomes 300, and 10 becomes 30.
  struct Case {
    int minutes, override_, expected;
  } cases[] = {{240, 0, 180}, {180, 0, 180}, {45, 0, 45}, {240, 300, 300}, {10, 30, 30}};
  for (const Case& c : cases) {
    restart();
    session().door.minutesAllowed = static_cast<std::uint16_t>(c.minutes);
    session().door.minutesOverride = static_cast<std::uint16_t>(c.override_);
    applySessionDefaults(session());
    EXPECT_EQ(session().door.minutesAllowed, c.expected) << c.minutes << " /Z" << c.override_;
  }

  restart();
  FakeCaller remote;
  session().door.minutesAllowed = 30;
  session().engine.remoteFore = 3;
  session().engine.inChat = true;
  session().engine.programName = "Old";
  session().user.location = "Paris";
  // Remote colours go to 15 on 0, chat and the program name are cleared and the idle limit becomes
  // 4. Blank names and addresses get defaults while the set location is kept, and nothing goes to
  // the caller.
  applySessionDefaults(session());
  const EngineState& e = session().engine;
  EXPECT_EQ(e.remoteFore, 15);
  EXPECT_EQ(e.remoteBack, 0);
  EXPECT_EQ(e.statusFore, 15);
  EXPECT_EQ(e.statusBack, 1);
  EXPECT_FALSE(e.inChat);
  EXPECT_EQ(e.idleLimit, 4);
  EXPECT_TRUE(e.programName.isBlank());
  EXPECT_EQ(session().door.sysopName, "SysOp");
  EXPECT_EQ(session().door.bbsName, "BBS");
  EXPECT_EQ(session().user.location, "Paris");
  EXPECT_EQ(session().user.email, "No Email Address");
  EXPECT_EQ(session().user.alias, "No Alias");
  EXPECT_EQ(remote.sent(), "") << "the colours are noted, not sent";

  restart();
  // Status colours set beforehand survive the defaults, which filled them in only above.
  session().engine.statusFore = 14;
  session().engine.statusBack = 4;
  session().user.email = "";  // empty is not blank
  session().door.minutesAllowed = 1;
  applySessionDefaults(session());
  EXPECT_EQ(session().engine.statusFore, 14);
  EXPECT_EQ(session().engine.statusBack, 4);
  EXPECT_EQ(session().user.email, "");
}

TEST_F(SessionTest, NoTimeLeftIsToldAndWaitsForAKey) {
  keyboard.press('q');
  // The notice waits for a key and consumes the queued one.
  tellNoTimeAtStart();
  EXPECT_NE(rowWith("This program was started with 0 time left! Press any key to exit"), 0);
  EXPECT_EQ(keyboard.queued(), 0u);
}

TEST_F(SessionTest, TheFarewellClearsShowsTheExitBannerAndEndsWithTheCode) {
  // The process ends with the code given, whether 0, 1 or 100. The local screen is cleared and the
  // exit banner fills rows 1 to 3, with row 3 naming Windows only on a Windows build. The local
  // attribute ends grey.
  for (int code : {0, 1, 100}) {
    restart();
    FakeCaller remote;
    session().engine.remoteFore = 14;
    sendText("game screen");
    remote->sent.clear();
    EXPECT_EQ(exitCodeOf([code] { return SessionExit{code, Ending::Farewell}; }), code);
    EXPECT_EQ(callerLink(), nullptr) << "link released";
    EXPECT_EQ(rowWith("game screen"), 0);
    EXPECT_EQ(screenText(1, 1, 36), "Thank you for using O.R.R.I.S. 1.1  ");
    EXPECT_EQ(screenText(1, 2, 34), "Quillona Orris Door Engine Library");
    EXPECT_TRUE(rowHas(3, " version"));
#ifdef _WIN32
    EXPECT_TRUE(rowHas(3, "Windows"));
#else
    EXPECT_FALSE(rowHas(3, "Windows"));
#endif
    EXPECT_EQ(doorContext().console.attr, 0x07);
  }
}

TEST_F(SessionTest, TheFarewellSendsClearAndGreyToTheCaller) {
  FakeCaller remote;
  // A non-grey foreground makes the clear start with ESC[40m rather than a reset; grey is restored
  // after it, and the banner text does not reach the caller.
  session().engine.remoteFore = 14;
  EXPECT_EQ(exitCodeOf([] { return SessionExit{0, Ending::Farewell}; }), 0);
  EXPECT_TRUE(remote.released());
  EXPECT_EQ(remote.sent(), E + "[40m" + E + "[2J" + E + "[H" + E + "[;37m" + E + "[0m") << "the banner is local only";
}

TEST_F(SessionTest, MaintenanceEndLeavesTheScreen) {
  // Maintenance keeps the sysop's screen: it is not cleared, and the banner is still added.
  session().engine.maintenance = true;
  sendText("sysop work");
  EXPECT_EQ(exitCodeOf([] { return SessionExit{0, Ending::Farewell}; }), 0);
  EXPECT_TRUE(rowHas(1, "sysop work"));
  EXPECT_NE(rowWith("Thank you for using"), 0);
}

TEST_F(SessionTest, RemoteEndReturnsToTheStartDirectory) {
  // Moving into another folder first makes the return to the remembered start folder visible.
  TempDir doorDir;  // now current
  rememberStartDirectory(dir.path());
  FakeCaller remote;
  EXPECT_EQ(exitCodeOf([] { return SessionExit{1, Ending::Farewell}; }), 1);
  EXPECT_EQ(folderKey(currentDirectory()), folderKey(dir.path()));
}

TEST_F(SessionTest, IdleExitTellsBothSidesAndEndsWithOne) {
  FakeCaller remote;
  FakeLink* link = &remote.link();
  std::string seen;
  // The caller's bytes are copied 1 s into the exit's pause. This shows the message, a CR LF,
  // bright red and two indented lines, goes out before a pause of at least 2 s.
  clock.at(1000, [&] { seen = link->sent; });  // during the two-second wait
  EXPECT_EQ(exitCodeOf([] { return SessionExit{1, Ending::IdleLimit}; }), 1);
  EXPECT_GE(clock.sleptMs(), 2000);
  const std::string expected = "\r\n" + E + "[;1;31m" + std::string(18, ' ') +
                               "User KeyBoard Input Time Has Been Exceeded!!!\r\n" + std::string(32, ' ') +
                               "Exiting Program!\r\n";
  EXPECT_EQ(seen, expected);
}

class StartSessionTest : public SessionTest {};

TEST_F(StartSessionTest, NoArgumentsIsALocalLogon) {
  setArgs({});
  // The first Enter, an empty name, is refused and Ann is taken. Defaults follow: node.cfg as the
  // configuration, the start time from the fixture's clock, status colours 15 on 1, and no caller
  // link.
  keyboard.type("\rAnn\r");
  EXPECT_EQ(exitCodeOf([] { return startSession(); }), -1);
  EXPECT_TRUE(isLocal(session().line));
  EXPECT_EQ(session().user.userName, "Ann");
  EXPECT_EQ(session().user.securityLevel, 999);
  EXPECT_EQ(session().door.minutesAllowed, 180);
  EXPECT_EQ(session().engine.configFile, "node.cfg");
  EXPECT_EQ(session().engine.startHour, 10);
  EXPECT_EQ(session().engine.startMinute, 0);
  EXPECT_EQ(session().engine.statusFore, 15);
  EXPECT_EQ(session().engine.statusBack, 1);
  EXPECT_EQ(session().door.bbsName, "BBS");
  EXPECT_TRUE(session().engine.programName.isBlank());
  EXPECT_EQ(callerLink(), nullptr);
}

TEST_F(StartSessionTest, MaintenanceNeedsNoName) {
  // Maintenance needs no name, so no key is read.
  setArgs({"/m"});
  EXPECT_FALSE(startSession());
  EXPECT_EQ(session().user.userName, "Maintenance");
  EXPECT_EQ(keyboard.queued(), 0u);
}

TEST_F(StartSessionTest, LocalGameModuleRunsOnItsOverride) {
  // /Z30 supplies the 30 minutes, since a game module gets none from its logon.
  setArgs({"/G", "/L", "/Z30"});
  EXPECT_FALSE(startSession());
  EXPECT_EQ(session().door.minutesAllowed, 30);
  EXPECT_TRUE(session().user.userName.isBlank());
  EXPECT_EQ(session().engine.statusBack, 4) << "igm.dat defaults";
}

TEST_F(StartSessionTest, ADropFileThatSaysLocalGetsNoPromptAndNoLink) {
  struct Case {
    std::vector<std::string> args;
    const char* minutes;
    int expected;
  } cases[] = {{{"/N1"}, "240", 180}, {{"/N1", "/Z300"}, "240", 300}, {{"/N1"}, "25", 25}};
  for (const Case& c : cases) {
    TempDir node;
    // node.cfg's second line names the drop folder and its sixth the door folder; the .keep file
    // creates that door folder.
    node.write("node.cfg", "DOOR32\n" + node.path() + "\nTest BBS\nSam\nTELNET\n" + node.path() + "door\n");
    node.write("door/.keep", "");
    node.write("door32.sys", std::string("0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nRita Rider\r\nRita\r\n50\r\n") +
                                 c.minutes + "\r\n1\r\n1\r\n");
    restart();
    setArgs(c.args);
    keyboard.type("Nobody\r");
    EXPECT_EQ(exitCodeOf([] { return startSession(); }), -1);
    EXPECT_TRUE(isLocal(session().line));
    EXPECT_EQ(callerLink(), nullptr);
    EXPECT_EQ(session().user.userName, "Rita Rider");
    // All seven keys of "Nobody\r" stay queued because the drop file's user is taken; the loop
    // drains them so the next case starts with none.
    EXPECT_EQ(keyboard.queued(), 7u) << "no name prompt";
    EXPECT_EQ(session().door.minutesAllowed, c.expected);
    // The current folder becomes the door folder while startDir records the node folder.
    EXPECT_EQ(folderKey(currentDirectory()), folderKey(node.path() + "door"));
    EXPECT_EQ(folderKey(std::string(session().door.startDir.view())), folderKey(node.path()));
    while (keyboard.queued()) keyboard.readKey();
  }
}

}  // namespace

namespace {

// A node folder holding a local DOOR32.SYS and node.cfg with the given drop
// folder and door folder lines.
void writeNode(TempDir& node, const std::string& dropLine, const std::string& doorLine) {
  // The drop file's fields are fixed; only the two node.cfg lines vary.
  node.write("node.cfg", "DOOR32\n" + dropLine + "\nTest BBS\nSam\nTELNET\n" + doorLine + "\n");
  node.write("door32.sys", "0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nRita Rider\r\nRita\r\n50\r\n30\r\n1\r\n1\r\n");
}

}  // namespace

// A folder or file name longer than its field is refused at start-up, never
// cut: node 12's 81-character folder cut to 80 would read node 1's drop file
// and run its caller with node 1's caller's level.
TEST_F(StartSessionTest, PathsLongerThanTheirFieldsStopTheStart) {
  // deep is 74 characters whatever the temporary folder's length: the padding makes 73, plus the
  // slash. node12 therefore comes to 81.
  const std::string deep = dir.path() + std::string(80 - dir.path().size() - 7, 'x') + "/";
  const std::string node12 = deep + "node12/";  // 81 characters
  ASSERT_EQ(node12.size(), 81u);
  // Node 12's drop file gives level 10 and node 1's gives 999; the name check below shows that no
  // shortened path reached node 1.
  dir.write(node12.substr(dir.path().size()) + "door32.sys",
            "0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nNode Twelve\r\nTwelve\r\n10\r\n30\r\n1\r\n12\r\n");
  dir.write(deep.substr(dir.path().size()) + "node1/door32.sys",
            "0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nNode One\r\nOne\r\n999\r\n30\r\n1\r\n1\r\n");
  struct Case {
    const char* what;
    std::string dropLine, doorLine, configArg;
    const char* message;
  };
  // Each case makes one field too long: the drop folder line, the door folder line, or a /C name
  // of the temporary path plus 74 characters.
  const Case cases[] = {
      {"drop folder", node12, dir.path(), "", "ERROR: The drop file folder in 'node.cfg' '"},
      {"door folder", dir.path(), node12, "", "ERROR: The door folder in 'node.cfg' '"},
      {"configuration file", dir.path(), dir.path(), "/C" + dir.path() + std::string(70, 'c') + ".cfg",
       "ERROR: The configuration file '"},
  };
  std::string messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeNode(dir, c.dropLine, c.doorLine);
    restart();
    // Start-up messages are gathered here instead of on the screen so their text can be searched;
    // the sink is reset after the loop.
    setStartupMessageSink([&messages](std::string_view t) { messages += t; });
    messages.clear();
    setArgs(c.configArg.empty() ? std::vector<std::string>{"/N12"} : std::vector<std::string>{"/N12", c.configArg});
    EXPECT_EQ(exitCodeOf([] { return startSession(); }), 0);
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    EXPECT_NE(messages.find("' is longer than "), std::string::npos) << messages;
    EXPECT_NE(session().user.userName, "Node One");
  }
  setStartupMessageSink(nullptr);
}

// Nothing names the door's folder (line 6 empty or missing, or no node.cfg
// at all): the door's files are in the folder that holds the program, not
// in the folder the BBS started it in, which may be the BBS's own. Relative
// paths on the command line still count from the start folder.
TEST_F(StartSessionTest, WithoutADoorFolderTheDoorMovesToItsProgramsFolder) {
  struct Case {
    const char* what;
    const char* config;  // empty: none written
    std::vector<std::string> args;
  };
  // "6" writes node.cfg with an empty sixth line, and "5" rewrites it with five lines. An empty
  // value deletes it, so only the relative /D drop file names anything.
  const Case cases[] = {
      {"empty line 6", "6", {"/N1"}},
      {"no line 6", "5", {"/N1"}},
      {"drop file alone, relative", "", {"/N1", "/Ddoor32.sys"}},
  };
  const std::string own = programFolder();
  ASSERT_FALSE(own.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the temporary folder, since the previous one moved to the program's
    // folder, and the relative /D path counts from here.
    ASSERT_TRUE(changeDirectory(dir.path()));
    writeNode(dir, dir.path(), "");
    if (std::string(c.config) == "5") dir.write("node.cfg", "DOOR32\n" + dir.path() + "\nTest BBS\nSam\nTELNET\n");
    if (std::string(c.config).empty()) std::remove((dir.path() + "node.cfg").c_str());
    restart();
    setArgs(c.args);
    EXPECT_EQ(exitCodeOf([] { return startSession(); }), -1);
    EXPECT_EQ(session().user.userName, "Rita Rider");
    // The door moves to the program's folder while startDir keeps the start folder, and no
    // missing-folder message shows.
    EXPECT_EQ(folderKey(currentDirectory()), folderKey(own));
    EXPECT_EQ(folderKey(session().door.startDir.str()), folderKey(dir.path()));
    EXPECT_EQ(rowWith("No door directory"), 0);
    EXPECT_EQ(rowWith("could not be found"), 0);
  }
}
