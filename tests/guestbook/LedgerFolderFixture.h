/*
 * Gives each test its own empty folder under the system temp directory and removes it afterwards.
 * A LedgerFolder and an in-memory GuestIndex are shared by the helpers and passed to the guest
 * book calls, and the file helpers read and write raw bytes in that folder.
 */
#pragma once
// A fresh, empty door folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "guestbook/GuestBook.h"

class LedgerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // create_directory returns false when the random name already exists, so up to 100 names are
    // tried.
    for (int tries = 0; folder.path.empty() && tries < 100; ++tries) {
      std::filesystem::path p = std::filesystem::temp_directory_path() / ("ledger-" + std::to_string(random()));
      if (std::filesystem::create_directory(p)) folder.path = p.string();
    }
    ASSERT_FALSE(folder.path.empty());
    // A 5-second lock wait keeps ordinary tests from hanging on a stuck lock.
    folder.lockWait = std::chrono::milliseconds(5000);
  }
  void TearDown() override { std::filesystem::remove_all(folder.path); }

  std::filesystem::path file(const std::string& name) const { return std::filesystem::path(folder.path) / name; }

  std::vector<std::uint8_t> bytesOf(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    // A missing file reads as an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void putText(const std::string& name, const std::string& text) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << text;
  }

  // Registers each name in turn; the numbers they got.
  std::vector<int> registerAll(const std::vector<std::string>& names) {
    std::vector<int> numbers;
    for (const auto& name : names) {
      // Each call updates the fixture's index; a failed registration still records whatever number
      // it returned.
      auto r = ledger::registerGuest(folder, name, index);
      EXPECT_TRUE(r.ok()) << name;
      numbers.push_back(r.value.number);
    }
    return numbers;
  }

  ledger::LedgerFolder folder;
  ledger::GuestIndex index;
};
