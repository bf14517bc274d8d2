#pragma once
// door-server as a service runs it, for the tests: a scratch folder with the
// configuration, the doors' folders and the log; the server started on a
// free loopback port; RLogin callers connecting from a loopback address of
// the test's choice.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/VtermScreen.h"
#include "tools/node/DoorProcess.h"

namespace servertest {

namespace fs = std::filesystem;

// "\0client\0server\0terminal\0" as a BBS's RLogin client sends it.
std::string loginPacket(std::string_view clientUser, std::string_view serverUser, std::string_view terminal);

class ServerRun {
 public:
  ServerRun();
  ~ServerRun();
  ServerRun(const ServerRun&) = delete;
  ServerRun& operator=(const ServerRun&) = delete;

  const fs::path& root() const { return root_; }
  // The real doors in folders of their own (the guest book with its
  // question file and sysop.cfg), for [door] sections.
  fs::path installGallop() const;
  fs::path installLedger() const;
  // A script that writes what it was given to given.txt in its folder and
  // holds the caller until they send a line or leave.
  fs::path installFakeDoor() const;

  // Writes server.ini (with port 0 and log = server.log put in [server])
  // and starts the server; false, with a test failure, when it did not say
  // it listens.
  bool start(const std::string& iniBody);
  int port() const { return port_; }
  // The connection lines so far.
  std::vector<std::string> logLines() const;
  // Waits until the log holds n lines; false when ms passed first.
  bool waitForLines(std::size_t n, int ms = 10000) const;
  // Node folders present now.
  int nodeFolders() const;
  bbs::DoorProcess& process() { return process_; }

 private:
  fs::path root_;
  bbs::DoorProcess process_;
  int port_ = -1;
};

// A connection from a loopback address (127.0.0.N) to the server.
int connectFrom(const char* address, int port);

// The caller's side of an RLogin connection, its screen a terminal's.
class RLoginCaller {
 public:
  RLoginCaller(const char* from, int port);
  ~RLoginCaller();
  RLoginCaller(const RLoginCaller&) = delete;
  RLoginCaller& operator=(const RLoginCaller&) = delete;

  bool connected() const { return fd_ >= 0; }
  void send(std::string_view bytes) const;
  // Reads until the screen shows text; false when ms passed first.
  bool expect(std::string_view text, int ms = 15000);
  // Reads until the server closes; false when ms passed first.
  bool waitClosed(int ms = 10000);
  // Every byte received.
  const std::string& received() const { return received_; }
  const VtermScreen& screen() const { return screen_; }
  void hangUp();

 private:
  bool readSome(int ms);
  int fd_ = -1;
  bool closed_ = false;
  std::string received_;
  VtermScreen screen_;
};

}  // namespace servertest
