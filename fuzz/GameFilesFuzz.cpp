// Fuzz target for the game's record files: the player file, the settings,
// the top ten and the hall of fame. The first byte picks the file; the rest
// is what the file holds, in a scratch folder that is the current
// directory. Checks, for each record the bytes give, that writing it back
// gives the same bytes where the format allows (reserved bytes are zero, a
// text's length is cut to its field, a flag is 0 or 1); and, through the
// game's own readers, that a damaged or short file is reported (the session
// ends) and never written over, and that a sound one reads as its bytes.
// Seeds: fuzz/seeds/GameFiles/.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FuzzClock.h"
#include "ScratchFolder.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/StartupMessage.h"
#include "game/GameState.h"
#include "gamefiles/GamePaths.h"
#include "gamefiles/GameRecords.h"
#include "gamefiles/PlayerFile.h"
#include "gamefiles/ScoreFiles.h"

using namespace engine;

using namespace gallop;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void check(bool ok) {
  if (!ok) std::abort();
}

// Where a record keeps its texts (offset of the length byte, capacity) and
// its flags; the reserved bytes are its last 100.
struct Text {
  std::size_t at, capacity;
};
struct Layout {
  std::vector<Text> texts;
  std::vector<std::size_t> flags;
};

std::vector<Text> names(std::size_t first, int count) {
  std::vector<Text> texts;
  for (int i = 0; i < count; ++i) texts.push_back({first + 31 * static_cast<std::size_t>(i), 30});
  return texts;
}

const Layout kPlayer{{{4, 30}, {63, 8}}, {}};
const Layout kStats{{{0, 255}, {256, 255}, {512, 255}, {785, 255}, {1041, 10}, {1052, 10}, {1067, 30}, {1106, 10},
                     {1117, 30}, {1156, 10}},
                    {768}};
const Layout kTopTen{names(0, 10), {}};
const Layout kChamps{[] {
                       std::vector<Text> texts{{0, 3}};
                       for (const Text& t : names(4, 12)) texts.push_back(t);
                       return texts;
                     }(),
                     {}};

// The bytes as a sound writer would have left them.
template <std::size_t N>
std::array<std::uint8_t, N> normalized(std::array<std::uint8_t, N> bytes, const Layout& layout) {
  for (const Text& t : layout.texts)
    if (bytes[t.at] > t.capacity) bytes[t.at] = static_cast<std::uint8_t>(t.capacity);
  for (std::size_t f : layout.flags) bytes[f] = bytes[f] != 0;
  std::fill(bytes.end() - 100, bytes.end(), 0);
  return bytes;
}

template <std::size_t N>
std::array<std::uint8_t, N> firstRecord(const Bytes& file) {
  std::array<std::uint8_t, N> bytes{};
  std::copy_n(file.begin(), std::min(N, file.size()), bytes.begin());
  return bytes;
}

// Decoding and encoding again gives the bytes a sound writer leaves, and
// that image is stable.
template <class Record, std::size_t N>
Record roundTrip(const std::array<std::uint8_t, N>& bytes, const Layout& layout, Record (*decode)(std::span<const std::uint8_t, N>),
                 std::array<std::uint8_t, N> (*encode)(const Record&)) {
  const Record record = decode(bytes);
  const auto once = encode(record);
  check(once == normalized(bytes, layout));
  check(encode(decode(once)) == once);
  return record;
}

void checkRecords(const Bytes& file) {
  const PlayerRecord player = roundTrip(firstRecord<kPlayerRecordSize>(file), kPlayer, decodePlayer, encodePlayer);
  check(!damageIn(player).empty() || (isAmount(player.bankroll) && isAmount(player.todayScore)));
  const StatsRecord stats = roundTrip(firstRecord<kStatsRecordSize>(file), kStats, decodeStats, encodeStats);
  check(!damageIn(stats).empty() || isAmount(stats.dailyHighScore));
  const TopTenRecord top = roundTrip(firstRecord<kTopTenRecordSize>(file), kTopTen, decodeTopTen, encodeTopTen);
  if (damageIn(top).empty())
    for (double s : top.scores) check(isAmount(s));
  const ChampsRecord champ = roundTrip(firstRecord<kChampsRecordSize>(file), kChamps, decodeChamps, encodeChamps);
  if (damageIn(champ).empty())
    for (double s : champ.scores) check(isAmount(s));
}

// A new file each time: cutting a written file short makes the file system
// flush it, which costs milliseconds.
void writeFile(const char* path, const Bytes& bytes) {
  std::remove(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  check(static_cast<bool>(out));
}

Bytes readFileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a reader took the file; false when it reported it, which it
// must do with the file's name and a reason, and without ending the session.
bool reads(const FileStatus& status) {
  if (status.ok()) return true;
  check(!status.file.empty());
  return false;
}

// A one-record file: empty reads as none, short or damaged is reported, a
// sound one reads as its first record; the file is never changed.
template <class Record, std::size_t N>
void checkOneRecordFile(const char* path, const Bytes& file, FileResult<std::optional<Record>> (*read)(),
                        Record (*decode)(std::span<const std::uint8_t, N>),
                        std::array<std::uint8_t, N> (*encode)(const Record&)) {
  writeFile(path, file);
  std::optional<Record> got;
  auto result = read();
  const bool sound = reads(result.status);
  got = result.value;
  check(readFileBytes(path) == file);
  if (file.empty()) {
    check(sound && !got);
    return;
  }
  const Record expected = decode(firstRecord<N>(file));
  check(sound == (file.size() >= N && damageIn(expected).empty()));
  if (sound) check(got && encode(*got) == encode(expected));
}

// The top ten has no reader of its own: loading it makes an empty file new.
void checkTopTenFile(const Bytes& file) {
  writeFile(kTopTenFile, file);
  GameState state;
  const bool sound = reads(loadOrCreateTopTen(state));
  const Bytes after = readFileBytes(kTopTenFile);
  if (file.empty()) {
    check(sound && after.size() == kTopTenRecordSize);
    return;
  }
  check(after == file);
  const TopTenRecord expected = decodeTopTen(firstRecord<kTopTenRecordSize>(file));
  check(sound == (file.size() >= kTopTenRecordSize && damageIn(expected).empty()));
  if (sound) check(encodeTopTen(state.topTen) == encodeTopTen(expected));
}

// The caller's record found or added: records already there never change,
// a new one is added only after whole records, and the caller's record is
// the one with the caller's name.
void checkPlayerFile(const Bytes& file, bool nameFromFile) {
  writeFile(kPlayerFile, file);
  std::string name = "Jane Rider";
  if (nameFromFile && file.size() > kPlayerNameOffset)
    name = decodePlayer(firstRecord<kPlayerRecordSize>(file)).name.str();
  GameState state;
  state.callerName = name;
  state.callerMinutes = session().door.minutesAllowed;
  const bool sound = reads(loadOrCreatePlayer(state));
  const PlayerRecord& player = state.player;
  const Bytes after = readFileBytes(kPlayerFile);
  check(after.size() >= file.size() && std::equal(file.begin(), file.end(), after.begin()));
  if (!sound) {
    check(after == file);
    return;
  }
  check(playerNameMatches(encodePlayer(player), name));
  check(player.recordIndex >= 0 && damageIn(player).empty());
  const std::size_t end = (static_cast<std::size_t>(player.recordIndex) + 1) * kPlayerRecordSize;
  if (after.size() > file.size())
    check(file.size() % kPlayerRecordSize == 0 && after.size() == file.size() + kPlayerRecordSize && end == after.size());
  else
    check(end <= file.size() &&
          playerNameMatches(std::span<const std::uint8_t, kPlayerRecordSize>(after.data() + end - kPlayerRecordSize,
                                                                             kPlayerRecordSize),
                            name));

  // Each whole record reads as its bytes, or is reported.
  const auto count = static_cast<std::int32_t>(after.size() / kPlayerRecordSize);
  for (std::int32_t i = 0; i < std::min(count, 4); ++i) {
    auto read = readPlayerAt(i);
    if (!reads(read.status)) continue;
    const std::optional<PlayerRecord>& got = read.value;
    check(got && got->recordIndex == i && damageIn(*got).empty());
  }
  auto beyond = readPlayerAt(count);
  check(reads(beyond.status) && !beyond.value);
}

FuzzClock* fuzzClock = nullptr;

// A local session in the input's door context; the reports' pauses cost
// nothing.
void startGameSession() {
  doorContext().setClock(fuzzClock);
  session().line.kind = CallerLineKind::Local;
  session().door.minutesAllowed = 60;
  setStartupMessageSink([](std::string_view) {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static FuzzClock clock;
  fuzzClock = &clock;
  fuzz::enterScratchFolder("gamefiles-fuzz");
  std::error_code failed;
  if (!fs::create_directory(kDataDir, failed)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Bytes file(data + 1, data + size);
  checkRecords(file);

  DoorContextScope context;
  startGameSession();
  switch (data[0] % 5) {
    case 0:
    case 1:
      checkPlayerFile(file, data[0] % 5 == 1);
      std::remove(kPlayerFile);
      break;
    case 2:
      checkOneRecordFile(kStatsFile, file, readStatsFile, decodeStats, encodeStats);
      std::remove(kStatsFile);
      break;
    case 3:
      checkTopTenFile(file);
      std::remove(kTopTenFile);
      break;
    default:
      checkOneRecordFile(kChampsFile, file, readChampsFile, decodeChamps, encodeChamps);
      std::remove(kChampsFile);
      break;
  }
  return 0;
}
