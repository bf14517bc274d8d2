#pragma once
// The guest book for one remote caller in a fresh door folder, on the fake
// clock, answering from a script; what the caller saw is read back through
// libvterm, and the files from the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/ScreenModel.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "ledger/DoorState.h"
#include "ledger/LedgerBody.h"
#include "ledger/MainMenu.h"
#include "ledger/StartUp.h"
#include "support/ExitCode.h"
#include "support/ScriptedCallerFixture.h"
#include "support/FakeKeyboard.h"
#include "support/ScriptedCaller.h"
#include "support/TempDir.h"
#include "support/TestSession.h"
#include "support/VtermScreen.h"

class LedgerFixture : public ScriptedCallerFixture {
 protected:
  LedgerFixture() {
    state.folder.path = dir.path();
    writeSysopFile(100, "R");
    writeQuestions();
  }
  void writeSysopFile(int level, const std::string& mode) const {
    dir.write("sysop.cfg", "Test Harbour BBS\r\nSysop\r\n0\r\n" + std::to_string(level) + "\r\n" + mode + "\r\n0 0 0\r\n");
  }
  // Question k reads "Question text k", heading "Head k".
  void writeQuestions() const {
    ledger::QuestionBlock block;
    for (int k = 1; k <= ledger::kQuestionCount; ++k) {
      block.questions[static_cast<std::size_t>(k)] = "Question text " + std::to_string(k);
      block.headings[static_cast<std::size_t>(k)] = "Head " + std::to_string(k);
    }
    writeBytes(ledger::kQuestionFile, ledger::encodeQuestions(block));
  }
  // A book of count guests named "Guest n", each with a file.
  void writeBook(int count) const {
    ledger::GuestIndex index;
    index.count = count;
    for (int n = 1; n <= count; ++n) {
      index.entry(n) = "Guest " + std::to_string(n);
      ledger::GuestRecord record;
      record.number = n;
      record.answers[2] = index.entry(n);
      writeBytes(ledger::guestFileName(n), ledger::encodeGuest(record));
    }
    writeBytes(ledger::kIndexFile, ledger::encodeIndex(index));
  }
  void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    dir.write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string fileBytes(const std::string& name) const {
    std::ifstream in(dir.path() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ledger::GuestIndex storedIndex() const {
    ledger::GuestIndex index;
    const std::string b = fileBytes(ledger::kIndexFile);
    EXPECT_EQ(ledger::decodeIndex({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}, index),
              ledger::DecodeResult::ok);
    return index;
  }
  ledger::GuestRecord storedGuest(int n) const {
    ledger::GuestRecord record;
    const std::string b = fileBytes(ledger::guestFileName(n));
    EXPECT_EQ(ledger::decodeGuest({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}, record),
              ledger::DecodeResult::ok);
    return record;
  }

  // Start-up and the menu until the caller quits or the script runs out
  // (the caller then hangs up); the exit code.
  int runDoor() {
    // Returned as the kit returns a body's code.
    return exitCodeOf([this] { return engine::SessionExit{ledger::playLedger(state), engine::Ending::Farewell}; });
  }

  static std::string localRow(int y) {
    std::string s;
    for (int x = 1; x <= 80; ++x) s += static_cast<char>(engine::doorContext().console.screen().cell(x, y).ch);
    return s;
  }

  ledger::DoorState state;
};
