#pragma once
// The server's one loop: RLogin callers accepted, their login packets read
// against a deadline, each admitted caller's door started as a child on a
// node folder of its own with the socket handed over, and each door reaped
// and its node tidied when it ends. It sleeps in epoll until a socket, a
// signal or the nearest deadline wakes it.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "server/Admission.h"
#include "server/ConnectionLog.h"
#include "server/RateLimit.h"
#include "server/ServerConfig.h"
#include "tools/node/DoorProcess.h"

namespace doorserver {

class DoorServer {
 public:
  // Connection lines go to logFd, one write each.
  DoorServer(ServerConfig config, int logFd);
  ~DoorServer();
  DoorServer(const DoorServer&) = delete;
  DoorServer& operator=(const DoorServer&) = delete;

  // Listens; what went wrong, if anything.
  std::string open();
  // The port listened on (the one the system chose for port 0).
  int port() const { return port_; }
  // Serves until SIGTERM or SIGINT, then hangs up every door and waits for
  // them; the exit status.
  int run();

 private:
  struct Login {
    int fd = -1;
    std::string address;
    std::int64_t deadlineMs = 0;
  };
  struct Caller {
    bbs::DoorProcess door;
    int fd = -1;  // the server's copy, watched for the caller leaving
    int node = 0;
    ConnectionRecord record;
    std::int64_t nextStepMs = 0;  // when to signal the door next
    int step = 0;                 // 0 playing, 1 hung up (grace), 2 SIGHUP sent, 3 SIGKILL sent
    bool callerLeft = false;
  };

  void accept();
  void readLogin(int fd);
  void startDoor(Login login, const Admission& admission);
  void refuse(Login& login, ConnectionRecord record, const std::string& toCaller);
  void reap();
  void callerLeft(int fd);
  void stepDeadlines(std::int64_t nowMs);
  int waitMs(std::int64_t nowMs) const;
  void write(const ConnectionRecord& record) const;
  void dropLogin(int fd);
  CallersIn callersIn() const;
  int freeNode() const;

  ServerConfig config_;
  int logFd_;
  int listener_ = -1;
  int epoll_ = -1;
  int signals_ = -1;
  int port_ = 0;
  bool stopping_ = false;
  int callerNumber_ = 0;
  RateLimit rate_;
  std::map<int, Login> logins_;    // by socket
  std::map<int, Caller> callers_;  // by the server's socket copy
};

std::int64_t steadyMs();

}  // namespace doorserver
