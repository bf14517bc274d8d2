// Plays the doors through door-launcher as a scripted caller and keeps the
// caller's screen at chosen moments, for the pictures scripts/screenshots
// makes. For each shot NAME it writes NAME.bin, the 80 x 25 cells (see
// CellImage.h), and NAME.raw, every byte the door sent the caller up to that
// moment (telnet taken out). The race animation goes to NAME/ as frames
// 0000.bin, ... with 0000.txt, ... holding each frame's delay as apngasm
// reads it ("delay=120/1000").
//
//   screen-capture --out DIR [--show] [NAME...]
//
// Only the visits holding a named shot are played (all without names), and
// each only as far as its last named shot. --show prints each kept screen.
// The door gets DOORS_RANDOM_SEED from this program's environment.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/VtermScreen.h"
#include "tools/bbs/BuildOutputs.h"
#include "tools/node/DoorProcess.h"
#include "tools/bbs/LoopbackConnection.h"
#include "tools/bbs/TelnetCaller.h"
#include "tools/screens/CellImage.h"
#include "tools/screens/RaceFrames.h"
#include "tools/screens/Visits.h"

namespace fs = std::filesystem;
using namespace screens;

namespace {

// Long enough for a whole race on a busy machine.
constexpr int kWaitMs = 120000;
// The screen is whole once the door has been quiet this long.
constexpr int kQuietMs = 400;
constexpr int kRaceMs = 120000;

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Options {
  fs::path out;
  bool show = false;
  std::set<std::string> names;
};

class Run {
 public:
  Run(const Options& options, fs::path scratch) : options_(options), scratch_(std::move(scratch)) {}
  bool play(const Visit& visit, std::size_t lastStep);

 private:
  bool wait(bbs::TelnetCaller& caller, const std::string& text);
  void settle(bbs::TelnetCaller& caller);
  bool keep(const std::string& name, const VtermScreen& screen, const std::string& data);
  bool race(bbs::TelnetCaller& caller, const std::string& name, const std::string& until,
            const std::string& halfway);

  const Options& options_;
  fs::path scratch_;
  VtermScreen* screen_ = nullptr;
};

bool Run::wait(bbs::TelnetCaller& caller, const std::string& text) {
  if (caller.pumpUntil(kWaitMs, [&] { return screen_->rowContaining(text) != 0; })) {
    settle(caller);
    return true;
  }
  std::fprintf(stderr, "screen-capture: \"%s\" did not come; the screen:\n%s", text.c_str(), screen_->dump().c_str());
  return false;
}

void Run::settle(bbs::TelnetCaller& caller) {
  const std::int64_t end = nowMs() + 5000;
  std::size_t seen = caller.data().size();
  while (nowMs() < end && caller.pump(kQuietMs) && caller.data().size() != seen) seen = caller.data().size();
}

bool Run::keep(const std::string& name, const VtermScreen& screen, const std::string& data) {
  if (options_.show) std::fprintf(stderr, "== %s\n%s", name.c_str(), screen.dump().c_str());
  if (!writeFile(options_.out / (name + ".bin"), cellImage(screen)) ||
      !writeFile(options_.out / (name + ".raw"), data)) {
    std::fprintf(stderr, "screen-capture: cannot write %s in %s\n", name.c_str(), options_.out.c_str());
    return false;
  }
  return true;
}

bool Run::race(bbs::TelnetCaller& caller, const std::string& name, const std::string& until,
               const std::string& halfway) {
  const std::string before = caller.data();
  std::string race;
  caller.onData([&](std::string_view bytes) {
    screen_->feed(bytes);
    race += bytes;
  });
  const bool done = caller.pumpUntil(kRaceMs, [&] { return screen_->rowContaining(until) != 0; });
  if (!done) {
    std::fprintf(stderr, "screen-capture: the race did not end; the screen:\n%s", screen_->dump().c_str());
    return false;
  }
  VtermScreen replay;
  replay.feed(before);
  const std::vector<Frame> frames = raceFrames(replay, race);
  const fs::path folder = options_.out / name;
  fs::create_directories(folder);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    char base[24];
    std::snprintf(base, sizeof base, "%04zu", i);
    if (!writeFile(folder / (std::string(base) + ".bin"), frames[i].cells) ||
        !writeFile(folder / (std::string(base) + ".txt"), "delay=" + std::to_string(frames[i].ms) + "/1000\n"))
      return false;
  }
  if (options_.show) std::fprintf(stderr, "== %s: %zu frames\n", name.c_str(), frames.size());
  // The still of the race half run: the frame showing at half its time.
  int total = 0;
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) total += frames[i].ms;
  std::size_t i = 0;
  for (int at = frames[0].ms; i + 1 < frames.size() && at <= total / 2; at += frames[++i].ms) {
  }
  VtermScreen still;
  still.feed(before + race.substr(0, frames[i].fed));
  if (!halfway.empty() && !keep(halfway, still, before + race.substr(0, frames[i].fed))) return false;
  caller.onData([this](std::string_view bytes) { screen_->feed(bytes); });
  return true;
}

// door-launcher --once on a free port; the port it says it listens on.
int startLauncher(const fs::path& root, const Visit& visit, bbs::DoorProcess& process) {
  const auto launcher = bbs::launcherBinary();
  const auto door = bbs::doorBinary(visit.door);
  if (!launcher || !door) {
    std::fprintf(stderr, "screen-capture: no %s or door-launcher in %s\n", visit.door.c_str(),
                 bbs::buildDir().c_str());
    return -1;
  }
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  bbs::DoorStart start;
  start.binary = *launcher;
  start.folder = root;
  start.args = {"--door",  door->string(), "--door-dir", (root / visit.door).string(),
                "--base",  (root / "nodes").string(), "--name", visit.caller,
                "--level", std::to_string(visit.level), "--port", "0", "--once"};
  start.out = out[1];
  start.log = root / "launcher.log";
  process = bbs::DoorProcess::start(start);
  close(out[1]);
  std::string banner;
  char c = 0;
  pollfd p{out[0], POLLIN, 0};
  while (banner.find('\n') == std::string::npos && poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1)
    banner.push_back(c);
  close(out[0]);
  int port = -1;
  std::sscanf(banner.c_str(), "listening on 127.0.0.1:%d", &port);
  return port;
}

bool Run::play(const Visit& visit, std::size_t lastStep) {
  bbs::DoorProcess launcher;
  const int port = startLauncher(scratch_, visit, launcher);
  const int fd = port > 0 ? bbs::connectToLoopback(port) : -1;
  if (fd < 0) {
    std::fprintf(stderr, "screen-capture: door-launcher for %s did not start\n", visit.door.c_str());
    return false;
  }
  VtermScreen screen;
  screen_ = &screen;
  bbs::TelnetCaller caller(fd, fd, true);
  caller.onData([&](std::string_view bytes) { screen.feed(bytes); });
  for (std::size_t i = 0; i <= lastStep; ++i) {
    const Step& step = visit.steps[i];
    bool ok = true;
    switch (step.kind) {
      case Step::wait: ok = wait(caller, step.text); break;
      case Step::keys: caller.send(step.text); break;
      case Step::shot:
        if (step.text.empty()) break;
        if (options_.names.empty() || options_.names.count(step.text)) ok = keep(step.text, screen, caller.data());
        break;
      case Step::race:
        ok = race(caller, step.text, step.until, step.halfway);
        break;
    }
    if (!ok) return false;
  }
  caller.hangUp();
  launcher.waitExit(10000);
  return true;
}

std::size_t lastWantedStep(const Visit& visit, const std::set<std::string>& names) {
  std::size_t last = visit.steps.size();  // none
  for (std::size_t i = 0; i < visit.steps.size(); ++i) {
    const Step& step = visit.steps[i];
    if (step.text.empty()) continue;
    if ((step.kind == Step::shot || step.kind == Step::race) && (names.empty() || names.count(step.text))) last = i;
  }
  return last;
}

int usage() {
  std::fprintf(stderr, "usage: screen-capture --out DIR [--show] [NAME...]\nshots:");
  for (const Visit& visit : visits())
    for (const Step& step : visit.steps)
      if ((step.kind == Step::shot || step.kind == Step::race) && !step.text.empty()) std::fprintf(stderr, " %s", step.text.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) options.out = argv[++i];
    else if (arg == "--show") options.show = true;
    else if (arg.rfind("--", 0) == 0) return usage();
    else options.names.insert(arg);
  }
  if (options.out.empty()) return usage();
  std::set<std::string> unknown = options.names;
  for (const Visit& visit : visits())
    for (const Step& step : visit.steps) unknown.erase(step.text);
  if (!unknown.empty()) {
    std::fprintf(stderr, "screen-capture: no shot named %s\n", unknown.begin()->c_str());
    return usage();
  }
  std::error_code ec;
  fs::create_directories(options.out, ec);
  char name[] = "/tmp/screensXXXXXX";
  if (!mkdtemp(name)) return 1;
  const fs::path scratch = name;
  bool ok = prepareDoorFolders(scratch);
  Run run(options, scratch);
  // A visit may need what the door's earlier visits left (scores, guests):
  // those are played whole.
  const std::vector<Visit>& all = visits();
  for (std::size_t v = 0; v < all.size(); ++v) {
    std::size_t last = lastWantedStep(all[v], options.names);
    bool later = false;
    for (std::size_t w = v + 1; w < all.size(); ++w)
      later = later || (all[w].door == all[v].door && lastWantedStep(all[w], options.names) < all[w].steps.size());
    if (later) last = all[v].steps.size() - 1;
    if (ok && last < all[v].steps.size()) ok = run.play(all[v], last);
  }
  fs::remove_all(scratch, ec);
  return ok ? 0 : 1;
}
