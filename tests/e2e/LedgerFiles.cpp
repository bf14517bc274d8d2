/*
 * Sets up the guest book's files in a door folder and reads the index and guest files back through
 * the ledger decoders. Each reader loads the whole file, checks its exact size and decode result,
 * and returns the decoded value.
 */
#include "LedgerFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace e2e {

namespace {

// A missing file reads as an empty string, so the size check that follows fails the test.
std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The span points into the string's storage and is valid only while that string lives.
std::span<const std::uint8_t> asBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string questionText(int k) { return "Question number " + std::to_string(k); }

void writeLedgerSetup(const std::filesystem::path& door) {
  std::ofstream(door / "sysop.cfg") << "E2E Test BBS\r\nSysop\r\n0\r\n200\r\nA\r\n0 0 0\r\n";
  ledger::QuestionBlock block;
  for (int k = 1; k <= ledger::kQuestionCount; ++k) {
    // The block is indexed from 1 to kQuestionCount, so question k lands at index k and index 0 is
    // left as built.
    block.questions[static_cast<std::size_t>(k)] = questionText(k);
    block.headings[static_cast<std::size_t>(k)] = "Topic " + std::to_string(k);
  }
  writeBytes(door / "vl.que", ledger::encodeQuestions(block));
}

ledger::GuestIndex readGuestIndex(const std::filesystem::path& door) {
  const std::string bytes = bytesOf(door / ledger::kIndexFile);
  // EXPECT rather than ASSERT: a failure is recorded, but the function still returns whatever the
  // index holds, so the caller keeps running.
  EXPECT_EQ(bytes.size(), ledger::kIndexFileSize);
  ledger::GuestIndex index;
  EXPECT_EQ(ledger::decodeIndex(asBytes(bytes), index), ledger::DecodeResult::ok);
  return index;
}

ledger::GuestRecord readGuestRecord(const std::filesystem::path& door, int n) {
  const std::string bytes = bytesOf(door / ledger::guestFileName(n));
  EXPECT_EQ(bytes.size(), ledger::kGuestFileSize) << ledger::guestFileName(n);
  ledger::GuestRecord record;
  EXPECT_EQ(ledger::decodeGuest(asBytes(bytes), record), ledger::DecodeResult::ok) << ledger::guestFileName(n);
  return record;
}

}  // namespace e2e
