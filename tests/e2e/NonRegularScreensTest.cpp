// A FIFO, a link to a device or a folder under a screen's name, on the real
// ledger32: the screen is passed over at once and the caller goes on, where
// a FIFO used to hold the node for good and /dev/zero to fill its memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "DoorHarness.h"
#include "LedgerFiles.h"

namespace e2e {
namespace {

struct Planted {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST(NonRegularScreens, ScreensThatAreNoRegularFilesArePassedOver) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  const Planted kinds[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Planted& kind : kinds) {
    SCOPED_TRACE(kind.name);
    DoorFolders folders;
    writeLedgerSetup(folders.door());
    // Shown after the title, and on I.
    kind.make(folders.door() / "welcome.ans");
    kind.make(folders.door() / "vlhelp.ans");
    TelnetDoor run = startTelnetDoor(*door, folders, "Patient Pat");
    ASSERT_GE(run.caller, 0);
    Caller caller(run.caller, run.caller, true);
    STEP(caller, "Copyright (c) Quillona Software", " ");
    STEP(caller, "THE VISITOR LEDGER MAIN MENU", "I");
    // Without its screen, I shows the door's own help text.
    ASSERT_TRUE(caller.expect("The Visitor Ledger is this BBS's guest book.", 5000)) << caller.screen().dump();
    caller.send(" ");
    STEP(caller, "THE VISITOR LEDGER MAIN MENU", "Q");
    EXPECT_EQ(run.process.waitExit(10000), 0);
  }
}

}  // namespace
}  // namespace e2e
