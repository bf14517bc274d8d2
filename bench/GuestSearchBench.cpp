// How long the guest book's searches take on a full book of 999 guests with
// every answer filled, beside a plain read of the same 999 answer files and
// the index in the same run: a text search that matches nothing (every
// guest, answers 1 to 29) and a category search.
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

#include "guestbook/GuestBook.h"
#include "ledger/GuestSearch.h"

namespace {

constexpr int kGuests = ledger::kMaxGuests;
constexpr int kRounds = 25;
// Answers hold letters and blanks only, so this is never found.
constexpr char kNowhere[] = "#404#";

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeBook(const std::filesystem::path& dir) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter(0, 26);
  ledger::GuestIndex index;
  index.count = kGuests;
  for (int n = 1; n <= kGuests; ++n) {
    ledger::GuestRecord record;
    record.number = n;
    for (int k = 1; k <= ledger::kQuestionCount; ++k) {
      std::string answer(70, ' ');
      for (char& c : answer) {
        const int l = letter(random);
        c = l == 26 ? ' ' : static_cast<char>('a' + l);
      }
      record.answers[static_cast<std::size_t>(k)] = answer;
    }
    record.answers[2] = "Guest Number " + std::to_string(n);
    index.entry(n) = record.answers[2];
    writeFile(dir / ledger::guestFileName(n), ledger::encodeGuest(record));
  }
  writeFile(dir / ledger::kIndexFile, ledger::encodeIndex(index));
}

// Every file read whole into memory, as the searches read them, nothing
// decoded or compared.
std::size_t plainRead(const std::filesystem::path& dir) {
  std::size_t bytes = 0;
  static char buffer[64 * 1024];
  auto readWhole = [&](const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(got);
    close(fd);
  };
  readWhole(dir / ledger::kIndexFile);
  for (int n = 1; n <= kGuests; ++n) readWhole(dir / ledger::guestFileName(n));
  return bytes;
}

double medianMs(const std::function<void()>& job) {
  std::vector<double> times;
  for (int r = 0; r < kRounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    job();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  char pattern[] = "/tmp/guest-search-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path dir = pattern;
  writeBook(dir);
  const ledger::LedgerFolder folder{dir.string() + "/"};

  std::size_t readBytes = 0;
  int found = 0;
  // One untimed pass each, so every figure is taken with the files cached.
  plainRead(dir);
  const double read = medianMs([&] { readBytes = plainRead(dir); });
  auto search = [&](std::span<const int> questions) {
    ledger::GuestIndex index;
    ledger::refreshIndex(folder, index);
    const ledger::SearchResult result = ledger::searchAnswers(folder, index, questions, kNowhere);
    found += static_cast<int>(result.found.size() + result.unreadable.size());
  };
  const double text = medianMs([&] { search(ledger::textSearchQuestions()); });
  const int category[] = {10};
  const double one = medianMs([&] { search(category); });

  std::printf("guest book of %d guests, every answer filled; median of %d rounds, files cached\n", kGuests, kRounds);
  std::printf("  plain read of guest.usr and user1-user%d: %8.2f ms (%zu bytes)\n", kGuests, read, readBytes);
  std::printf("  text search matching nothing:           %8.2f ms (%.2f x the read)\n", text, text / read);
  std::printf("  category search matching nothing:       %8.2f ms (%.2f x the read)\n", one, one / read);
  if (found != 0) std::printf("  unexpected: %d guests found or unreadable\n", found);
  std::filesystem::remove_all(dir);
  return found == 0 ? 0 : 1;
}
