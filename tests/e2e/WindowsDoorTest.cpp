// The Windows doors under Wine, served the way a Windows BBS serves them:
// windows-node.exe accepts the caller's connection on loopback and starts the
// door with the socket as an inherited handle (/H and DOOR32.SYS). The caller
// is this Linux test on the other end of the connection. WINDOWS_BUILD_DIR
// names the cross-built trees and WINDOWS_TEST_ARCHES the ones this machine
// can run (scripts/test sets both); the others are skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "DoorHarness.h"
#include "GallopFiles.h"
#include "LedgerFiles.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

// Wine starts slowly the first time in a prefix.
constexpr int kWineStartMs = 60000;

// A door folder a Windows sysop would make: the .exe copied in beside its files.
struct WindowsBuild {
  fs::path folder;  // build-windows/<arch>
  fs::path node;    // windows-node.exe
  fs::path door(const char* name) const { return folder / (std::string(name) + ".exe"); }
};

std::optional<WindowsBuild> windowsBuild(const std::string& arch) {
  const char* root = std::getenv("WINDOWS_BUILD_DIR");
  const char* arches = std::getenv("WINDOWS_TEST_ARCHES");
  if (!root || !*root || !arches || (" " + std::string(arches) + " ").find(" " + arch + " ") == std::string::npos)
    return std::nullopt;
  WindowsBuild build{fs::path(root) / arch, fs::path(root) / arch / "tools" / "windows-node.exe"};
  if (!fs::exists(build.node)) return std::nullopt;
  // Every test shares the prefix the build made, so Wine starts at once.
  setenv("WINEPREFIX", (fs::path(root) / "wine").c_str(), 0);
  setenv("WINEDEBUG", "-all", 0);
  return build;
}

// The loader itself for 64-bit programs: the wine wrapper needs the 32-bit
// one, which some kernels cannot run.
fs::path wineFor(const std::string& arch) { return arch == "x86_64" ? "/usr/lib/wine/wine64" : "/usr/bin/wine"; }

// Wine's Z: drive is the Linux root.
std::string windowsPath(const fs::path& p) {
  std::string text = "Z:" + fs::absolute(p).string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowsDoor : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    build_ = windowsBuild(GetParam());
    if (!build_)
      GTEST_SKIP() << "no " << GetParam() << " build to run here (scripts/test sets WINDOWS_BUILD_DIR and WINDOWS_TEST_ARCHES)";
  }

  // windows-node serving door (copied into the door folder) for one caller;
  // the caller's connection, or a failed assertion.
  int call(const char* door, const char* name, const std::vector<std::string>& nodeOptions = {}) {
    const fs::path exe = folders_.door() / (std::string(door) + ".exe");
    fs::create_directories(folders_.door());
    fs::copy_file(build_->door(door), exe, fs::copy_options::overwrite_existing);
    std::vector<std::string> args = {build_->node.string(), "--door", windowsPath(exe), "--node-dir",
                                     windowsPath(folders_.node()), "--name", name};
    args.insert(args.end(), nodeOptions.begin(), nodeOptions.end());
    node_ = startLauncher(wineFor(GetParam()), folders_.root(), std::move(args), kWineStartMs);
    if (node_.port <= 0) {
      ADD_FAILURE() << "windows-node did not start: " << bytesOf(folders_.root() / "launcher.log");
      return -1;
    }
    return bbs::connectToLoopback(node_.port);
  }

  std::string nodeLog() const { return bytesOf(folders_.root() / "launcher.log"); }

  // From the guest book's title to "Your Guest #: 1": R and the 29 answers a
  // caller types (question 2 is the name the BBS gave), each ended by enter.
  static void signTheGuestBook(Caller& caller, const std::string& enter) {
    caller.send(" ");
    ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
    caller.send("R");
    for (int j = 1; j <= 30; ++j) {
      if (j == 2) continue;
      ASSERT_TRUE(caller.expect("Question " + std::to_string(j) + " of 30")) << caller.screen().dump();
      caller.send("Answer " + std::to_string(j) + enter);
    }
    ASSERT_TRUE(caller.expect("Your Guest #: 1")) << caller.screen().dump();
  }

  // The Windows doors keep real time: a caller hangs up mid-race, and Wine's
  // start takes most of each test anyway.
  const RealDoorTime realTime_;
  std::optional<WindowsBuild> build_;
  DoorFolders folders_;
  RunningLauncher node_;
};

TEST_P(WindowsDoor, GallopPlaysOverAnInheritedSocketAndEndsAtTheHangUp) {
  const int fd = call("gallop", "Wine Walker");
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  ASSERT_TRUE(caller.expect("Quillona Software Presents", kWineStartMs)) << caller.screen().dump() << nodeLog();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  caller.send("P");
  ASSERT_TRUE(caller.expect("Today's High")) << caller.screen().dump();
  // The pause prompt drops keys typed before it shows.
  ASSERT_TRUE(caller.expect("PAUSED")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Place your bet")) << caller.screen().dump();
  caller.send("25\r");
  ASSERT_TRUE(caller.expect("Select Horse")) << caller.screen().dump();
  caller.send("5");
  ASSERT_TRUE(caller.expect("They're OFF")) << caller.screen().dump();
  caller.hangUp();
  // A hang-up mid-race ends the door with code 1, and the race's loss is
  // not saved; the caller's record was made, whole, at the start.
  const std::int64_t hungUp = nowMs();
  EXPECT_EQ(node_.process.waitExit(20000), 1) << nodeLog();
  std::printf("%s: windows-node ended %lld ms after the caller hung up\n", GetParam(),
              static_cast<long long>(nowMs() - hungUp));
  const PlayerFile players = readPlayerFile(folders_.data() / "Track.Dat");
  EXPECT_EQ(players.size % kPlayerRecordSize, 0u) << players.size;
  ASSERT_FALSE(players.records.empty());
  EXPECT_EQ(players.records[0].name, "Wine Walker");
  EXPECT_FALSE(fs::exists(folders_.data() / "busy.$$$"));
}

// A passthru socket (the BBS does telnet) and a client that ends lines with
// CR LF: no telnet byte reaches the caller, and the LF is no key.
TEST_P(WindowsDoor, GallopOverARawSocketTakesACrLfCallersBet) {
  const int fd = call("gallop", "Raw Rita", {"--raw"});
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, false);
  ASSERT_TRUE(caller.expect("Quillona Software Presents", kWineStartMs)) << caller.screen().dump() << nodeLog();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  caller.send("P");
  ASSERT_TRUE(caller.expect("PAUSED")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Place your bet")) << caller.screen().dump();
  caller.send("25\r\n");
  ASSERT_TRUE(caller.expect("Select Horse")) << caller.screen().dump();
  caller.send("5");
  ASSERT_TRUE(caller.expect("They're OFF")) << caller.screen().dump();
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);
  caller.hangUp();
  EXPECT_EQ(node_.process.waitExit(20000), 1) << nodeLog();
  const PlayerFile players = readPlayerFile(folders_.data() / "Track.Dat");
  const PlayerRecord* me = players.find("Raw Rita");
  ASSERT_NE(me, nullptr);
  EXPECT_DOUBLE_EQ(me->bankroll, 975.0);
}

TEST_P(WindowsDoor, GuestBookRegistersAGuestOnWindowsFiles) {
  writeLedgerSetup(folders_.door());
  const int fd = call("ledger32", "Wendy Wine");
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software", kWineStartMs)) << caller.screen().dump() << nodeLog();
  ASSERT_NO_FATAL_FAILURE(signTheGuestBook(caller, "\r"));
  caller.send("Q");
  EXPECT_EQ(node_.process.waitExit(20000), 0) << nodeLog();

  const ledger::GuestIndex index = readGuestIndex(folders_.door());
  ASSERT_EQ(index.count, 1);
  EXPECT_EQ(index.entry(1), "Wendy Wine");
  const ledger::GuestRecord guest = readGuestRecord(folders_.door(), 1);
  EXPECT_EQ(guest.answers[1], "Answer 1");
  EXPECT_EQ(guest.answers[2], "Wendy Wine");
  EXPECT_EQ(guest.answers[30], "Answer 30");
}

// As a Windows Synchronet starts it with "/D%f /H%H /N%#": the drop file's
// path with Windows separators, and no node.cfg.
TEST_P(WindowsDoor, GallopStartsFromTheDropFileAlone) {
  const int fd = call("gallop", "Dee Windows", {"--drop-file-only"});
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  ASSERT_TRUE(caller.expect("Quillona Software Presents", kWineStartMs)) << caller.screen().dump() << nodeLog();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  caller.send("Q");
  ASSERT_TRUE(caller.expect("Quit to BBS")) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(node_.process.waitExit(20000), 0) << nodeLog();
  EXPECT_FALSE(fs::exists(folders_.node() / "node.cfg"));
  const PlayerFile players = readPlayerFile(folders_.data() / "Track.Dat");
  ASSERT_FALSE(players.records.empty());
  EXPECT_EQ(players.records[0].name, "Dee Windows");
}

// Synchronet 3.18+'s way on Windows: the node does telnet with a caller who
// ends lines with CR LF, and starts the door with a passthru socket (/R) and
// the drop file on the command line (/D), no node.cfg. The caller signs the
// guest book and views the entry; no telnet byte of the door's reaches them.
TEST_P(WindowsDoor, GuestBookOnAPassthruSocketWithTheDropFileOnTheCommandLine) {
  writeLedgerSetup(folders_.door());
  const int fd = call("ledger32", "Petra Passthru", {"--passthru", "--drop-file-only"});
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software", kWineStartMs)) << caller.screen().dump() << nodeLog();
  ASSERT_NO_FATAL_FAILURE(signTheGuestBook(caller, "\r\n"));
  caller.send("V");
  ASSERT_TRUE(caller.expect("Enter Guest Number:")) << caller.screen().dump();
  caller.send("1\r\n");
  ASSERT_TRUE(caller.expect("Viewing Visitor Ledger for Petra Passthru")) << caller.screen().dump();
  // The LF of the Enter is no key: the entry stays up.
  caller.pump(500);
  EXPECT_NE(caller.screen().rowContaining("Viewing Visitor Ledger for Petra Passthru"), 0) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(node_.process.waitExit(20000), 0) << nodeLog();

  // The node's own announcements are all the telnet the caller saw.
  EXPECT_EQ(caller.commands().size(), 3u);
  EXPECT_EQ(caller.data().find('\xFF'), std::string::npos);
  EXPECT_FALSE(fs::exists(folders_.node() / "node.cfg"));
  const ledger::GuestIndex index = readGuestIndex(folders_.door());
  ASSERT_EQ(index.count, 1);
  EXPECT_EQ(index.entry(1), "Petra Passthru");
  EXPECT_EQ(readGuestRecord(folders_.door(), 1).answers[30], "Answer 30");
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowsDoor, ::testing::Values("i686", "x86_64"),
                         [](const ::testing::TestParamInfo<const char*>& build) { return std::string(build.param); });

}  // namespace
}  // namespace e2e
