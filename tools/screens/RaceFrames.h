#pragma once
// A race as the frames of an animation, cut by what the door sent and not by
// when it came, so that the same race gives the same frames on a busy
// machine: the door moves one horse a tick, and the ticks are the clock of
// the animation. The pauses the door makes on purpose (the start, the
// payoff) are known by their texts.
#include <cstddef>
#include <string>
#include <vector>

class VtermScreen;

namespace screens {

struct Frame {
  std::string cells;  // a cell image
  int ms;             // how long it shows
  std::size_t fed;    // bytes of the race drawn on it
};

// screen shows what came before the race; it is fed the race as it is cut.
std::vector<Frame> raceFrames(VtermScreen& screen, const std::string& race);

}  // namespace screens
