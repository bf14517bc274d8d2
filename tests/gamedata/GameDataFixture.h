#pragma once
// A fresh door context and door folder with a "data" folder, a fake clock on 16 Dec 2026 and
// a fake caller whose bytes the test can read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/FakeClock.h"
#include "support/FakeLink.h"
#include "support/TempDir.h"
#include "support/TestSession.h"
#include "engine/DoorContext.h"
#include "engine/SessionEnd.h"
#include "engine/Session.h"
#include "game/GameFileError.h"
#include "game/GameState.h"
#include "gamefiles/BusyFlag.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/GameRecords.h"

using namespace gallop;

class GameDataTest : public ::testing::Test {
 protected:
  GameDataTest() {
    engine::doorContext().setClock(&clock);
    std::filesystem::create_directory("data");
    // The session started now, so the engine's time limit leaves key waits alone.
    startTestSession(clock.now(), 60);
    engine::session().user.userName = "Ann Smith";
    state.callerName = "Ann Smith";
    state.callerMinutes = engine::session().door.minutesAllowed;
  }

  // A node's state as the game holds it after loading a new folder's files.
  static GameState freshState() {
    GameState fresh;
    fresh.settings = newStatsRecord("12/16/26", "Dec");
    fresh.topTen = newTopTenRecord();
    fresh.champs = newChampsRecord("Dec");
    return fresh;
  }

  // A file call that must succeed; its value.
  static void expectOk(const FileStatus& status) { EXPECT_TRUE(status.ok()) << status.report(); }
  template <class T>
  static T valueOf(FileResult<T> result) {
    expectOk(result.status);
    return result.value;
  }
  // A file call that must fail with a report containing says.
  static void expectFailure(const FileStatus& status, const std::string& says) {
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.report().find(says), std::string::npos) << status.report();
  }

  static std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }
  void writeFile(const std::string& name, const std::string& bytes) { dir.write(name, bytes); }

  template <std::size_t N>
  static std::string asText(const std::array<std::uint8_t, N>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  }

  // A player file holding these callers, each at its position.
  void writePlayers(std::vector<PlayerRecord> records, const std::string& tail = "") {
    std::string bytes;
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i].recordIndex = static_cast<std::int32_t>(i);
      bytes += asText(encodePlayer(records[i]));
    }
    writeFile(kPlayerFile, bytes + tail);
  }
  static PlayerRecord player(std::string_view name, double bankroll, std::string_view lastPlayed = "12/16/26") {
    PlayerRecord r = newPlayerRecord(0, name, 30);
    r.bankroll = bankroll;
    r.lastPlayed = lastPlayed;
    return r;
  }
  static std::vector<PlayerRecord> players() {
    std::string bytes = readFile(kPlayerFile);
    std::vector<PlayerRecord> out;
    for (std::size_t at = 0; at + kPlayerRecordSize <= bytes.size(); at += kPlayerRecordSize) {
      std::array<std::uint8_t, kPlayerRecordSize> one;
      std::copy_n(bytes.data() + at, one.size(), one.begin());
      out.push_back(decodePlayer(one));
    }
    return out;
  }
  template <class Record, std::size_t N, class Decode>
  static Record readRecord(const std::string& name, Decode decode) {
    std::string bytes = readFile(name);
    std::array<std::uint8_t, N> one{};
    EXPECT_GE(bytes.size(), N) << name;
    std::copy_n(bytes.data(), std::min(bytes.size(), N), one.begin());
    return decode(one);
  }
  static StatsRecord statsOnDisk() { return readRecord<StatsRecord, kStatsRecordSize>(kStatsFile, decodeStats); }
  static TopTenRecord topTenOnDisk() {
    return readRecord<TopTenRecord, kTopTenRecordSize>(kTopTenFile, decodeTopTen);
  }
  static ChampsRecord champsOnDisk() {
    return readRecord<ChampsRecord, kChampsRecordSize>(kChampsFile, decodeChamps);
  }

  // Another node's session in the same data folder, with its own caller and
  // state, which fn is given.
  template <class Fn>
  static void onAnotherNode(const char* callerName, Fn fn) {
    GameState other = freshState();
    other.callerName = callerName;
    other.callerMinutes = engine::session().door.minutesAllowed;
    fn(other);
  }

  // Runs fn, which must end the session with a report; returns what the
  // caller was sent. The session's end releases the fake link, so the test
  // must not use `caller` afterwards.
  template <class Fn>
  std::string expectFailureReport(Fn fn) {
    return expectFailureReportOn(caller, fn);
  }
  template <class Fn>
  static std::string expectFailureReportOn(FakeCaller& caller, Fn fn) {
    caller->takeSent();
    FakeLink::lastReleasedSent.clear();
    try {
      fn();
      ADD_FAILURE() << "the session went on";
      return caller->takeSent();
    } catch (const GameFileStop&) {
      EXPECT_EQ(finishSession(kFileFailureEnd), 0);
    }
    return FakeLink::lastReleasedSent;
  }

  engine::DoorContextScope contextScope;
  TempDir dir;
  FakeClock clock{2026, 12, 16, 10, 0, 0};
  FakeCaller caller;
  GameState state = freshState();
};
