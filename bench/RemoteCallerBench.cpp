// The real gallop with a telnet caller over loopback TCP, started the way a
// BBS starts it (node.cfg, door32.sys, the accepted socket passed with /H),
// and what that caller and the sysop's machine see of it:
//   - start of the process to the first byte on the socket, and to the title;
//   - caller's hang-up at the main menu to the door's exit;
//   - CPU of the door (all threads) while the caller sits at the main menu;
//   - resident memory of the running door;
//   - key to echo at the bet prompt (the line editor echoes each digit, and
//     a backspace as BS SP BS), median, p95 and worst.
//
//   remote_caller_bench [idle-seconds] [keys] [starts]     defaults 30 50 5
// GALLOP_BIN names the door; by default the gallop beside this build's bench
// folder.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Percentiles.h"
#include "ProcFigures.h"
#include "tools/bbs/BuildOutputs.h"
#include "tools/node/DoorProcess.h"
#include "tools/bbs/LoopbackConnection.h"
#include "tools/node/NodeFolder.h"
#include "tools/bbs/TelnetCaller.h"

namespace fs = std::filesystem;

namespace {

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}
double nowMs() { return msSince(std::chrono::steady_clock::now()); }

// One door with one caller on a loopback connection.
class Session {
 public:
  Session(const fs::path& gallop, const fs::path& root) {
    const bbs::NodeFolder node(root / "node1", root / "door");
    fs::create_directories(node.doorDir());
    const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
    bbs::CallInfo call;
    call.handle = line.accepted;
    call.name = "Bench Caller";
    if (auto problem = node.write(call)) std::fprintf(stderr, "remote_caller_bench: %s\n", problem->c_str());
    bbs::DoorStart start;
    start.binary = gallop;
    start.folder = node.doorDir();
    start.args = node.doorArguments(call);
    start.keepOpen = line.accepted;
    start.log = node.dir() / "door.log";
    started_ = nowMs();
    door_ = bbs::DoorProcess::start(start);
    close(line.accepted);  // the door has its own copy
    caller_ = std::make_unique<bbs::TelnetCaller>(line.caller, line.caller, true);
  }

  pid_t pid() const { return door_.pid(); }
  double started() const { return started_; }
  double firstByte() const { return msSince(caller_->firstByteAt()); }
  std::size_t mark() const { return caller_->data().size(); }

  void send(const std::string& bytes) { caller_->send(bytes); }

  // Reads until text has come after mark; the time it came, or -1.
  double waitFor(const std::string& text, std::size_t mark, int ms = 10000) {
    return caller_->expectData(text, mark, ms) ? nowMs() : -1;
  }

  void hangUp() { caller_->hangUp(); }

  // Waits at most ms for the door to end; the time it ended, or -1.
  double waitExit(int ms) { return door_.waitExit(ms) >= 0 ? nowMs() : -1; }

 private:
  bbs::DoorProcess door_;
  std::unique_ptr<bbs::TelnetCaller> caller_;
  double started_ = 0;
};

using bench::cpuNs;
using bench::cpuTicks;
using bench::Figures;
using bench::statusField;
using bench::summary;

bool toMenu(Session& s) {
  if (s.waitFor("Quillona Software Presents", 0) < 0) return false;
  const std::size_t mark = s.mark();
  s.send(" ");
  return s.waitFor("Quit Racing", mark) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
  const int keys = argc > 2 ? std::atoi(argv[2]) : 50;
  const int starts = argc > 3 ? std::atoi(argv[3]) : 5;
  const std::optional<fs::path> door = bbs::doorBinary("gallop");
  if (!door || access(door->c_str(), X_OK) != 0) {
    std::fprintf(stderr, "remote_caller_bench: no door at %s (set GALLOP_BIN)\n",
                 (bbs::buildDir() / "gallop").c_str());
    return 2;
  }
  const fs::path gallop = *door;
  signal(SIGPIPE, SIG_IGN);
  char name[] = "/tmp/gallop-benchXXXXXX";
  const fs::path root = mkdtemp(name);

  // Start-up and hang-up, a few doors one after the other on one data folder.
  std::vector<double> firstByte, title, hangup;
  for (int i = 0; i < starts; ++i) {
    Session s(gallop, root);
    const double shown = s.waitFor("Quillona Software Presents", 0);
    if (shown < 0 || !toMenu(s)) {
      std::fprintf(stderr, "remote_caller_bench: the door did not reach its menu\n");
      return 1;
    }
    firstByte.push_back(s.firstByte() - s.started());
    title.push_back(shown - s.started());
    usleep(200 * 1000);
    s.hangUp();
    const double hungUp = nowMs();
    const double ended = s.waitExit(10000);
    hangup.push_back(ended < 0 ? 10000 : ended - hungUp);
  }
  const Figures fb = summary(firstByte), tt = summary(title), hu = summary(hangup);
  std::printf("door start to first byte on the socket   median %7.2f ms  worst %7.2f ms  (%d starts)\n", fb.median,
              fb.worst, starts);
  std::printf("door start to the title on the screen    median %7.2f ms  worst %7.2f ms\n", tt.median, tt.worst);
  std::printf("hang-up at the main menu to door exit     median %7.2f ms  worst %7.2f ms\n", hu.median, hu.worst);

  Session s(gallop, root);
  if (!toMenu(s)) {
    std::fprintf(stderr, "remote_caller_bench: the door did not reach its menu\n");
    return 1;
  }
  usleep(1000 * 1000);  // the menu drawn and sent
  const long long ns0 = cpuNs(s.pid()), t0 = cpuTicks(s.pid());
  const double wall0 = nowMs();
  usleep(static_cast<useconds_t>(idleSeconds) * 1000 * 1000);
  const long long ns1 = cpuNs(s.pid()), t1 = cpuTicks(s.pid());
  const double wall = nowMs() - wall0;
  const double share = 100.0 * static_cast<double>(ns1 - ns0) / (wall * 1e6);
  std::printf("CPU at the main menu: %.3f ms in %.1f s = %.4f %% of one core (%lld ticks of utime+stime; goal <= 0.02 %%)\n",
              static_cast<double>(ns1 - ns0) / 1e6, wall / 1000, share, t1 - t0);
  std::printf("memory at the main menu: VmRSS %s, VmHWM %s, threads %s\n", statusField(s.pid(), "VmRSS").c_str(),
              statusField(s.pid(), "VmHWM").c_str(), statusField(s.pid(), "Threads").c_str());

  std::size_t mark = s.mark();
  s.send("P");
  if (s.waitFor("Today's High", mark) < 0) return 1;
  mark = s.mark();
  s.send(" ");
  if (s.waitFor("Place your bet", mark) < 0) return 1;
  usleep(300 * 1000);
  std::vector<double> digitEcho, rubOutEcho;
  for (int i = 0; i < keys; ++i) {
    const std::string digit(1, static_cast<char>('1' + i % 9));
    mark = s.mark();
    double sent = nowMs();
    s.send(digit);
    double echoed = s.waitFor(digit, mark, 5000);
    if (echoed < 0) return 1;
    digitEcho.push_back(echoed - sent);
    mark = s.mark();
    sent = nowMs();
    s.send("\x08");
    echoed = s.waitFor("\x08 \x08", mark, 5000);
    if (echoed < 0) return 1;
    rubOutEcho.push_back(echoed - sent);
  }
  const Figures de = summary(digitEcho), re = summary(rubOutEcho);
  std::printf("key to echo, digit     (%d keys)  median %6.3f ms  p95 %6.3f ms  worst %6.3f ms  (goal median < 2 ms)\n",
              keys, de.median, de.p95, de.worst);
  std::printf("key to echo, backspace (%d keys)  median %6.3f ms  p95 %6.3f ms  worst %6.3f ms\n", keys, re.median,
              re.p95, re.worst);
  std::printf("memory at the bet prompt: VmRSS %s, VmHWM %s\n", statusField(s.pid(), "VmRSS").c_str(),
              statusField(s.pid(), "VmHWM").c_str());

  s.hangUp();
  s.waitExit(10000);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
