#pragma once
// The real gallop binary run the way a BBS runs it, and a caller at the other
// end of the line: a node folder with node.cfg and door32.sys, the door
// started in its own folder with the connection's descriptor left open across
// exec, and a caller that reads what the door sends (telnet commands taken
// out and kept apart), shows it on a libvterm screen and waits for texts to
// appear there.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameRecords.h"
#include "support/VtermScreen.h"

namespace e2e {

namespace fs = std::filesystem;

std::int64_t nowMs();
// Empty when the test is not run through ctest, which names the binaries.
std::optional<fs::path> gallopBinary();
std::optional<fs::path> launcherBinary();

// A fresh folder under /tmp holding the door's folder ("door") and one node
// folder ("node1"); removed with everything in it afterwards.
class DoorFolders {
 public:
  DoorFolders();
  ~DoorFolders();
  DoorFolders(const DoorFolders&) = delete;
  DoorFolders& operator=(const DoorFolders&) = delete;

  const fs::path& root() const { return root_; }
  fs::path door() const { return root_ / "door"; }
  fs::path node() const { return root_ / "node1"; }
  fs::path data() const { return door() / "data"; }

  // node.cfg for a DOOR32 BBS; line 5 is "TELNET" or a locked baud rate.
  void writeNodeConfig(std::string_view lineFive) const;
  // door32.sys: comm type 0 local, 1 serial, 2 telnet; emulation 1 is ANSI.
  void writeDoor32(int commType, int handle, std::string_view name, int minutes, int emulation = 1) const;

 private:
  fs::path root_;
};

// The door as a child process, killed if a test leaves it running.
class DoorProcess {
 public:
  DoorProcess() = default;
  explicit DoorProcess(pid_t pid) : pid_(pid) {}
  ~DoorProcess();
  DoorProcess(DoorProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  DoorProcess& operator=(DoorProcess&& other) noexcept;

  pid_t pid() const { return pid_; }
  // Waits at most ms; the exit code, or -1 (the process is then killed).
  int waitExit(int ms);

 private:
  pid_t pid_ = -1;
};

struct DoorStreams {
  int keepOpen = -1;  // the connection's descriptor, inherited as it is
  int in = -1;        // the door's standard input; -1: /dev/null
  int out = -1;       // the door's standard output; -1: the log below
  fs::path log;       // standard error (and output when out is -1)
};

// Starts gallop in folder with the given arguments after the program name.
DoorProcess startGallop(const fs::path& folder, const std::vector<std::string>& args, const DoorStreams& streams);

// A loopback TCP connection: the caller's end and the end the BBS accepted
// (the latter without close-on-exec, for the door to inherit).
struct TcpPair {
  int caller = -1;
  int accepted = -1;
};
TcpPair loopbackPair();

// gallop started as a BBS starts it for a telnet caller: node.cfg and
// door32.sys written, the accepted socket passed with /H.
struct TelnetDoor {
  DoorProcess process;
  int caller = -1;  // the caller's end of the connection
};
TelnetDoor startTelnetDoor(const DoorFolders& folders, std::string_view name, int minutes = 30);

// The caller's end of the line.
class Caller {
 public:
  // readFd and writeFd may be the same descriptor; the caller closes both.
  Caller(int readFd, int writeFd, bool telnet);
  ~Caller();
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  void send(std::string_view bytes);
  // Reads what arrives within ms (all of it that is there at once); false
  // once the door closed the line.
  bool pump(int ms);
  // Reads until the screen shows text; false when ms passed first.
  bool expect(std::string_view text, int ms = 10000);
  // Reads until the data (telnet commands taken out) since mark holds text.
  bool expectData(std::string_view text, std::size_t mark, int ms = 10000);
  // Reads until at least count telnet commands have come.
  bool expectCommands(std::size_t count, int ms = 5000);
  // Closes the line as a caller who hangs up.
  void hangUp();

  const VtermScreen& screen() const { return screen_; }
  const std::string& raw() const { return raw_; }    // every byte received
  const std::string& data() const { return data_; }  // without telnet commands
  // Three-byte commands received (IAC verb option), in order.
  const std::vector<std::array<std::uint8_t, 3>>& commands() const { return commands_; }
  bool closed() const { return closed_; }

 private:
  void take(const char* bytes, std::size_t n);

  int readFd_, writeFd_;
  bool telnet_;
  bool closed_ = false;
  VtermScreen screen_;
  std::string raw_, data_;
  std::vector<std::array<std::uint8_t, 3>> commands_;
  enum class Telnet { Data, Command, Option } state_ = Telnet::Data;
  std::uint8_t verb_ = 0;
};

// The player file as a BBS's other nodes would read it.
struct PlayerFile {
  std::uintmax_t size = 0;
  std::vector<PlayerRecord> records;
  const PlayerRecord* find(std::string_view name) const;
};
PlayerFile readPlayerFile(const fs::path& trackDat);
void writePlayerFile(const fs::path& trackDat, const std::vector<PlayerRecord>& records);

}  // namespace e2e
