#pragma once
// One race as data: where each horse is, who has finished, and the places.
// Nothing here draws; the race screen turns each step into the writes that
// stepFrames describes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gallop {

inline constexpr int kHorses = 7;
// A horse is home once it has run more steps than this.
inline constexpr int kLastStep = 175;
// Once every horse is past this step all are on the upper stretch, so the
// finish column can be drawn without a horse running over it.
inline constexpr int kFinishColumnStep = 85;

struct HorseState {
  std::uint8_t position = 0;  // steps run so far
  bool finished = false;      // the finish has been recorded
};

struct RaceState {
  std::array<HorseState, kHorses> horses{};  // index 0 is horse 1
  std::array<std::uint8_t, kHorses> finishOrder{};  // horse numbers by place; 0 free
  std::int32_t currentBet = 0;
  std::uint8_t chosenHorse = 0;

  HorseState& horse(int k) { return horses[static_cast<std::size_t>(k - 1)]; }
  const HorseState& horse(int k) const { return horses[static_cast<std::size_t>(k - 1)]; }

  // Back to the gate; bet and horse are kept (the betting loop owns them).
  void resetHorses();
  bool everyHorsePast(int step) const;
  bool everyHorseHome() const { return everyHorsePast(kLastStep); }
  // 1-based place for the next arrival; 0 when all seven are taken.
  int firstFreePlace() const;
  // Place 1-7 the horse took; 0 when it has not finished.
  int placeOf(int horse) const;
};

// One write of a horse's step: move to (column, row), send text.
struct FrameWrite {
  int column;
  int row;
  std::string text;
  bool operator==(const FrameWrite&) const = default;
};

// The writes that draw horse k (1-7) arriving at step p (1-176), before its
// colour code. Steps outside 1-176 draw nothing.
std::vector<FrameWrite> stepFrames(int horse, int step);

// Moves horse k one step when it has not finished; true when it moved.
bool stepHorse(RaceState& race, int horse);

// Runs a whole race with no drawing, drawing each tick's horse from the
// seedable generator exactly as the animated race does; returns the order.
std::array<std::uint8_t, kHorses> simulateFinishOrder();

}  // namespace gallop
