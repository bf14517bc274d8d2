#pragma once
// The texts the guest book shows when one of its files fails, as the door
// writes them (LF before CR).
namespace ledger::messages {

inline constexpr const char kCannotReadIndex[] = "\n\rCan't open file guest.usr\n\r";
inline constexpr const char kCannotWriteIndex[] = "\n\rCant open file guest.usr\n\r";
inline constexpr const char kCannotOpenGuest[] = "Cannot open file";
inline constexpr const char kCannotReadQuestions[] =
    "\n\rWarning, Cannot Find Question File!\n\rPress any key to continue.\n\r";
inline constexpr const char kCannotWriteQuestions[] = "\n\rCant open file for output!\n\r";
inline constexpr const char kCannotOpenSysopFile[] = "Cannot open Sysop.cfg file";
inline constexpr const char kClearingAnswers[] =
    "                        Please wait, clearing answers....\n\r\n\r";

}  // namespace ledger::messages
