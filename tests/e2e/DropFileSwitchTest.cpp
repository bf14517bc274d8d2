// Both doors started as a Synchronet menu line "/D%f /H%H /N%#" starts them:
// the drop file's path, the socket and the node, and no node.cfg anywhere.
// The BBS starts them in the node's folder, as WWIV and Mystic start doors
// in a folder of their own, with the drop file's path relative to it: the
// door's folder is still the one that holds the program, also when the
// BBS runs it through a symbolic link from elsewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DoorHarness.h"
#include "LedgerFiles.h"
#include "tools/node/DoorInstall.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// DOOR32.SYS in upper case in the node folder, line 4 the BBS software's
// name and version, as Synchronet writes it for a socket door.
// The program in the door's folder, run as it is or through a link in
// another folder.
fs::path installed(const fs::path& binary, const DoorFolders& folders, bool throughALink) {
  const bbs::InstalledDoor door = bbs::installDoor(binary, folders.door());
  EXPECT_EQ(door.problem, "");
  if (!throughALink) return door.program;
  const fs::path link = folders.root() / "bin" / door.program.filename();
  fs::create_directories(link.parent_path());
  fs::create_symlink(door.program, link);
  return link;
}

TelnetDoor startWithDropFileOnly(const fs::path& binary, const DoorFolders& folders, const std::string& name) {
  TelnetDoor door;
  const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
  if (line.accepted < 0) return door;
  const fs::path drop = folders.node() / "DOOR32.SYS";
  std::ofstream(drop, std::ios::binary) << "2\r\n" << line.accepted
                                        << "\r\n115200\r\nSynchronet BBS for Linux Version 3.20\r\n7\r\n"
                                        << name << "\r\n" << name << "\r\n10\r\n30\r\n1\r\n1\r\n";
  DoorStart start = folders.doorStart(binary, {"/DDOOR32.SYS", "/H" + std::to_string(line.accepted), "/N1"});
  start.folder = folders.node();
  start.keepOpen = line.accepted;
  door.process = DoorProcess::start(start);
  close(line.accepted);  // the door has its own copy
  door.caller = line.caller;
  return door;
}

void expectNoNodeConfigAnywhere(const DoorFolders& folders) {
  for (const auto& entry : fs::recursive_directory_iterator(folders.root()))
    EXPECT_NE(entry.path().filename(), "node.cfg") << entry.path();
}

TEST(DropFileSwitch, GameStartsFromTheDropFileAlone) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  for (bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "through a link" : "installed");
    DoorFolders folders;
    TelnetDoor door = startWithDropFileOnly(installed(*gallop, folders, throughALink), folders, "Dee Switch");
    ASSERT_GE(door.caller, 0);
    Caller caller(door.caller, door.caller, true);
    ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump() << slurp(folders.node() / "door.log");
    caller.send(" ");
    ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
    caller.send("Y");
    // The name the drop file gave, on the caller's own info screen.
    ASSERT_TRUE(caller.expect("Y O U R   I N F O")) << caller.screen().dump();
    ASSERT_TRUE(caller.expect("Dee Switch")) << caller.screen().dump();
    std::size_t mark = caller.data().size();
    caller.send(" ");
    ASSERT_TRUE(caller.expectData("Quit Racing", mark)) << caller.screen().dump();
    mark = caller.data().size();
    caller.send("Q");
    ASSERT_TRUE(caller.expectData("Quit to BBS", mark)) << caller.screen().dump();
    caller.send("Q");
    EXPECT_EQ(door.process.waitExit(15000), 0);
    caller.hangUp();

    // The game's files went in the door's folder, quietly, none where it started.
    EXPECT_TRUE(fs::exists(folders.data() / "Track.Dat"));
    EXPECT_TRUE(fs::exists(folders.door() / "TRACKTOP.ANS"));
    EXPECT_FALSE(fs::exists(folders.node() / "data"));
    EXPECT_FALSE(fs::exists(folders.node() / "TRACKTOP.ANS"));
    const std::string log = slurp(folders.node() / "door.log");
    EXPECT_EQ(log.find("node.cfg"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    expectNoNodeConfigAnywhere(folders);
  }
}

TEST(DropFileSwitch, GuestBookStartsFromTheDropFileAlone) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  for (bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "through a link" : "installed");
    DoorFolders folders;
    writeLedgerSetup(folders.door());
    TelnetDoor run = startWithDropFileOnly(installed(*door, folders, throughALink), folders, "Dee Switch");
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software")) << caller.screen().dump()
                                                                  << slurp(folders.node() / "door.log");
    caller.send(" ");
    ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
    // Level 10 from the drop file: an ordinary caller, no sysop item.
    EXPECT_EQ(caller.screen().rowContaining("Sysop"), 0) << caller.screen().dump();
    const std::size_t mark = caller.data().size();
    caller.send("Q");
    EXPECT_TRUE(caller.expectData("E2E Test BBS", mark));
    EXPECT_EQ(run.process.waitExit(10000), 0);
    caller.hangUp();
    EXPECT_FALSE(fs::exists(folders.node() / "vl.lck"));
    const std::string log = slurp(folders.node() / "door.log");
    EXPECT_EQ(log.find("node.cfg"), std::string::npos) << log;
    EXPECT_EQ(log.find("Cannot"), std::string::npos) << log;
    expectNoNodeConfigAnywhere(folders);
  }
}

}  // namespace
}  // namespace e2e
