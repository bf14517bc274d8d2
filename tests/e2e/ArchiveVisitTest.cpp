// A release archive as a sysop unpacks it: each door started from its own
// folder, with the files shipped beside it, by this build's launcher (Linux)
// or by windows-node under Wine (Windows), and a short visit by a caller.
// scripts/check-archives runs these for each archive; DOORS_ARCHIVE_DIR names
// the unpacked archive's folder, <DOOR>_BIN a door to start in place of the
// archive's own (a script that hands an ARM door to qemu), and
// DOORS_ARCHIVE_NODE with DOORS_ARCHIVE_WINE the Windows node and its loader.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DoorHarness.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

// Wine starts slowly the first time in a prefix, and qemu is slow throughout.
constexpr int kStartMs = 60000;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wine's Z: drive is the Linux root.
std::string windowsPath(const fs::path& p) {
  std::string text = "Z:" + fs::absolute(p).string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

class ArchiveVisit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (env("DOORS_ARCHIVE_DIR").empty()) GTEST_SKIP() << "scripts/check-archives runs these on an unpacked archive";
    archive_ = env("DOORS_ARCHIVE_DIR");
  }

  // The BBS serving door from its folder in the archive, for one caller;
  // the caller's connection, or a failed assertion.
  int call(const std::string& door, const char* name) {
    const fs::path folder = archive_ / door;
    const std::string node = env("DOORS_ARCHIVE_NODE");
    if (!node.empty()) {
      bbs_ = startLauncher(env("DOORS_ARCHIVE_WINE"), folders_.root(),
                           {node, "--door", windowsPath(folder / (door + ".exe")), "--node-dir",
                            windowsPath(folders_.node()), "--name", name},
                           kStartMs);
    } else {
      std::string upper;
      for (const char c : door) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::string program = env((upper + "_BIN").c_str());
      if (program.empty()) program = (folder / door).string();
      const auto launcher = launcherBinary();
      if (!launcher) {
        ADD_FAILURE() << "door-launcher is not built";
        return -1;
      }
      bbs_ = startLauncher(*launcher, folders_.root(),
                           {"--door", program, "--door-dir", folder.string(), "--base",
                            (folders_.root() / "nodes").string(), "--name", name},
                           kStartMs);
    }
    if (bbs_.port <= 0) {
      ADD_FAILURE() << "the BBS did not start: " << log();
      return -1;
    }
    return bbs::connectToLoopback(bbs_.port);
  }

  std::string log() const { return bytesOf(folders_.root() / "launcher.log"); }

  fs::path archive_;
  DoorFolders folders_;
  RunningLauncher bbs_;
};

TEST_F(ArchiveVisit, TheGuestBookTakesASignature) {
  const int fd = call("ledger32", "Archive Ann");
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software", kStartMs)) << caller.screen().dump() << log();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU", kStartMs)) << caller.screen().dump();
  caller.send("R");
  // The shipped questions; the second is the name the BBS gave.
  for (int j = 1; j <= 30; ++j) {
    if (j == 2) continue;
    ASSERT_TRUE(caller.expect("Question " + std::to_string(j) + " of 30", kStartMs)) << caller.screen().dump();
    caller.send("Answer " + std::to_string(j) + "\r");
  }
  ASSERT_TRUE(caller.expect("Your Guest #: 1", kStartMs)) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(bbs_.process.waitExit(kStartMs), 0) << log();
}

TEST_F(ArchiveVisit, TheGameReachesItsMenuAndQuits) {
  const int fd = call("gallop", "Archive Andy");
  ASSERT_GE(fd, 0);
  Caller caller(fd, fd, true);
  ASSERT_TRUE(caller.expect("Quillona Software Presents", kStartMs)) << caller.screen().dump() << log();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing", kStartMs)) << caller.screen().dump();
  caller.send("Q");
  ASSERT_TRUE(caller.expect("Quit to BBS", kStartMs)) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(bbs_.process.waitExit(kStartMs), 0) << log();
  EXPECT_TRUE(fs::exists(archive_ / "gallop" / "data")) << "the game keeps its data beside it";
}

}  // namespace
}  // namespace e2e
