// A telnet caller who hangs up wherever the door is, or the BBS that ends the
// door with SIGHUP or SIGTERM once its caller left: the door must end at once
// with exit code 1 and leave the game's files whole for the other nodes.
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "DoorHarness.h"
#include "GallopFiles.h"

namespace e2e {
namespace {

struct Step {
  const char* keys;
  const char* then;  // text the screen shows once the keys were taken
};

struct HangupCase {
  const char* where;
  std::vector<Step> steps;
  double stake = 0;  // a bet taken before the hang-up
  int signal = 0;    // sent by the BBS instead of the caller closing the line
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PlayerRecord otherPlayer(int index, const char* name, double bankroll) {
  PlayerRecord r;
  r.recordIndex = index;
  r.name = name;
  r.bankroll = bankroll;
  r.todayScore = bankroll - 1000.0;
  r.racesToday = 2;
  r.racesPerDay = 5;
  r.lastPlayed = "01/02/25";
  return r;
}

void PrintTo(const HangupCase& c, std::ostream* os) { *os << c.where; }

class Hangup : public ::testing::TestWithParam<HangupCase> {};

TEST_P(Hangup, EndsTheDoorWithCodeOneAndLeavesTheFilesWhole) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  // The hang-up visit at the door's real pace: how soon it ends is the
  // point, and the race must still be running when the caller goes.
  const RealDoorTime realTime;
  // Two players from other nodes, whose records must come through untouched.
  const fs::path track = folders.data() / "Track.Dat";
  writePlayerFile(track, {otherPlayer(0, "First Neighbour", 2500.0), otherPlayer(1, "Second Neighbour", 10.0)});
  const std::string neighbours = bytesOf(track);

  TelnetDoor door = startTelnetDoor(*gallop, folders, "Hasty Caller");
  ASSERT_GE(door.caller, 0);
  Caller caller(door.caller, door.caller, true);
  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  for (const Step& step : GetParam().steps) {
    caller.send(step.keys);
    ASSERT_TRUE(caller.expect(step.then)) << step.then << "\n" << caller.screen().dump();
  }

  const std::int64_t hungUp = nowMs();
  if (GetParam().signal != 0)
    ASSERT_EQ(kill(door.process.pid(), GetParam().signal), 0);
  else
    caller.hangUp();
  const int code = door.process.waitExit(10000);
  const std::int64_t took = nowMs() - hungUp;
  std::printf("hang-up %s: the door ended %lld ms after the caller\n", GetParam().where,
              static_cast<long long>(took));
  EXPECT_EQ(code, 1);
  EXPECT_LT(took, 5000);

  const PlayerFile players = readPlayerFile(track);
  EXPECT_EQ(players.size % kPlayerRecordSize, 0u) << players.size;
  EXPECT_EQ(bytesOf(track).substr(0, neighbours.size()), neighbours);
  // The caller's record, made at the start, is there as it was made, or,
  // once a bet was taken, with the race and the stake lost: hanging up on a
  // losing race must not save the stake.
  if (const PlayerRecord* me = players.find("Hasty Caller")) {
    const double stake = GetParam().stake;
    EXPECT_EQ(me->recordIndex, 2);
    EXPECT_EQ(me->racesToday, stake > 0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(me->bankroll, 1000.0 - stake);
    EXPECT_DOUBLE_EQ(me->todayScore, -stake);
  }
  EXPECT_FALSE(fs::exists(folders.data() / "busy.$$$"));
  for (const auto& [name, size] : {std::pair{"Stats.Dat", kStatsRecordSize}, std::pair{"HighScor.Dat", kTopTenRecordSize},
                                   std::pair{"HallFame.Dat", kChampsRecordSize}}) {
    std::error_code ec;
    EXPECT_EQ(fs::file_size(folders.data() / name, ec), size) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Callers, Hangup,
    ::testing::Values(HangupCase{"at the main menu", {{" ", "Quit Racing"}}},
                      HangupCase{"at the bet prompt", {{" ", "Quit Racing"}, {"P", "Today's High"}, {" ", "Place your bet"}}},
                      HangupCase{"during the race",
                                 {{" ", "Quit Racing"},
                                  {"P", "Today's High"},
                                  {" ", "Place your bet"},
                                  {"25\r", "Select Horse"},
                                  {"5", "They're OFF"}},
                                 25.0},
                      // The caller is still connected and reads nothing more.
                      HangupCase{"SIGTERM at the main menu", {{" ", "Quit Racing"}}, 0, SIGTERM},
                      HangupCase{"SIGHUP at the bet prompt",
                                 {{" ", "Quit Racing"}, {"P", "Today's High"}, {" ", "Place your bet"}},
                                 0,
                                 SIGHUP},
                      HangupCase{"SIGTERM during the race",
                                 {{" ", "Quit Racing"},
                                  {"P", "Today's High"},
                                  {" ", "Place your bet"},
                                  {"25\r", "Select Horse"},
                                  {"5", "They're OFF"}},
                                 25.0,
                                 SIGTERM}),
    [](const ::testing::TestParamInfo<HangupCase>& param) {
      std::string name;
      for (const char* c = param.param.where; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
}  // namespace e2e
