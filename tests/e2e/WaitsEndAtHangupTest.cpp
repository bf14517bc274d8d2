// Whatever the door waits for (room to send to a caller who reads nothing,
// another node's lock or busy flag, its own start), a hang-up ends the wait
// and the door with exit code 1, and writes nothing half.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "DoorHarness.h"
#include "GallopFiles.h"
#include "LedgerFiles.h"

namespace e2e {
namespace {

// How the caller goes: the BBS's signal, or the caller closing the line.
enum class Ending { sigterm, sighup, callerLeaves };

const char* nameOf(Ending e) {
  switch (e) {
    case Ending::sigterm: return "SIGTERM";
    case Ending::sighup: return "SIGHUP";
    case Ending::callerLeaves: return "CallerLeaves";
  }
  return "";
}

// Ends the call as e says; the time it did so.
std::int64_t endCall(Ending e, DoorProcess& door, Caller& caller) {
  const std::int64_t at = nowMs();
  if (e == Ending::callerLeaves)
    caller.hangUp();
  else
    kill(door.pid(), e == Ending::sigterm ? SIGTERM : SIGHUP);
  return at;
}

// The door's title to its main menu.
void reachMainMenu(std::string_view door, Caller& caller) {
  if (door == "gallop") {
    ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
    caller.send(" ");
    ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  } else {
    ASSERT_TRUE(caller.expect("Copyright (c) Quillona Software")) << caller.screen().dump();
    caller.send(" ");
    ASSERT_TRUE(caller.expect("THE VISITOR LEDGER MAIN MENU")) << caller.screen().dump();
  }
}

struct StuckCase {
  const char* door;
  Ending ending;
  const char* keys;  // a screen asked for, again and again
};

class CallerWhoStopsReading : public ::testing::TestWithParam<StuckCase> {};

// The caller asks for screen after screen and reads none of them, so the
// door's output stops moving; the BBS then ends the door.
TEST_P(CallerWhoStopsReading, EndsAtTheBbsHangUpNotAtTheSendStall) {
  const auto binary = doorBinary(GetParam().door);
  if (!binary) GTEST_SKIP() << GetParam().door << " is not built";
  DoorFolders folders;
  const RealDoorTime realTime;  // how soon the door ends is the point
  if (std::string_view(GetParam().door) == "ledger32") writeLedgerSetup(folders.door());
  TelnetDoor run = startTelnetDoor(*binary, folders, "Silent Sam", 30, bbs::kOrdinaryCallerLevel, "TELNET", {},
                                   [](int doorEnd, int callerEnd) {
                                     int send = 4096, receive = 2048;
                                     setsockopt(doorEnd, SOL_SOCKET, SO_SNDBUF, &send, sizeof send);
                                     setsockopt(callerEnd, SOL_SOCKET, SO_RCVBUF, &receive, sizeof receive);
                                   });
  ASSERT_GE(run.caller, 0);
  Caller caller(run.caller, run.caller, true);
  reachMainMenu(GetParam().door, caller);
  // A few at a time, as typed: a pause prompt drops keys that came before it.
  for (int i = 0; i < 200; ++i) {
    caller.send(GetParam().keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Long enough for everything between door and caller to fill up.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ASSERT_FALSE(run.process.exited()) << "the door did not wait to send";

  const std::int64_t at = endCall(GetParam().ending, run.process, caller);
  const int code = run.process.waitExit(10000);
  const std::int64_t took = nowMs() - at;
  std::printf("%s, caller reads nothing, %s: the door ended %lld ms after\n", GetParam().door, nameOf(GetParam().ending),
              static_cast<long long>(took));
  EXPECT_EQ(code, 1);
  EXPECT_LT(took, 5000);  // the send stall alone holds the door two minutes
}

INSTANTIATE_TEST_SUITE_P(Doors, CallerWhoStopsReading,
                         ::testing::Values(StuckCase{"gallop", Ending::sigterm, "?\r\r\r\r"},
                                           StuckCase{"gallop", Ending::sighup, "?\r\r\r\r"},
                                           StuckCase{"ledger32", Ending::sigterm, "I\r\r\r\r"},
                                           StuckCase{"ledger32", Ending::sighup, "I\r\r\r\r"}),
                         [](const ::testing::TestParamInfo<StuckCase>& param) {
                           return std::string(param.param.door) + nameOf(param.param.ending);
                         });

class WaitForAnotherNode : public ::testing::TestWithParam<Ending> {};

// The last answer given while another node holds the guest book's lock: the
// registration is not made yet, so a hang-up leaves the book as it was.
TEST_P(WaitForAnotherNode, TheGuestBooksLockGivesWayToAHangUp) {
  const auto door = doorBinary("ledger32");
  if (!door) GTEST_SKIP() << "ledger32 is not built";
  DoorFolders folders;
  const RealDoorTime realTime;  // how soon the door ends is the point
  writeLedgerSetup(folders.door());
  TelnetDoor run = startTelnetDoor(*door, folders, "Waiting Wendy");
  ASSERT_GE(run.caller, 0);
  Caller caller(run.caller, run.caller, true);
  reachMainMenu("ledger32", caller);
  caller.send("R");
  for (int j = 1; j <= 30; ++j) {
    if (j == 2) continue;
    ASSERT_TRUE(caller.expect("Question " + std::to_string(j) + " of 30")) << caller.screen().dump();
    if (j < 30) caller.send("Answer " + std::to_string(j) + "\r");
  }
  const int otherNode = open((folders.door() / "vl.lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(otherNode, 0);
  ASSERT_EQ(flock(otherNode, LOCK_EX), 0);
  caller.send("Answer 30\r");
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_FALSE(run.process.exited());

  const std::int64_t at = endCall(GetParam(), run.process, caller);
  const int code = run.process.waitExit(15000);
  const std::int64_t took = nowMs() - at;
  close(otherNode);
  std::printf("ledger32 waiting for vl.lck, %s: the door ended %lld ms after\n", nameOf(GetParam()),
              static_cast<long long>(took));
  EXPECT_EQ(code, 1);
  EXPECT_LT(took, 5000);  // the lock is waited for ten seconds
  for (const auto& entry : fs::directory_iterator(folders.door())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.rfind("user", 0) != 0 && name.rfind("guest.usr", 0) != 0) << name;
  }
}

// A fresh busy flag of another node when the stake is to be saved: the
// flag is never broken for a caller who is gone, and nothing is written.
TEST_P(WaitForAnotherNode, TheGamesBusyFlagGivesWayToAHangUp) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  const RealDoorTime realTime;  // a fast clock would run the busy-flag wait out early
  TelnetDoor run = startTelnetDoor(*gallop, folders, "Flagged Fred");
  ASSERT_GE(run.caller, 0);
  Caller caller(run.caller, run.caller, true);
  reachMainMenu("gallop", caller);
  for (const auto& [keys, then] : {std::pair{"P", "Today's High"}, std::pair{" ", "Place your bet"},
                                   std::pair{"25\r", "Select Horse"}}) {
    caller.send(keys);
    ASSERT_TRUE(caller.expect(then)) << then << "\n" << caller.screen().dump();
  }
  const fs::path flag = folders.data() / "busy.$$$";
  std::ofstream(flag, std::ios::binary) << "BUSY BUSY BUSY\r\n";
  caller.send("5");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the horse's pause, into the wait
  ASSERT_FALSE(run.process.exited());

  const std::int64_t at = endCall(GetParam(), run.process, caller);
  const int code = run.process.waitExit(15000);
  const std::int64_t took = nowMs() - at;
  std::printf("gallop waiting for busy.$$$, %s: the door ended %lld ms after\n", nameOf(GetParam()),
              static_cast<long long>(took));
  EXPECT_EQ(code, 1);
  EXPECT_LT(took, 5000);
  EXPECT_TRUE(fs::exists(flag));  // still the other node's
  const PlayerFile players = readPlayerFile(folders.data() / "Track.Dat");
  const PlayerRecord* fred = players.find("Flagged Fred");
  ASSERT_NE(fred, nullptr);
  EXPECT_EQ(fred->racesToday, 0);
  EXPECT_DOUBLE_EQ(fred->bankroll, 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Endings, WaitForAnotherNode,
                         ::testing::Values(Ending::sigterm, Ending::callerLeaves),
                         [](const ::testing::TestParamInfo<Ending>& param) { return std::string(nameOf(param.param)); });

// The BBS's signal as the door starts: blocked until the door lets it in, as
// when a BBS starts its doors from a thread that blocks them, so that it
// comes at the first instant the door can take it.
TEST(SignalAtTheStart, EveryQuickStartEndsWithCodeOne) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGTERM);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    DoorFolders folders;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &ending, &before), 0);
    TelnetDoor run = startTelnetDoor(*gallop, folders, "Early Eve");
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_GE(run.caller, 0);
    ASSERT_EQ(kill(run.process.pid(), i % 2 ? SIGHUP : SIGTERM), 0);
    EXPECT_EQ(run.process.waitExit(5000), 1);
    close(run.caller);
  }
}

}  // namespace
}  // namespace e2e
