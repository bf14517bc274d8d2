// How long each kind of wait holds a door once its caller is gone: the time
// from the BBS's SIGTERM (or the caller closing the line) to the door's exit,
// with the door waiting
//   - to send to a caller who reads nothing (4 KiB send, 2 KiB receive
//     buffers, the caller asking for screen after screen): both doors;
//   - for a key at the main menu; in a pause prompt; in the middle of a race;
//   - for the game's busy flag, fresh and another node's;
//   - for the guest book's lock, held by another node at the final save.
//
//   hangup_waits_bench
// GALLOP_BIN and LEDGER32_BIN name the doors; by default those of this build.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "guestbook/GuestRecords.h"
#include "tools/bbs/BuildOutputs.h"
#include "tools/node/DoorProcess.h"
#include "tools/bbs/LoopbackConnection.h"
#include "tools/node/NodeFolder.h"
#include "tools/bbs/TelnetCaller.h"

namespace fs = std::filesystem;

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void settle(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void writeLedgerSetup(const fs::path& door) {
  std::ofstream(door / "sysop.cfg") << "Bench BBS\r\nSysop\r\n0\r\n200\r\nA\r\n0 0 0\r\n";
  ledger::QuestionBlock block;
  for (int k = 1; k <= ledger::kQuestionCount; ++k) {
    block.questions[static_cast<std::size_t>(k)] = "Question number " + std::to_string(k);
    block.headings[static_cast<std::size_t>(k)] = "Topic " + std::to_string(k);
  }
  const std::vector<std::uint8_t> bytes = ledger::encodeQuestions(block);
  std::ofstream(door / "vl.que", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One door with one caller on a loopback connection, in a scratch folder.
class Call {
 public:
  Call(const fs::path& binary, bool ledger, bool smallBuffers) {
    char name[] = "/tmp/hangup-waitsXXXXXX";
    root_ = mkdtemp(name);
    const bbs::NodeFolder node(root_ / "node1", root_ / "door");
    fs::create_directories(node.doorDir());
    if (ledger) writeLedgerSetup(node.doorDir());
    const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
    if (smallBuffers) {
      int send = 4096, receive = 2048;
      setsockopt(line.accepted, SOL_SOCKET, SO_SNDBUF, &send, sizeof send);
      setsockopt(line.caller, SOL_SOCKET, SO_RCVBUF, &receive, sizeof receive);
    }
    bbs::CallInfo call;
    call.handle = line.accepted;
    call.name = "Bench Caller";
    node.write(call);
    bbs::DoorStart start;
    start.binary = binary;
    start.folder = node.doorDir();
    start.args = node.doorArguments(call);
    start.keepOpen = line.accepted;
    start.log = node.dir() / "door.log";
    door_ = bbs::DoorProcess::start(start);
    close(line.accepted);
    caller_ = std::make_unique<bbs::TelnetCaller>(line.caller, line.caller, true);
  }
  ~Call() {
    door_.waitExit(0);
    caller_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path doorDir() const { return root_ / "door"; }
  void send(const std::string& keys) { caller_->send(keys); }
  bool expect(const std::string& text) { return caller_->expectData(text, mark_, 10000); }
  // Keys, then the text they bring; the mark moves on.
  bool step(const std::string& keys, const std::string& then) {
    mark_ = caller_->data().size();
    send(keys);
    return expect(then);
  }

  // Ends the call; milliseconds to the door's exit and its code.
  std::pair<double, int> end(bool signal) {
    const double at = nowMs();
    if (signal)
      kill(door_.pid(), SIGTERM);
    else
      caller_->hangUp();
    const int code = door_.waitExit(180000);
    return {nowMs() - at, code};
  }

 private:
  fs::path root_;
  bbs::DoorProcess door_;
  std::unique_ptr<bbs::TelnetCaller> caller_;
  std::size_t mark_ = 0;
};

bool gallopMenu(Call& c) { return c.expect("Quillona Software Presents") && c.step(" ", "Quit Racing"); }
bool ledgerMenu(Call& c) {
  return c.expect("Copyright (c) Quillona Software") && c.step(" ", "THE VISITOR LEDGER MAIN MENU");
}

struct Scenario {
  const char* wait;
  bool ledger;
  bool smallBuffers;
  // Brings the door to its wait; false when it did not get there.
  std::function<bool(Call&)> reach;
};

}  // namespace

int main() {
  signal(SIGPIPE, SIG_IGN);
  const auto gallop = bbs::doorBinary("gallop");
  const auto ledger32 = bbs::doorBinary("ledger32");
  if (!gallop || !ledger32) {
    std::fprintf(stderr, "hangup_waits_bench: set GALLOP_BIN and LEDGER32_BIN\n");
    return 2;
  }
  // A few keys at a time, as typed: a pause prompt drops keys that came
  // before it.
  const auto stuck = [](Call& c, const char* keys) {
    for (int i = 0; i < 200; ++i) {
      c.send(keys);
      settle(10);
    }
    settle(1000);
  };
  int lockHolder = -1;
  const Scenario scenarios[] = {
      {"send (gallop)", false, true,
       [&](Call& c) {
         if (!gallopMenu(c)) return false;
         stuck(c, "?\r\r\r\r");  // the menu drawn again
         return true;
       }},
      {"send (ledger32)", true, true,
       [&](Call& c) {
         if (!ledgerMenu(c)) return false;
         stuck(c, "I\r\r\r\r");
         return true;
       }},
      {"key (gallop menu)", false, false, [](Call& c) { return gallopMenu(c); }},
      {"key (ledger32 menu)", true, false, [](Call& c) { return ledgerMenu(c); }},
      {"pause (gallop)", false, false, [](Call& c) { return gallopMenu(c) && c.step("P", "Today's High"); }},
      {"race (gallop)", false, false,
       [](Call& c) {
         return gallopMenu(c) && c.step("P", "Today's High") && c.step(" ", "Place your bet") &&
                c.step("25\r", "Select Horse") && c.step("5", "They're OFF");
       }},
      {"busy flag (gallop)", false, false,
       [](Call& c) {
         if (!(gallopMenu(c) && c.step("P", "Today's High") && c.step(" ", "Place your bet") &&
               c.step("25\r", "Select Horse")))
           return false;
         std::ofstream(c.doorDir() / "data" / "busy.$$$", std::ios::binary) << "BUSY BUSY BUSY\r\n";
         c.send("5");
         settle(1500);  // past the horse's pause, into the wait
         return true;
       }},
      {"lock (ledger32)", true, false,
       [&](Call& c) {
         if (!(ledgerMenu(c) && c.step("R", "Question 1 of 30"))) return false;
         for (int j = 3; j <= 30; ++j)
           if (!c.step("Answer\r", "Question " + std::to_string(j) + " of 30")) return false;
         lockHolder = open((c.doorDir() / "vl.lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
         if (lockHolder < 0 || flock(lockHolder, LOCK_EX) != 0) return false;
         c.send("Answer\r");
         settle(300);
         return true;
       }},
  };
  std::printf("%-22s %-14s %10s %5s\n", "wait", "ending", "to exit", "code");
  for (const Scenario& s : scenarios) {
    for (const bool signal : {true, false}) {
      Call call(s.ledger ? *ledger32 : *gallop, s.ledger, s.smallBuffers);
      if (!s.reach(call)) {
        std::printf("%-22s %-14s did not reach the wait\n", s.wait, signal ? "SIGTERM" : "caller leaves");
        continue;
      }
      const auto [ms, code] = call.end(signal);
      if (lockHolder >= 0) close(lockHolder), lockHolder = -1;
      std::printf("%-22s %-14s %7.0f ms %5d\n", s.wait, signal ? "SIGTERM" : "caller leaves", ms, code);
      std::fflush(stdout);
    }
  }
  return 0;
}
