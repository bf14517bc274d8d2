// The busy flag with no program around it: the layer draws nothing, and the
// wait it is given is called only while nothing is held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "support/TempDir.h"

using namespace gallop;

namespace {

// Reads the flag file as raw bytes, so the "\r\n" ending checked below arrives unchanged and a
// leftover's exact text can be compared.
std::string flagText() {
  std::ifstream in(kBusyFlagFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One call of the flag's wait hook: the name it was given, the milliseconds passed, and whether
// the flag was held and what the flag file held at that moment.
struct Wait {
  std::string waitingFor;
  int ms = 0;
  bool heldMeanwhile = false;
  std::string flagMeanwhile;
};

class BusyFlagWaits : public ::testing::Test {
 protected:
  // The hook records held() and the file text at each call, so the tests can prove that every wait
  // happens before anything is taken or broken; each recorded wait must carry the 40 ms set here.
  BusyFlagWaits() {
    std::filesystem::create_directory("data");
    flag.waitMs = 40;
    flag.wait = [this](std::string_view waitingFor, int ms) {
      waits.push_back({std::string(waitingFor), ms, flag.held(), flagText()});
    };
  }
  // Declared before flag, so it is constructed first and destroyed after it; the constructor
  // body's "data" folder is made only after both exist.
  TempDir dir;
  BusyFlag flag;
  std::vector<Wait> waits;
};

TEST_F(BusyFlagWaits, LeftoverIsWaitedForOnceWithNothingHeldThenTaken) {
  std::ofstream(kBusyFlagFile, std::ios::binary) << "left behind";
  {
    BusyFlagHold hold(flag, kStatsFile);
    ASSERT_TRUE(hold.status().ok()) << hold.status().report();
    EXPECT_TRUE(flag.held());
    EXPECT_EQ(flagText(), "BUSY BUSY BUSY\r\n");
    {
      // With the flag already held by the outer hold, taking it again must neither wait nor fail.
      BusyFlagHold inner(flag, kChampsFile);  // nested: no second wait
      EXPECT_TRUE(inner.status().ok());
    }
  }
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].waitingFor, kStatsFile);
  EXPECT_EQ(waits[0].ms, 40);
  EXPECT_FALSE(waits[0].heldMeanwhile);
  EXPECT_EQ(waits[0].flagMeanwhile, "left behind") << "nothing is broken before the wait";
  EXPECT_FALSE(std::filesystem::exists(kBusyFlagFile));
}

// The first hold finds no flag file, so the hook is never called; the second finds a leftover and
// waits once, passing the empty name it was given.
TEST_F(BusyFlagWaits, FreeFlagIsTakenWithoutWaitingAndUnnamedWaitsStayUnnamed) {
  { BusyFlagHold hold(flag); }
  EXPECT_TRUE(waits.empty());
  std::ofstream(kBusyFlagFile, std::ios::binary) << "left behind";
  { BusyFlagHold hold(flag); }
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].waitingFor, "");
}

}  // namespace
