#pragma once
// Where the game keeps its files: "data" below the door's current directory,
// with the platform's separator. The names must stay as they are, since
// other copies of the door on the same folder look for exactly these.
#include <algorithm>
#include <string>
#include <string_view>

namespace gallop {

#ifdef _WIN32
#define GALLOP_DATA_DIR "data\\"
#else
#define GALLOP_DATA_DIR "data/"
#endif

inline constexpr const char kDataDir[] = "data";
inline constexpr const char kPlayerFile[] = GALLOP_DATA_DIR "Track.Dat";
inline constexpr const char kStatsFile[] = GALLOP_DATA_DIR "Stats.Dat";
inline constexpr const char kTopTenFile[] = GALLOP_DATA_DIR "HighScor.Dat";
inline constexpr const char kChampsFile[] = GALLOP_DATA_DIR "HallFame.Dat";
inline constexpr const char kBusyFlagFile[] = GALLOP_DATA_DIR "busy.$$$";
// A file's name in texts the caller sees: always with the backslash the
// game's screens have always shown, whatever separator the disk uses.
inline std::string shownFileName(std::string_view path) {
  std::string shown(path);
  std::replace(shown.begin(), shown.end(), '/', '\\');
  return shown;
}

// Written to the current directory for the BBS to show.
inline constexpr const char kBulletinFile[] = "TRACKTOP.ANS";

}  // namespace gallop
