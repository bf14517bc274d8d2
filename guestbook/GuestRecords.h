#pragma once
// The guest book's binary files as plain data, and their byte images:
// guest.usr (the index), user1 to user999 (one guest's answers) and vl.que
// (the questions). Texts are NUL-ended in fixed-size fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

inline constexpr int kMaxGuests = 999;
inline constexpr int kIndexEntries = 1000;
inline constexpr std::size_t kNameField = 40;  // up to 39 characters and a NUL
inline constexpr std::size_t kIndexFileSize = 4 + kIndexEntries * kNameField;  // 40004

inline constexpr int kQuestionCount = 30;
inline constexpr std::size_t kAnswerField = 71;
inline constexpr std::size_t kGuestFileSize = 4 + (kQuestionCount + 1) * kAnswerField;  // 2205

inline constexpr std::size_t kQuestionField = 81;
inline constexpr std::size_t kHeadingField = 16;
inline constexpr std::size_t kHeadingsOffset = (kQuestionCount + 1) * kQuestionField;  // 2511
inline constexpr std::size_t kQuestionFileSize = kHeadingsOffset + (kQuestionCount + 1) * kHeadingField;  // 3007

inline constexpr std::size_t kNameLength = kNameField - 1;
inline constexpr char kDeleted[] = "Deleted";
// What a cleared or deleted answer holds.
inline constexpr char kClearedAnswer[] = " ";

// guest.usr: the highest guest number in use and every guest's name.
struct GuestIndex {
  std::int32_t count = 0;
  std::array<std::string, kIndexEntries> entries;  // guest n at entries[n - 1]

  const std::string& entry(int n) const { return entries[static_cast<std::size_t>(n - 1)]; }
  std::string& entry(int n) { return entries[static_cast<std::size_t>(n - 1)]; }
};

// user<n>: answers[k] is the answer to question k; answers[0] is not used and
// answers[2] is the guest's name.
struct GuestRecord {
  std::int32_t number = 0;
  std::array<std::string, kQuestionCount + 1> answers;
};

// vl.que: questions[k] and headings[k] for k = 1 to 30; slot 0 is not used.
struct QuestionBlock {
  std::array<std::string, kQuestionCount + 1> questions;
  std::array<std::string, kQuestionCount + 1> headings;
};

std::vector<std::uint8_t> encodeIndex(const GuestIndex& index);
std::vector<std::uint8_t> encodeGuest(const GuestRecord& record);
std::vector<std::uint8_t> encodeQuestions(const QuestionBlock& block);

enum class DecodeResult { ok, shortFile, badCount };
// Each reads the first bytes of its file's size and ignores any beyond; a
// file too short, or an index whose count is outside 0 to 999, is refused.
DecodeResult decodeIndex(std::span<const std::uint8_t> bytes, GuestIndex& index);
DecodeResult decodeGuest(std::span<const std::uint8_t> bytes, GuestRecord& record);
DecodeResult decodeQuestions(std::span<const std::uint8_t> bytes, QuestionBlock& block);

// Names of the files inside the door's folder.
inline constexpr char kIndexFile[] = "guest.usr";
inline constexpr char kQuestionFile[] = "vl.que";
inline constexpr char kSysopFile[] = "sysop.cfg";
inline constexpr char kLockFile[] = "vl.lck";
std::string guestFileName(int n);  // "user" + n

// The first guest from 1 to the count whose entry is name exactly; 0 if none.
int findOwnNumber(const GuestIndex& index, std::string_view name);
// The number a new guest gets: the lowest "Deleted" entry from 1 to the
// count, else count + 1; 0 when the book already holds 999 numbers (deleted
// ones count).
int registrationNumber(const GuestIndex& index);
// The guest's name by the sysop file's name mode: 'A' the alias (the name
// when the alias has fewer than two characters), 'R' the name, anything else
// none. Cut to 39 characters.
std::string guestNameFor(char mode, std::string_view name, std::string_view alias);

}  // namespace ledger
