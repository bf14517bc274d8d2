#pragma once
// The busy flag as a file: taken with exclusive creation, and broken only
// when it is still the very file that was waited on.
#include <cstdint>
#include <string>
#include <string_view>

namespace gallop {

struct FlagIdentity {
  std::uint64_t device = 0, inode = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanos = 0;
  bool operator==(const FlagIdentity&) const = default;
};

// The text other copies of the door write (they wrote DOS line ends).
inline constexpr std::string_view kBusyFlagText = "BUSY BUSY BUSY\r\n";

// Removes the flag if it is still the one seen; a flag taken by someone
// else in the meantime stays. False with error when it cannot be removed.
bool breakFlagIfUnchanged(const char* path, const FlagIdentity& seen, std::string& error);

// Removes the flag if it is still this process's own.
void releaseOwnFlag(const char* path, const FlagIdentity& own);

// The platform's calls.
enum class FlagTake { taken, heldByOther, failed };
FlagTake createFlagFile(const char* path, FlagIdentity& own, std::string& error);

enum class FlagLook { absent, present, failed };
FlagLook lookAtFlag(const char* path, FlagIdentity& seen, std::string& error);

// Moves the flag aside and deletes it if it is the one expected; another
// flag goes back under its name unless that has been taken again meanwhile.
// True also when there is no flag to move.
bool dropFlagIfStill(const char* path, const FlagIdentity& expected, std::string& error);

// Deletes the flag just found to be this process's own.
void deleteOwnFlag(const char* path, const FlagIdentity& own);

}  // namespace gallop
