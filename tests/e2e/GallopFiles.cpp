/*
 * Reads and writes gallop's player file as a run of fixed-size records, decoded and encoded
 * through the game's own record functions; the reader also keeps the file's byte size, so a
 * trailing partial record still shows.
 */
#include "GallopFiles.h"

#include <array>
#include <fstream>

namespace e2e {

namespace fs = std::filesystem;

// Returns the first record with that name, a pointer valid while this PlayerFile lives.
const PlayerRecord* PlayerFile::find(std::string_view name) const {
  for (const PlayerRecord& r : records)
    if (r.name == name) return &r;
  return nullptr;
}

PlayerFile readPlayerFile(const fs::path& trackDat) {
  PlayerFile file;
  std::error_code ec;
  file.size = fs::file_size(trackDat, ec);
  // A missing file gives size 0 and no records.
  if (ec) return file;
  std::ifstream in(trackDat, std::ios::binary);
  std::array<std::uint8_t, kPlayerRecordSize> bytes{};
  // A trailing partial record fails the read and is dropped.
  while (in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    file.records.push_back(decodePlayer(bytes));
  return file;
}

void writePlayerFile(const fs::path& trackDat, const std::vector<PlayerRecord>& records) {
  fs::create_directories(trackDat.parent_path());
  // Truncates, so the file holds exactly these records in order.
  std::ofstream out(trackDat, std::ios::binary | std::ios::trunc);
  for (const PlayerRecord& r : records) {
    const auto bytes = encodePlayer(r);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
}

}  // namespace e2e
