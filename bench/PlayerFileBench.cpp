// How long the player-file scans take on a file of 100,000 callers, beside a
// plain sequential read of the same file: finding a caller (the last one,
// and a name that is not there) and rebuilding the top ten.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gamefiles/GameData.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/GameRecords.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/TopTen.h"

using namespace gallop;

namespace {

constexpr int kCallers = 100000;
constexpr int kRounds = 25;

std::string callerName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "Caller %06d", i);
  return name;
}

void writePlayerFile() {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> money(-5000.0, 5000000.0);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(kCallers) * kPlayerRecordSize);
  for (int i = 0; i < kCallers; ++i) {
    PlayerRecord r = newPlayerRecord(i, callerName(i), 60);
    r.bankroll = money(random);
    auto one = encodePlayer(r);
    bytes.append(one.begin(), one.end());
  }
  std::ofstream(kPlayerFile, std::ios::binary) << bytes;
}

// The same file read front to back in 1 MiB blocks, doing nothing with it.
long plainRead() {
  int fd = open(kPlayerFile, O_RDONLY | O_CLOEXEC);
  static std::vector<char> block(1 << 20);
  long total = 0;
  for (ssize_t n; (n = read(fd, block.data(), block.size())) > 0;) total += n + block[0];
  close(fd);
  return total;
}

struct Figures {
  double medianMs, bestMs;
};

// Each round runs every piece of work once, in turn, so that a busy machine
// slows them all alike and the ratios stay fair.
std::vector<Figures> measure(const std::vector<std::function<void()>>& work) {
  for (const auto& w : work) w();  // warm up
  std::vector<std::vector<double>> ms(work.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < work.size(); ++i) {
      auto start = std::chrono::steady_clock::now();
      work[i]();
      ms[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::vector<Figures> out;
  for (auto& m : ms) {
    std::sort(m.begin(), m.end());
    out.push_back({m[m.size() / 2], m.front()});
  }
  return out;
}

}  // namespace

int main() {
  char folder[] = "/tmp/player-file-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  std::filesystem::create_directory("data");
  writePlayerFile();

  volatile long sink = 0;
  std::int32_t lastIndex = 0, absentIndex = 0;
  GameData state;
  const auto figures = measure({
      [&] { sink = sink + plainRead(); },
      [&] {
        state.callerName = callerName(kCallers - 1);
        if (loadOrCreatePlayer(state).ok()) lastIndex = state.player.recordIndex;
      },
      [&] { absentIndex = findPlayerIndex(state.files, "Nobody At All").value; },
      [&] { state.topTen = topTenOfPlayerFile(state.files).value; },
      [&] { sink = sink + rebuildTopTen(state).ok(); },
  });
  const Figures& read = figures[0];

  const double mib = static_cast<double>(kCallers) * kPlayerRecordSize / (1 << 20);
  std::printf("player file: %d callers, %.1f MiB, warm cache, median (best) of %d rounds\n", kCallers, mib, kRounds);
  auto row = [&](const char* what, const Figures& f) {
    std::printf("  %-34s %7.2f ms (%6.2f)  %4.2fx the plain read\n", what, f.medianMs, f.bestMs,
                f.medianMs / read.medianMs);
  };
  row("plain sequential read", figures[0]);
  row("find the last caller", figures[1]);
  row("find a name not in the file", figures[2]);
  row("top ten from the player file", figures[3]);
  row("rebuild the top ten (and write it)", figures[4]);
  std::printf("  (last caller found at %d, absent name gave %d)\n", lastIndex, absentIndex);

  std::filesystem::current_path(home);
  std::filesystem::remove_all(folder);
  return 0;
}
