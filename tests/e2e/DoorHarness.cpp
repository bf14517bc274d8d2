#include "DoorHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace e2e {

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// ctest's environment may not carry every variable (a list of them does not
// survive test discovery); the test program itself sits in the build's
// "tests" folder.
fs::path buildDir() {
  if (const char* build = std::getenv("DOORS_BUILD_DIR")) return build;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

std::optional<fs::path> existing(const fs::path& path) {
  if (fs::exists(path)) return path;
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> gallopBinary() {
  if (const char* bin = std::getenv("GALLOP_BIN")) return existing(bin);
  return existing(buildDir() / "gallop");
}

std::optional<fs::path> launcherBinary() { return existing(buildDir() / "tools" / "door-launcher"); }

namespace {

// Lines as a DOS BBS writes them.
void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
}

std::string asDirectory(const fs::path& dir) { return dir.string() + "/"; }

}  // namespace

DoorFolders::DoorFolders() {
  char name[] = "/tmp/e2eXXXXXX";
  root_ = mkdtemp(name);
  fs::create_directories(door());
  fs::create_directories(node());
}

DoorFolders::~DoorFolders() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void DoorFolders::writeNodeConfig(std::string_view lineFive) const {
  writeLines(node() / "node.cfg",
             {"DOOR32", asDirectory(node()), "Loopback BBS", "Sysop", std::string(lineFive), asDirectory(door())});
}

void DoorFolders::writeDoor32(int commType, int handle, std::string_view name, int minutes, int emulation) const {
  writeLines(node() / "door32.sys",
             {std::to_string(commType), std::to_string(handle), "115200", "Loopback BBS", "1", std::string(name),
              std::string(name), "100", std::to_string(minutes), std::to_string(emulation), "1"});
}

DoorProcess::~DoorProcess() {
  if (pid_ > 0) waitExit(0);
}

DoorProcess& DoorProcess::operator=(DoorProcess&& other) noexcept {
  if (this != &other) {
    if (pid_ > 0) waitExit(0);
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

int DoorProcess::waitExit(int ms) {
  if (pid_ <= 0) return -1;
  int status = 0;
  const std::int64_t end = nowMs() + ms;
  for (;;) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (nowMs() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

DoorProcess startGallop(const fs::path& folder, const std::vector<std::string>& args, const DoorStreams& streams) {
  const std::optional<fs::path> bin = gallopBinary();
  if (!bin) return DoorProcess();
  std::vector<std::string> all = {bin->string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = streams.log.empty() ? std::string("/dev/null") : streams.log.string();

  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = streams.in >= 0 ? streams.in : open("/dev/null", O_RDONLY);
    const int out = streams.out >= 0 ? streams.out : logFd;
    dup2(in, 0);
    dup2(out, 1);
    dup2(logFd, 2);
    if (streams.keepOpen >= 0) fcntl(streams.keepOpen, F_SETFD, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return DoorProcess(pid);
}

TcpPair loopbackPair() {
  TcpPair pair;
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listener >= 0) close(listener);
    return pair;
  }
  pair.caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(pair.caller, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
    pair.accepted = accept(listener, nullptr, nullptr);
  close(listener);
  return pair;
}

TelnetDoor startTelnetDoor(const DoorFolders& folders, std::string_view name, int minutes) {
  TelnetDoor door;
  TcpPair line = loopbackPair();
  if (line.accepted < 0) return door;
  folders.writeNodeConfig("TELNET");
  folders.writeDoor32(2, line.accepted, name, minutes);
  DoorStreams streams;
  streams.keepOpen = line.accepted;
  streams.log = folders.node() / "door.log";
  door.process = startGallop(
      folders.door(), {"/H" + std::to_string(line.accepted), "/N1", "/C" + (folders.node() / "node.cfg").string()},
      streams);
  close(line.accepted);  // the door has its own copy
  door.caller = line.caller;
  return door;
}

Caller::Caller(int readFd, int writeFd, bool telnet) : readFd_(readFd), writeFd_(writeFd), telnet_(telnet) {
  // A caller that hangs up while the door still writes must not die of it.
  signal(SIGPIPE, SIG_IGN);
}

Caller::~Caller() { hangUp(); }

void Caller::hangUp() {
  if (readFd_ >= 0) close(readFd_);
  if (writeFd_ >= 0 && writeFd_ != readFd_) close(writeFd_);
  readFd_ = writeFd_ = -1;
}

void Caller::send(std::string_view bytes) {
  std::size_t done = 0;
  const std::int64_t end = nowMs() + 5000;
  while (writeFd_ >= 0 && done < bytes.size() && nowMs() < end) {
    const ssize_t n = write(writeFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR && errno != EAGAIN)
      return;
  }
}

bool Caller::pump(int ms) {
  if (closed_ || readFd_ < 0) return false;
  pollfd p{readFd_, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return true;
  char buffer[8192];
  const ssize_t n = read(readFd_, buffer, sizeof buffer);
  // A pseudo-terminal whose other side is gone reads as EIO.
  if (n <= 0) {
    if (n == 0 || errno != EINTR) closed_ = true;
    return !closed_;
  }
  take(buffer, static_cast<std::size_t>(n));
  return true;
}

void Caller::take(const char* bytes, std::size_t n) {
  raw_.append(bytes, n);
  std::string plain;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (!telnet_) {
      plain += static_cast<char>(b);
      continue;
    }
    switch (state_) {
      case Telnet::Data:
        if (b == 255)
          state_ = Telnet::Command;
        else
          plain += static_cast<char>(b);
        break;
      case Telnet::Command:
        if (b == 255) {
          plain += static_cast<char>(b);
          state_ = Telnet::Data;
        } else if (b >= 251) {
          verb_ = b;
          state_ = Telnet::Option;
        } else {
          commands_.push_back({255, b, 0});
          state_ = Telnet::Data;
        }
        break;
      case Telnet::Option:
        commands_.push_back({255, verb_, b});
        state_ = Telnet::Data;
        break;
    }
  }
  data_ += plain;
  screen_.feed(plain);
}

namespace {
template <typename Done>
bool pumpUntil(Caller& caller, int ms, Done done) {
  const std::int64_t end = nowMs() + ms;
  while (!done()) {
    const std::int64_t left = end - nowMs();
    if (left <= 0 || !caller.pump(static_cast<int>(std::min<std::int64_t>(left, 50)))) return done();
  }
  return true;
}
}  // namespace

bool Caller::expect(std::string_view text, int ms) {
  return pumpUntil(*this, ms, [&] { return screen_.rowContaining(text) != 0; });
}

bool Caller::expectData(std::string_view text, std::size_t mark, int ms) {
  return pumpUntil(*this, ms, [&] { return data_.find(text, std::min(mark, data_.size())) != std::string::npos; });
}

bool Caller::expectCommands(std::size_t count, int ms) {
  return pumpUntil(*this, ms, [&] { return commands_.size() >= count; });
}

const PlayerRecord* PlayerFile::find(std::string_view name) const {
  for (const PlayerRecord& r : records)
    if (r.name == name) return &r;
  return nullptr;
}

PlayerFile readPlayerFile(const fs::path& trackDat) {
  PlayerFile file;
  std::error_code ec;
  file.size = fs::file_size(trackDat, ec);
  if (ec) return file;
  std::ifstream in(trackDat, std::ios::binary);
  std::array<std::uint8_t, kPlayerRecordSize> bytes{};
  while (in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    file.records.push_back(decodePlayer(bytes));
  return file;
}

void writePlayerFile(const fs::path& trackDat, const std::vector<PlayerRecord>& records) {
  fs::create_directories(trackDat.parent_path());
  std::ofstream out(trackDat, std::ios::binary | std::ios::trunc);
  for (const PlayerRecord& r : records) {
    const auto bytes = encodePlayer(r);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
}

}  // namespace e2e
