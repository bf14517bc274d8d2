#include "game/RaceModel.h"

#include "engine/Random.h"

namespace gallop {

void RaceState::resetHorses() {
  horses = {};
  finishOrder = {};
}

bool RaceState::everyHorsePast(int step) const {
  for (const HorseState& h : horses)
    if (h.position <= step) return false;
  return true;
}

int RaceState::firstFreePlace() const {
  for (int place = 1; place <= kHorses; ++place)
    if (finishOrder[static_cast<std::size_t>(place - 1)] == 0) return place;
  return 0;
}

int RaceState::placeOf(int horse) const {
  for (int place = 1; place <= kHorses; ++place)
    if (finishOrder[static_cast<std::size_t>(place - 1)] == horse) return place;
  return 0;
}

namespace {

// Facing right the horse's leading blank wipes the column it leaves; facing
// left the trailing blank does. The legs alternate every step.
const char* runningRight(int step) { return step % 2 ? " ~/\\^" : " ~<>^"; }
const char* runningLeft(int step) { return step % 2 ? "^/\\~ " : "^<>~ "; }

}  // namespace

// The lower lane is run left to right from the gate to the screen's edge, the
// upper lane right to left, and the lower lane again from the left edge to
// the finish; the steps in between turn the corners a piece at a time.
std::vector<FrameWrite> stepFrames(int horse, int p) {
  const int lower = 15 + horse;
  const int upper = 14 - horse;
  if (p >= 1 && p <= 41) return {{p + 34, lower, runningRight(p)}};
  switch (p) {
    case 42: return {{76, lower, " ~/\\"}};
    case 43: return {{77, lower, " ~<"}};
    case 44: return {{78, lower, " ~"}};
    case 45: return {{76, lower, "    "}, {78, upper, "^"}};
    case 46: return {{77, upper, "^<"}};
    case 47: return {{76, upper, "^/\\"}};
    case 48: return {{75, upper, "^<>~"}};
    default: break;
  }
  if (p >= 49 && p <= 121) return {{123 - p, upper, runningLeft(p)}};
  switch (p) {
    case 122: return {{2, upper, "<>~ "}};
    case 123: return {{2, upper, "\\~ "}};
    case 124: return {{2, upper, "~ "}};
    case 125: return {{2, upper, " "}};
    case 126: return {{2, lower, "^"}};
    case 127: return {{2, lower, "\\^"}};
    case 128: return {{2, lower, "<>^"}};
    case 129: return {{2, lower, "~/\\^"}};
    case 130: return {{2, lower, "  "}, {3, lower, " ~<>^"}};
    default: break;
  }
  if (p >= 131 && p <= kLastStep + 1) return {{p - 127, lower, runningRight(p)}};
  return {};
}

bool stepHorse(RaceState& race, int horse) {
  HorseState& h = race.horse(horse);
  if (h.finished || h.position > kLastStep) return false;
  ++h.position;
  return true;
}

std::array<std::uint8_t, kHorses> simulateFinishOrder() {
  RaceState race;
  while (!race.everyHorseHome()) {
    const int h = engine::randomBelow(kHorses) + 1;
    if (!stepHorse(race, h)) continue;
    if (race.horse(h).position > kLastStep) {
      race.finishOrder[static_cast<std::size_t>(race.firstFreePlace() - 1)] = static_cast<std::uint8_t>(h);
      race.horse(h).finished = true;
    }
  }
  return race.finishOrder;
}

}  // namespace gallop
