#include "tools/screens/RaceFrames.h"

#include <algorithm>
#include <regex>

#include "tests/support/VtermScreen.h"
#include "tools/screens/CellImage.h"

namespace screens {

namespace {

constexpr int kHorses = 7;
constexpr int kTickMs = 20;
// A frame at least this long: five moves at the start of a race.
constexpr int kFrameMs = 100;
// The last frame stays this long before the animation starts again.
constexpr int kLastFrameMs = 4000;

// The door's pauses: the screen before the text shows this long, or with
// after, the screen up to the next cursor move once the text came.
struct Pause {
  const char* text;
  int ms;
  bool after;
};
constexpr Pause kPauses[] = {
    {"They're OFF", 1000, false},  // the horses at the gate
    {"They're OFF", 600, true},
    {"Seventh: #", 500, true},  // every horse home, before the payoff
    {"Your Horse", 1500, true},
};

// The race cut before each ESC.
std::vector<std::string> pieces(const std::string& race) {
  std::vector<std::string> out;
  for (const char c : race) {
    if (out.empty() || c == '\x1b') out.emplace_back();
    out.back() += c;
  }
  return out;
}

bool isMove(const std::string& piece) {
  static const std::regex move("\x1b\\[[0-9]+;[0-9]+f[^\x1b]*");
  return std::regex_match(piece, move);
}

// A tick: the moving horse's colour (always bright, on black), then
// straight to its lane.
bool startsTick(const std::vector<std::string>& all, std::size_t i) {
  static const std::regex colour("\x1b\\[;1;3[0-7]m");
  return i + 2 < all.size() && std::regex_match(all[i], colour) && all[i + 1] == "\x1b[40m" && isMove(all[i + 2]);
}

}  // namespace

std::vector<Frame> raceFrames(VtermScreen& screen, const std::string& race) {
  std::vector<Frame> frames;
  const std::vector<std::string> all = pieces(race);
  int home = 0;  // horses past the post: a tick that picks one moves nobody
  int shown = 0;
  int pauseMs = 0;  // a pause that ends at the next cursor move
  std::size_t fed = 0;
  auto cut = [&](int ms) {
    frames.push_back({cellImage(screen), ms, fed});
    shown = 0;
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string& piece = all[i];
    if (pauseMs && isMove(piece)) {
      cut(shown + pauseMs);
      pauseMs = 0;
    }
    for (const Pause& pause : kPauses) {
      if (piece.find(pause.text) == std::string::npos) continue;
      if (pause.after) pauseMs = pause.ms;
      else cut(shown + pause.ms);
    }
    if (startsTick(all, i)) {
      if (shown >= kFrameMs) cut(shown);
      // On average 7 / (7 - home) ticks pass per move once horses are home.
      shown += kTickMs * kHorses / (kHorses - std::min(home, kHorses - 1));
    }
    if (piece.find(": #") != std::string::npos) ++home;
    screen.feed(piece);
    fed += piece.size();
  }
  cut(shown + kLastFrameMs);
  return frames;
}

}  // namespace screens
