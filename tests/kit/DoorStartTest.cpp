// Opening and ending a session through the kit: the engine's start-up with
// the door's own name, and the door's name at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/TimeLimit.h"
#include "KitFixture.h"
#include "support/ExitCode.h"
#include "support/TempDir.h"
#include "kit/CallerInfo.h"
#include "kit/DoorStart.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

constexpr kit::DoorIdentity kLedger{"The Visitor Ledger", "2.5", "(c) Quill Works", "ledger32",
                                   "The Visitor Ledger 2.5"};

class DoorStartTest : public KitFixture {
 protected:
  static void setArgs(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("ledger32")};
    for (std::string& a : args) argv.push_back(a.data());
    setCommandLine(static_cast<int>(argv.size()), argv.data());
  }
  static int rowWith(const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (localText(1, y, 80).find(text) != std::string::npos) return y;
    return 0;
  }
  TempDir dir;
};

// No arguments: the local logon asks for the name, and the local caller has
// ANSI only.
TEST_F(DoorStartTest, LocalLogonWithTheDoorsName) {
  setArgs({});
  keyboard.type("Sam Sysop\r");
  ASSERT_FALSE(kit::openSession(kLedger));
  EXPECT_EQ(kit::userName(), "Sam Sysop");
  EXPECT_TRUE(kit::hasAnsi());
  EXPECT_FALSE(kit::hasAvatar());
  EXPECT_FALSE(kit::hasRip());
  EXPECT_EQ(kit::userAlias(), "");
  EXPECT_EQ(kit::securityLevel(), 999);
  EXPECT_EQ(kit::minutesLeft(), 180);
  EXPECT_EQ(session().engine.programName.str(), "The Visitor Ledger");
  EXPECT_EQ(session().engine.programVersion.str(), "2.5");
}

TEST_F(DoorStartTest, ExitBannerNamesTheDoorAndTheCodeComesBack) {
  setArgs({"/L", "/Z30"});
  keyboard.type("Sam Sysop\r");
  ASSERT_FALSE(kit::openSession(kLedger));
  // What startDoor returns for a body that returned 1.
  EXPECT_EQ(exitCodeOf([] { return SessionExit{1, Ending::Farewell}; }), 1);
  EXPECT_NE(rowWith("Thank you for using The Visitor Ledger 2.5"), 0);
  EXPECT_EQ(rowWith("Meadowlark"), 0);
}

}  // namespace
