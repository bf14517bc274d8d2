#pragma once
// The work of one node in the many-process stress tests, and the check that
// the guest book holds every node's registrations afterwards; the platforms
// differ only in how the nodes are started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "guestbook/GuestBook.h"

namespace stress {

struct Expected {
  int number;
  bool deleted;
  std::string answer1;
};

// One node's work: register guests, answer, rename some and delete some.
// Writes one line per guest it made: name, number, deleted, last answer 1.
// 0 when all went, else the step that failed.
inline int runNode(const ledger::LedgerFolder& folder, int node, int guests, const std::filesystem::path& report) {
  using namespace ledger;
  std::ofstream out(report);
  GuestIndex index;
  for (int j = 0; j < guests; ++j) {
    std::string name = "n" + std::to_string(node) + "g" + std::to_string(j);
    auto r = registerGuest(folder, name, index);
    if (!r.ok()) return 10;
    const int n = r.value.number;
    GuestRecord mine = r.value;
    mine.answers[1] = "answer " + name;
    if (!saveGuest(folder, n, mine, r.value).ok()) return 11;
    if (j % 5 == 1) {
      const std::string old = name;
      name += "r";
      if (!renameGuest(folder, n, old, name, index).ok()) return 12;
    }
    if (node == 0 && j % 10 == 3 && !clearAnswers(folder, 9).status.ok()) return 13;
    const bool deleted = j % 4 == 2;
    if (deleted && !deleteGuest(folder, n, name, index).ok()) return 14;
    out << name << ' ' << n << ' ' << deleted << ' ' << mine.answers[1] << '\n';
  }
  return out.good() ? 0 : 15;
}

// Every guest the nodes reported is in the book under its own number, with
// its file; deleted ones count, and every file is whole.
inline void expectBookHoldsEveryReport(const ledger::LedgerFolder& folder, const std::filesystem::path& reports,
                                       int nodes, int guestsEach) {
  using namespace ledger;
  std::map<std::string, Expected> made;
  for (int node = 0; node < nodes; ++node) {
    std::ifstream in(reports / std::to_string(node));
    std::string name, answerWord, answerName;
    Expected e{};
    while (in >> name >> e.number >> e.deleted >> answerWord >> answerName) {
      e.answer1 = answerWord + " " + answerName;
      made[name] = e;
    }
  }
  ASSERT_EQ(made.size(), static_cast<std::size_t>(nodes * guestsEach));

  auto disk = loadIndex(folder);
  ASSERT_TRUE(disk.ok());
  int live = 0;
  std::set<int> numbers;
  for (const auto& [name, e] : made) {
    if (e.deleted) continue;
    ++live;
    EXPECT_TRUE(numbers.insert(e.number).second) << "two guests on number " << e.number;
    EXPECT_EQ(disk.value.entry(e.number), name);
    auto guest = loadGuest(folder, e.number);
    ASSERT_TRUE(guest.ok()) << name;
    EXPECT_EQ(guest.value.number, e.number);
    EXPECT_EQ(guest.value.answers[2], name);
    EXPECT_EQ(guest.value.answers[1], e.answer1);
  }
  const std::filesystem::path dir(folder.path);
  int deletedEntries = 0;
  for (int n = 1; n <= disk.value.count; ++n) {
    if (disk.value.entry(n) == kDeleted) ++deletedEntries;
    EXPECT_EQ(std::filesystem::file_size(dir / guestFileName(n)), kGuestFileSize) << n;
  }
  EXPECT_EQ(live + deletedEntries, disk.value.count);
  EXPECT_EQ(std::filesystem::file_size(dir / "guest.usr"), kIndexFileSize);
}

}  // namespace stress
