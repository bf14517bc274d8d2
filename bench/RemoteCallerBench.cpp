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
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

fs::path gallopPath() {
  if (const char* bin = std::getenv("GALLOP_BIN")) return bin;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "gallop";
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
}

// One door with one caller on a loopback connection.
class Session {
 public:
  Session(const fs::path& gallop, const fs::path& root) {
    const fs::path door = root / "door", node = root / "node1";
    fs::create_directories(door);
    fs::create_directories(node);

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    caller_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    connect(caller_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int accepted = accept(listener, nullptr, nullptr);  // inherited by the door
    close(listener);

    writeLines(node / "node.cfg", {"DOOR32", node.string() + "/", "Loopback BBS", "Sysop", "TELNET", door.string() + "/"});
    writeLines(node / "door32.sys", {"2", std::to_string(accepted), "115200", "Loopback BBS", "1", "Bench Caller",
                                     "Bench Caller", "100", "60", "1", "1"});
    std::vector<std::string> args = {gallop.string(), "/H" + std::to_string(accepted), "/N1",
                                     "/C" + (node / "node.cfg").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = (node / "door.log").string();

    started_ = nowMs();
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(door.c_str()) != 0) _exit(127);
      const int in = open("/dev/null", O_RDONLY);
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(out, 1);
      dup2(out, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(accepted);
  }

  ~Session() {
    hangUp();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }
  double started() const { return started_; }
  double firstByte() const { return firstByte_; }
  std::size_t mark() const { return seen_.size(); }

  void send(const std::string& bytes) {
    if (write(caller_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror("send");
  }

  // Reads until text has come after mark; the time it came, or -1.
  double waitFor(const std::string& text, std::size_t mark, int ms = 10000) {
    const double end = nowMs() + ms;
    while (seen_.find(text, std::min(mark, seen_.size())) == std::string::npos) {
      const double left = end - nowMs();
      if (left <= 0) return -1;
      pollfd p{caller_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
      char buffer[16384];
      const ssize_t n = read(caller_, buffer, sizeof buffer);
      if (n <= 0) return -1;
      if (seen_.empty()) firstByte_ = nowMs();
      seen_.append(buffer, static_cast<std::size_t>(n));
    }
    return nowMs();
  }

  void hangUp() {
    if (caller_ >= 0) close(caller_);
    caller_ = -1;
  }

  // Waits at most ms for the door to end; the time it ended, or -1.
  double waitExit(int ms) {
    const double end = nowMs() + ms;
    while (nowMs() < end) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return nowMs();
      }
      usleep(200);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int caller_ = -1;
  double started_ = 0, firstByte_ = 0;
  std::string seen_;
};

// CPU time of every thread of the process, in nanoseconds.
long long cpuNs(pid_t pid) {
  long long total = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

// utime + stime in clock ticks, from /proc/<pid>/stat.
long long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

std::string statusField(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) {
      std::string value = line.substr(name.size() + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      return value;
    }
  return "?";
}

struct Figures {
  double median, p95, worst;
};

Figures summary(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) return {0, 0, 0};
  const auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))]; };
  return {at(0.5), at(0.95), samples.back()};
}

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
  const fs::path gallop = gallopPath();
  if (access(gallop.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "remote_caller_bench: no door at %s (set GALLOP_BIN)\n", gallop.c_str());
    return 2;
  }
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
