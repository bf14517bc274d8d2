#include "game/RaceScreen.h"

#include <string>

#include "engine/SessionLoop.h"
#include "engine/Output.h"
#include "engine/Random.h"
#include "game/GameIdentity.h"

namespace gallop {

namespace {

constexpr const char* kHorseColors[kHorses] = {"^\\0B", "^\\0A", "^\\09", "^\\0E", "^\\0D", "^\\0C", "^\\0F"};
constexpr const char* kLabelColors[kHorses] = {"^\\4B", "^\\4A", "^\\49", "^\\4E", "^\\4D", "^\\4C", "^\\4F"};
constexpr const char* kStandingHorse = "~\xD6\xB7^";

constexpr int kResultsRow = 5;
constexpr int kMessageRow = 10;
constexpr int kGateColumn = 40;
constexpr int kFinishColumn = 50;
constexpr int kPostColumn = 57;

int lowerLane(int horse) { return 15 + horse; }

void putText(int column, int row, std::string_view text) {
  engine::gotoXY(column, row);
  engine::sendText(text);
}

void putColorText(int column, int row, std::string_view text) {
  engine::gotoXY(column, row);
  engine::sendColorText(text);
}

void drawStatusBox() {
  const std::string rule(78 - 2, '\xCD');
  // Row 1: the top edge with the title bar, the name from column 33; the
  // version goes in the blanks after it, at column 48.
  std::string top = "^\\19\xC9" + rule.substr(0, 29) + "^\\1F[" + kGameName + "     ]^\\19";
  top += rule.substr(0, 78 - 2 - 29 - 21) + "\xBB";
  putColorText(2, 1, top);
  // Row 2: bet, race and allowance.
  putColorText(2, 2, "^\\19\xBA" + std::string(77 - 1, ' ') + "\xBA");
  putColorText(5, 2, "^\\1ACurrent Bet  :");
  putColorText(20, 2, "^\\1F$");
  putColorText(45, 2, "^\\1ACurrent Race :");
  putColorText(64, 2, "^\\1Aof");
  // Row 3: horse and bankroll.
  putColorText(2, 3, "^\\19\xBA" + std::string(77 - 1, ' ') + "\xBA");
  putColorText(11, 3, "^\\1AHorse  :");
  putColorText(20, 3, "^\\1F#");
  putColorText(49, 3, "^\\1ABankRoll :");
  putColorText(60, 3, "^\\1F$");
  // Row 4: the bottom edge.
  putColorText(2, 4, "^\\19\xC8" + rule + "\xBC");
}

// Dashes in two greys with a dark post every eight columns. Every dash
// carries its own colour code, so the rail goes out a post at a time to stay
// within the 255 characters of one send.
void drawInnerRail(int row) {
  for (int post = 1; post <= 79; post += 8) {
    std::string piece = "^\\08\xC5";
    for (int column = post + 1; column < post + 8 && column <= 79; ++column)
      piece += column % 2 ? "^\\0F\xC4" : "^\\07\xC4";
    putColorText(post, row, piece);
  }
}

std::string outerRail() {
  std::string rail = "^\\07";
  for (int column = 1; column <= 79; ++column) rail += column % 8 == 1 ? '\xD8' : '\xCD';
  return rail;
}

}  // namespace

const char* horseColor(int horse) { return kHorseColors[horse - 1]; }
const char* horseLabelColor(int horse) { return kLabelColors[horse - 1]; }

void drawTrack() {
  engine::clearScreen();
  drawStatusBox();
  putColorText(2, kResultsRow, "^\\40" + std::string(78, ' '));
  putColorText(2, 6, "^\\02" + std::string(78, '\xB1'));
  // The judges' stand beside the upper stretch.
  putColorText(21, 7, "^\\70\xDC\xDF\xDF\xDC");
  putColorText(20, 8, "^\\70\xDB\xB3\xFE\xB3\xDB");
  drawInnerRail(14);
  putColorText(1, 15, outerRail());
  putColorText(1, 23, "^\\02" + std::string(79, '\xB2'));
  engine::sendColorText("^\\0F");
}

void setStartingGate(RaceState& race) {
  race.resetHorses();
  for (int k = 1; k <= kHorses; ++k) {
    putColorText(kGateColumn, lowerLane(k),
                 std::string("^\\0F\xDE^\\70") + char('0' + k) + "^\\08\xDD");
  }
  for (int k = 1; k <= kHorses; ++k) {
    putColorText(36, lowerLane(k), std::string(horseColor(k)) + kStandingHorse);
  }
}

void advanceHorse(RaceState& race, int horse) {
  engine::sendColorText(horseColor(horse));
  if (!stepHorse(race, horse)) return;
  for (const FrameWrite& w : stepFrames(horse, race.horse(horse).position)) putText(w.column, w.row, w.text);
}

void recordFinish(RaceState& race, int horse, int place) {
  struct Label {
    int column;
    const char* text;
  };
  static constexpr Label kLabels[kHorses] = {{4, "WIN: #"},     {13, "PLACE: #"}, {24, "SHOW: #"},
                                             {34, "Fourth: #"}, {46, "Fifth: #"}, {57, "Sixth: #"},
                                             {68, "Seventh: #"}};
  if (place < 1 || place > kHorses) return;
  engine::sendColorText(horseLabelColor(horse));
  race.finishOrder[static_cast<std::size_t>(place - 1)] = static_cast<std::uint8_t>(horse);
  const Label& label = kLabels[place - 1];
  putText(label.column, kResultsRow, std::string(label.text) + char('0' + horse));
}

namespace {

void drawFinishColumn() {
  static constexpr char kLetters[kHorses] = {'F', 'I', 'N', 'I', 'S', 'H', '\xFE'};
  for (int k = 1; k <= kHorses; ++k) {
    putColorText(kFinishColumn, lowerLane(k),
                 std::string("^\\0F\xDE^\\70") + kLetters[k - 1] + "^\\08\xDD^\\0E  " + char('0' + k));
  }
}

void bringHome(RaceState& race, int horse, bool bells) {
  if (bells) engine::sendChar('\x07');
  recordFinish(race, horse, race.firstFreePlace());
  putColorText(kFinishColumn, lowerLane(horse), std::string(horseColor(horse)) + kStandingHorse);
  race.horse(horse).finished = true;
  engine::sendColorText("^\\07");
  for (int row = lowerLane(1); row <= lowerLane(kHorses); ++row) putText(kPostColumn, row, "\xB0");
}

}  // namespace

void runRace(RaceState& race, bool bells) {
  engine::gotoXY(31, kMessageRow);
  putColorText(30, kMessageRow, "^\\0FAnnnnnnnnd They're OFF^\\0F!");
  engine::sleepMs(600);
  putText(30, kMessageRow, std::string(45, ' '));

  bool finishColumnDrawn = false;
  while (!race.everyHorseHome()) {
    // The race waits for no key, so a hang-up is looked for here; the race
    // is then lost unsaved, bet and count together.
    engine::endIfConnectionLost();
    const int h = engine::randomBelow(kHorses) + 1;
    engine::sleepMs(20);
    // A horse already home costs the tick and moves nobody.
    if (!race.horse(h).finished) advanceHorse(race, h);
    if (!finishColumnDrawn && race.everyHorsePast(kFinishColumnStep)) {
      drawFinishColumn();
      finishColumnDrawn = true;
    }
    for (int k = 1; k <= kHorses; ++k) {
      if (race.horse(k).position > kLastStep && !race.horse(k).finished) bringHome(race, k, bells);
    }
  }
}

}  // namespace gallop
