#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameFixture.h"
#include "engine/Random.h"
#include "game/CalendarRules.h"
#include "game/GameState.h"
#include "game/MoneyFormat.h"
#include "game/Payoff.h"
#include "game/ProgramBody.h"
#include "game/RaceModel.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/ScoreFiles.h"

using namespace engine;

namespace {

constexpr const char* kToday = "12/16/26";  // the fake clock's date

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

class GameSession : public GameFixture {
 protected:
  // The data files as an earlier session left them: this caller's record,
  // the settings and the champions of this month (so no rollover runs).
  void seedFiles(const PlayerRecord& player, const StatsRecord& stats) {
    std::filesystem::create_directory(kDataDir);
    writeRecord(kPlayerFile, encodePlayer(player));
    writeRecord(kStatsFile, encodeStats(stats));
    writeRecord(kChampsFile, encodeChamps(newChampsRecord("Dec")));
  }
  // Another session in the same folder: the line, the files and the
  // bulletin as before any session.
  void restart() {
    line->sent.clear();
    line->marks.clear();
    line->input.clear();
    line->script.clear();
    line->connected = true;
    // Ending a session releases the link, as it does for a BBS.
    callerLink() = std::make_unique<ScriptedLink>(line);
    std::filesystem::remove_all(kDataDir);
    std::filesystem::remove("TRACKTOP.ANS");
  }
  static PlayerRecord playedToday(int racesToday, double bankroll) {
    PlayerRecord r = newPlayerRecord(0, "Sam Spade", 60);
    r.racesToday = racesToday;
    r.bankroll = bankroll;
    r.lastPlayed = kToday;
    return r;
  }
  static StatsRecord settings(int turnsPerDay = 5, int sysopLevel = 0) {
    StatsRecord s = newStatsRecord(kToday, "Dec");
    s.turnsPerDay = turnsPerDay;
    s.sysopLevel = sysopLevel;
    return s;
  }
  // A terminal that never answers the door's question: the step lets the
  // door's whole wait for an answer pass.
  ScriptStep silentTerminal() {
    return {"", [this] { clock.fake().advanceMs(3000); }};
  }
  template <std::size_t N>
  static void writeRecord(const char* name, const std::array<std::uint8_t, N>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(N));
  }

  // A bet step: seeds the race about to run, types the amount and picks the
  // horse that this race will bring home in `place`; the finish order is
  // kept in *order for later checks.
  ScriptStep betOn(std::string amount, int place, std::uint32_t seed, std::array<std::uint8_t, kHorses>* order) {
    return {"", [this, amount, place, seed, order] {
              seedRandom(seed);
              *order = simulateFinishOrder();
              seedRandom(seed);
              const std::string keys = amount + "\r" + char('0' + (*order)[place - 1]);
              line->input.insert(line->input.end(), keys.begin(), keys.end());
            }};
  }

  static void expectResultsRow(const VtermScreen& s, const std::array<std::uint8_t, kHorses>& order) {
    const int columns[kHorses] = {4, 13, 24, 34, 46, 57, 68};
    const char* labels[kHorses] = {"WIN: #", "PLACE: #", "SHOW: #", "Fourth: #", "Fifth: #", "Sixth: #", "Seventh: #"};
    for (int i = 0; i < kHorses; ++i) {
      const std::string text = std::string(labels[i]) + char('0' + order[i]);
      EXPECT_EQ(s.text(columns[i], 5, static_cast<int>(text.size())), text) << s.row(5);
    }
  }
};

// Four races with known finishes: every payoff follows the race's finish
// order, the record is on disk after each race, and the end of the session
// saves, updates the daily high and writes the bulletin.
TEST_F(GameSession, RacesPayByTheFinishOrderAndSaveEachRace) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings());
  struct Race {
    const char* amount;
    int place;
    double bankrollAfter, todayAfter;
    const char* again;
  };
  const Race races[] = {{"100", 1, 1500, 500, "Y"},
                        {"200", 2, 2100, 1100, "\r"},
                        {"300", 3, 2700, 1700, "\n"},
                        {"400", 5, 2300, 1300, "N"}};
  std::array<std::array<std::uint8_t, kHorses>, 4> orders{};
  script({{" "}, {"P"}, {" "}});
  for (int i = 0; i < 4; ++i) {
    const Race& r = races[i];
    script({betOn(r.amount, r.place, 100 + i, &orders[i]),
            {r.again, [this, i, r, &orders] {
               auto s = screenNow();
               SCOPED_TRACE("race " + std::to_string(i + 1));
               expectResultsRow(*s, orders[i]);
               EXPECT_EQ(s->text(60, 2, 1), std::to_string(i + 1));
               EXPECT_EQ(s->text(62, 3, 5), moneyFormat(r.bankrollAfter));
               EXPECT_TRUE(contains(s->row(10), "Race Again [Y/n] :")) << s->dump();
               const PlayerRecord stored = storedPlayer();
               EXPECT_EQ(stored.racesToday, i + 1);
               EXPECT_EQ(stored.bankroll, r.bankrollAfter);
               EXPECT_EQ(stored.todayScore, r.todayAfter);
             }}});
  }
  script({{"Q"}});

  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  EXPECT_EQ(line->marks.size(), 3u + 8u + 1u) << "a step was not asked for";
  const PlayerRecord stored = storedPlayer();
  EXPECT_EQ(stored.racesToday, 4);
  EXPECT_EQ(stored.bankroll, 2300);
  EXPECT_EQ(stored.savedMinutes, 60);
  const StatsRecord stats = storedStats();
  EXPECT_EQ(stats.dailyHighName, "Sam Spade");
  EXPECT_EQ(stats.dailyHighScore, 1300);
  EXPECT_TRUE(std::filesystem::exists("TRACKTOP.ANS"));
}

TEST_F(GameSession, LargestBetWinsTenBillion) {
  seedFiles(playedToday(0, 5e9), settings());
  std::array<std::uint8_t, kHorses> order{};
  script({{" "}, {"P"}, {" "}, betOn("9999999999", 1, 7, &order), {"N"}, {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  const PlayerRecord stored = storedPlayer();
  EXPECT_EQ(stored.bankroll, 15e9);
  EXPECT_EQ(stored.todayScore, 10e9);
  EXPECT_TRUE(contains(line->sent, "10,000,000,000"));
}

// The check at start and after each race: time first, then races, then
// money; the box, the two score screens and the end with code 0.
TEST_F(GameSession, SessionEndCheckAtStart) {
  struct Case {
    int minutes, racesToday, turns;
    double bankroll;
    const char* firstLine;
  };
  const Case cases[] = {
      {1, 0, 5, 1000, "You're out of time"},  {1, 5, 5, 0.5, "You're out of time"},
      {60, 5, 5, 0.5, "You've run all of"},   {60, 2, 5, 0.5, "You're out of money,"},
      {60, 0, 0, 1000, "You've run all of"},  {2, 4, 5, 1.0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine ? c.firstLine : "plays on");
    restart();
    seedFiles(playedToday(c.racesToday, c.bankroll), settings(c.turns));
    session().door.minutesAllowed = static_cast<std::uint16_t>(c.minutes);
    script({{" "}, {" "}, {" "}, {" "}});
    const int code = exitCodeOf(playOnFreshState);
    if (c.firstLine == nullptr) {
      EXPECT_TRUE(contains(line->sent, "Play Track"));
      EXPECT_EQ(code, 1);  // the script ran out at the menu: the caller hung up
      continue;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(line->marks.size(), 4u);  // title, box, high scores, champs
    EXPECT_FALSE(contains(line->sent, "Play Track"));
    EXPECT_TRUE(contains(screenAtStep(1)->dump(), c.firstLine)) << screenAtStep(1)->dump();
    EXPECT_TRUE(contains(screenAtStep(1)->dump(), "please play again tomorrow."));
    EXPECT_TRUE(contains(screenAtStep(2)->dump(), "H I G H   S C O R E S")) << screenAtStep(2)->dump();
    EXPECT_FALSE(std::filesystem::exists("TRACKTOP.ANS"));
  }
}

TEST_F(GameSession, LastRaceOfTheDayEndsWithoutRaceAgain) {
  seedFiles(playedToday(4, 1000), settings(5));
  std::array<std::uint8_t, kHorses> order{};
  script({{" "}, {"P"}, {" "}, betOn("10", 4, 3, &order), {" "}, {" "}, {" "}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  EXPECT_FALSE(contains(line->sent, "Race Again"));
  EXPECT_TRUE(contains(screenAtStep(4)->dump(), "You've run all of"));
  EXPECT_EQ(storedPlayer().racesToday, 5);
  EXPECT_EQ(storedPlayer().bankroll, 990);
}

// Asking for more than the limit with less than the limit in the bank bets
// the bankroll, never money the caller does not have; losing it leaves the
// caller broke, and the check sends the caller home.
TEST_F(GameSession, LosingTheLimitEndsWithOutOfMoney) {
  seedFiles(playedToday(0, 100), settings(5));
  std::array<std::uint8_t, kHorses> order{};
  script({{" "}, {"P"}, {" "}, betOn("3000000000", 7, 9, &order), {" "}, {" "}, {" "}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  EXPECT_TRUE(contains(screenAtStep(4)->dump(), "You're out of money,"));
  EXPECT_EQ(storedPlayer().bankroll, 0.0);
  EXPECT_EQ(storedPlayer().todayScore, -100.0);
}

TEST_F(GameSession, AnsiQuestion) {
  struct Case {
    const char* answer;
    int code;
    const char* echo;
  };
  const Case cases[] = {{"\r", 100, "No\r\n"}, {"\n", 100, "No\r\n"}, {"n", 100, "No\r\n"}, {"y", 0, "Yes\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    restart();
    session().engine.ansi = false;
    script({{" "}, silentTerminal(), {c.answer}, {"Q"}, {"Q"}});
    EXPECT_EQ(exitCodeOf(playOnFreshState), c.code);
    auto asked = screenAtStep(2);
    const int row = asked->rowContaining("Ansi was NOT detected");
    ASSERT_GT(row, 0) << asked->dump();
    const std::string warning = "Ansi was NOT detected, you MUST have Ansi to play Meadowlark Run...";
    const std::size_t blanks = 40 - warning.size() / 2;
    EXPECT_EQ(asked->text(1, row, static_cast<int>(blanks + warning.size() + 1)),
              std::string(blanks, ' ') + warning + " ");
    EXPECT_EQ(asked->text(1, row + 1, 56), std::string(25, ' ') + "Do you wish to continue [y/N]: ");
    EXPECT_TRUE(contains(line->sent, c.echo));
    EXPECT_EQ(session().engine.ansi, c.code == 0);
    EXPECT_EQ(line->marks.size(), c.code == 100 ? 3u : 5u);
    EXPECT_TRUE(std::filesystem::exists("TRACKTOP.ANS"));
    EXPECT_EQ(storedPlayer().savedMinutes, 60);
  }
}

// A drop file may say "no ANSI" for a terminal that speaks it: the door asks
// the terminal for the cursor's position first, and plays on if it answers.
// The answer's bytes are never taken as keys; the keys after it are.
TEST_F(GameSession, AnsiAskedOfTheTerminal) {
  struct Case {
    const char* name;
    std::vector<ScriptStep> steps;  // after the title's key
    int code;
    bool asked;  // the refusal's question was shown
  };
  const Case cases[] = {
      {"answers", {{"\x1b[24;80R"}, {"Q"}, {"Q"}}, 0, false},
      {"answers in pieces", {{"\x1b[2"}, {"4;8"}, {"0R"}, {"Q"}, {"Q"}}, 0, false},
      {"garbage, then the answer", {{"zq\x1b[1;2X\x1b[;5R\x1b\x1b[24;80R"}, {"Q"}, {"Q"}}, 0, false},
      {"answer and a key", {{"\x1b[24;80RQ"}, {"Q"}}, 0, false},
      {"silent", {silentTerminal(), {"n"}}, 100, true},
      {"garbage only", {{"\x1b[24;80"}, silentTerminal(), {"n"}}, 100, true},
      {"hangs up", {}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    session().engine.ansi = false;
    script({{" "}});
    for (const ScriptStep& step : c.steps) line->script.push_back(step);
    const std::int64_t started = clock.fake().elapsedMs();
    EXPECT_EQ(exitCodeOf(playOnFreshState), c.code);
    EXPECT_NE(line->sent.find("\x1b[6n", line->marks.at(0)), std::string::npos);
    EXPECT_EQ(contains(line->sent, "Ansi was NOT detected"), c.asked);
    EXPECT_EQ(session().engine.ansi, c.code == 0);
    EXPECT_EQ(contains(line->sent, "Quit Racing"), c.code == 0);
    if (c.code == 1) {
      EXPECT_LT(clock.fake().elapsedMs() - started, 2000);
    }
  }
}

TEST_F(GameSession, MainMenuOffersTheSysopMenuByLevel) {
  for (int sysopLevel : {10, 11}) {
    SCOPED_TRACE(sysopLevel);
    restart();
    seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(5, sysopLevel));
    // S, then Q at the sysop menu when there is one; Q at the main menu, Q after.
    script({{" "}, {"S"}, {"Q"}, {"Q"}, {"Q"}});
    exitCodeOf(playOnFreshState);
    const bool access = sysopLevel <= session().user.securityLevel;
    auto menu = screenAtStep(1);
    const std::string items[] = {"P-Play Track", "H-High Scores", "I-Instructions", "S-Sysop Menu", "Y-Your Info",
                                 "Q-Quit Racing"};
    for (int i = 0; i < 6; ++i) {
      if (i == 3 && !access) {
        EXPECT_EQ(menu->text(23, 9, 36), std::string(36, '\xC4')) << menu->dump();
        continue;
      }
      EXPECT_EQ(menu->text(32, 6 + i, static_cast<int>(items[i].size())), items[i]) << menu->dump();
    }
    EXPECT_EQ(menu->foreground(32, 6), 15);  // key letter bright white on blue
    EXPECT_EQ(menu->foreground(34, 6), 0);   // label black on blue
    EXPECT_EQ(menu->background(34, 6), 1);
    EXPECT_EQ(menu->cursorColumn(), 36);
    EXPECT_EQ(menu->cursorRow(), 14);
    EXPECT_EQ(contains(line->sent, "Sysop\r\n"), access);
  }
}

TEST_F(GameSession, SysopMenuChangesAndSavesTheSettings) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(5, 0));
  script({{" "}, {"S"}, {"T"}, {"750\r"}, {"B"}, {"S"}, {"12x\r"}, {"T"}, {"\r"}, {"Q"}, {"I"}, {" "}, {"Q"},
          {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  const StatsRecord stats = storedStats();
  EXPECT_EQ(stats.turnsPerDay, 500);
  EXPECT_TRUE(stats.bellsOn);
  EXPECT_EQ(stats.sysopLevel, 12);
  auto turnsPrompt = screenAtStep(3);
  EXPECT_TRUE(contains(turnsPrompt->dump(), "Current Turns amount is 5")) << turnsPrompt->dump();
  EXPECT_TRUE(contains(turnsPrompt->row(21), "Enter new Turns amount, max. is 500 : "));
  EXPECT_TRUE(contains(line->sent, "Bells On\r\n"));
  // The instructions state the new allowance at once.
  EXPECT_TRUE(contains(screenAtStep(11)->dump(), "currently set to 500 per day.")) << screenAtStep(11)->dump();
}

// A caller who drops the line as soon as the finish order shows, before the
// race is settled, loses the stake and the race as a lost race would: the
// two races won keep their payoffs and the hung-up one costs its stake.
TEST_F(GameSession, HangingUpOnSeeingTheFinishLosesTheStake) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(12));
  std::array<std::uint8_t, kHorses> order{};
  auto hangUpAtTheFinish = [this] { line->hangUpOnSeeing = "Seventh: #"; };
  script({{" "}, {"P"}, {" "}, betOn("100", 1, 5, &order), {"Y"}, betOn("100", 1, 6, &order),
          {"Y", hangUpAtTheFinish}, betOn("300", 1, 7, &order)});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 1);
  EXPECT_TRUE(contains(line->sent, "Seventh: #")) << "the third race was shown";
  const PlayerRecord stored = storedPlayer();
  EXPECT_EQ(stored.racesToday, 3);
  EXPECT_EQ(stored.bankroll, 1000.0 + 500 + 500 - 300);
  EXPECT_EQ(stored.todayScore, 500.0 + 500 - 300);
}

// Another node's session in the same data folder, with that node's own
// caller and records; this session's are put back afterwards.
template <class Fn>
void onAnotherNode(const char* callerName, Fn fn) {
  GameState other;
  other.callerName = callerName;
  other.callerMinutes = session().door.minutesAllowed;
  ASSERT_TRUE(loadOrCreatePlayer(other).ok());
  ASSERT_TRUE(loadOrCreateStats(other).ok());
  fn(other);
}

// While the sysop sits in the menu, another node sets the day's high and,
// after midnight, pays it; the sysop's changes keep both.
TEST_F(GameSession, SysopMenuKeepsWhatOtherNodesWroteMeanwhile) {
  clock.fake().advanceMs((13 * 60 + 55) * 60 * 1000);  // the session starts at 23:55
  startTestSession(clock.now(), 60);
  session().user.userName = "Sam Spade";
  session().user.securityLevel = 10;
  session().engine.ansi = true;
  session().line.kind = CallerLineKind::Serial;
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(5, 0));
  auto setHigh = [] {
    onAnotherNode("Bob", [](GameState& other) {
      other.player.todayScore = 5000;
      EXPECT_TRUE(updateDailyHigh(other).ok());
    });
  };
  auto payAfterMidnight = [this] {
    clock.fake().advanceMs(10 * 60 * 1000);  // past midnight
    onAnotherNode("Bob", [](GameState& other) { EXPECT_TRUE(dailyAward(other).ok()); });
  };
  auto afterTheChanges = [] {
    const StatsRecord stats = storedStats();
    EXPECT_EQ(stats.turnsPerDay, 7);
    EXPECT_TRUE(stats.bellsOn);
    EXPECT_EQ(stats.dailyHighName, "No-One") << "Bob was paid: his high is spent";
    EXPECT_EQ(stats.dailyDate, "12/17/26") << "the award would be paid again";
  };
  auto highKept = [] {
    EXPECT_EQ(storedStats().dailyHighName, "Bob");
    EXPECT_EQ(storedStats().dailyHighScore, 5000.0);
  };
  script({{" "}, {"S"}, {"T", setHigh}, {"7\r"}, {"B", [&] { highKept(); payAfterMidnight(); }},
          {"Q", afterTheChanges}, {"Q"}, {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  EXPECT_EQ(storedPlayer(1).bankroll, 1500.0) << "paid once";
}

TEST_F(GameSession, SysopMenuRefusesValuesThatLockEveryoneOut) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(5, 0));
  script({{" "}, {"S"}, {"T"}, {"-5\r"}, {"T"}, {"0\r"}, {"S"}, {"99999\r"}, {"S"}, {"65535\r"}, {"Q"}, {"Q"},
          {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  const StatsRecord stats = storedStats();
  EXPECT_EQ(stats.turnsPerDay, 5);
  EXPECT_EQ(stats.sysopLevel, 65535);
  EXPECT_TRUE(contains(line->sent, "Turns must be 1 to 500 or no one can race; kept at 5."));
  EXPECT_TRUE(contains(line->sent, "No caller has a level above 65535; kept at 0."));
}

// A settings change that fails gives the busy flag back before the report
// and its pause: the other nodes need not wait on a session that is ending.
TEST_F(GameSession, SettingsThatFailGiveTheFlagBackBeforeTheReport) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(5, 0));
  bool reported = false, flagDuringReport = true;
  auto spoilSettings = [&] {
    std::filesystem::remove(kStatsFile);
    std::filesystem::create_directory(kStatsFile);
    clock.fake().at(clock.fake().elapsedMs() + 1, [&] {
      reported = contains(line->sent, "The game stops here");
      flagDuringReport = std::filesystem::exists(kBusyFlagFile);
    });
  };
  script({{" "}, {"S"}, {"T"}, {"7\r", spoilSettings}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  EXPECT_TRUE(contains(line->sent, std::string("Game file ") + kStatsFile + " cannot be opened")) << line->sent;
  EXPECT_TRUE(reported) << "checked during the report's pause";
  EXPECT_FALSE(flagDuringReport);
}

// Text that flows from the cursor after a cleared screen starts at the top
// left, whatever the previous screen left the cursor at (the title leaves it
// on row 23).
TEST_F(GameSession, InstructionsStartAtTheTop) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings(7));
  script({{" "}, {"I"}, {" "}, {"Q"}, {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  auto s = screenAtStep(2);
  EXPECT_EQ(s->text(1, 2, 49), std::string(20, ' ') + "\xFE Meadowlark Run Track Help \xFE") << s->dump();
  EXPECT_EQ(s->foreground(21, 2), 14);
  EXPECT_EQ(s->foreground(23, 2), 3);
  EXPECT_EQ(s->text(1, 10, 68), "       day is set by the sysop, and is currently set to 7 per day.  ");
  EXPECT_EQ(s->text(40, 15, 20), "Enjoy and Good Luck!");
}

TEST_F(GameSession, TitleScreen) {
  script({{" "}, {"Q"}, {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  auto s = screenAtStep(0);
  EXPECT_EQ(s->text(28, 3, 26), "Quillona Software Presents") << s->dump();
  EXPECT_EQ(s->foreground(28, 3), 13);
  EXPECT_EQ(s->foreground(13, 5), 1);  // the big title in blue
  EXPECT_EQ(s->text(52, 9, 3), "2.0");
  EXPECT_EQ(s->foreground(52, 9), 3);
  EXPECT_EQ(s->text(26, 11, 30), "The Animated Horse Racing Game");
  EXPECT_EQ(s->foreground(26, 11), 11);
  const int horseColors[kHorses] = {11, 10, 9, 14, 13, 12, 15};
  for (int row = 16; row <= 22; ++row) {
    const std::string text = s->row(row);
    const std::size_t at = text.find('~');
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_TRUE(text.substr(at, 4) == "~/\\^" || text.substr(at, 4) == "~<>^") << text;
    EXPECT_EQ(s->foreground(static_cast<int>(at) + 1, row), horseColors[row - 16]);
  }
  EXPECT_EQ(s->at(1, 23), '\xB1');
  EXPECT_EQ(s->foreground(1, 23), 2);
  EXPECT_EQ(s->cursorColumn(), 34);
  EXPECT_EQ(s->cursorRow(), 23);
}

TEST_F(GameSession, YourInfo) {
  PlayerRecord player = playedToday(2, 98765.4);
  player.todayScore = 1234.5;
  seedFiles(player, settings(6));
  script({{" "}, {"Y"}, {" "}, {"Q"}, {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  auto s = screenAtStep(2);
  EXPECT_EQ(s->text(32, 4, 17), "Y O U R   I N F O") << s->dump();
  const std::pair<int, const char*> values[] = {
      {10, "Sam Spade "}, {12, "1,234 "}, {14, "98,765 "}, {16, "2 of 6 "}, {18, "12/16/26 "}};
  for (auto [row, text] : values) {
    EXPECT_EQ(s->text(34, row, static_cast<int>(std::string(text).size())), text);
    EXPECT_EQ(s->foreground(34, row), 15);
    EXPECT_EQ(s->background(34, row), 1);
  }
  EXPECT_EQ(s->cursorRow(), 22);
}

// The player file becomes unusable while the caller sits in the menu: the
// save on leaving reports it to the caller and ends the session with 0, as
// at start, and no bulletin is written after it.
TEST_F(GameSession, SaveThatFailsEndsTheSessionWithTheReport) {
  seedFiles(playedToday(1, 4321), settings());
  auto spoilPlayerFile = [] {
    std::filesystem::remove(kPlayerFile);
    std::filesystem::create_directory(kPlayerFile);
  };
  script({{" "}, {"Q", spoilPlayerFile}, {"Q"}});
  EXPECT_EQ(exitCodeOf(playOnFreshState), 0);
  EXPECT_TRUE(contains(line->sent, std::string("Game file ") + kPlayerFile + " cannot be opened")) << line->sent;
  EXPECT_TRUE(contains(line->sent, "The game stops here; please tell the sysop."));
  EXPECT_FALSE(std::filesystem::exists(kBulletinFile));
}

TEST_F(GameSession, TodaysHighBeforeTheFirstRace) {
  seedFiles(newPlayerRecord(0, "Sam Spade", 60), settings());
  script({{" "}, {"P"}, {" "}});
  exitCodeOf(playOnFreshState);
  auto s = screenAtStep(2);
  const std::string text = "Today's High : No-One - 0";
  const int column = 41 - static_cast<int>(text.size()) / 2;
  EXPECT_EQ(s->text(column, 5, static_cast<int>(text.size())), text) << screenNow()->dump();
}

}  // namespace
