#pragma once
// Many telnet callers on loopback sockets in one process, driven together
// with one poll: each connects to the BBS, answers the door's start-up
// screens and waits at its main menu. Every wait has a time limit, and
// every loop gives up as soon as stop() turns true (Ctrl-C).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/bbs/TelnetCaller.h"

namespace bench {

// The way from a fresh connection to the door's main menu: wait for
// the text, then send the keys; the last step's text is the menu itself.
struct Step {
  std::string waitFor;
  std::string keys;
};

struct Route {
  std::vector<Step> toMenu;
  std::string redrawKey;   // a key at the menu that draws and stays there
  std::string redrawEnds;  // text the redraw ends with
};

class CallerCrowd {
 public:
  CallerCrowd(int port, std::function<bool()> stop);
  ~CallerCrowd();
  CallerCrowd(const CallerCrowd&) = delete;
  CallerCrowd& operator=(const CallerCrowd&) = delete;

  // Brings callers to the menu, at most window of them on their way at once
  // and each step within stepMs. False, with problem() saying why, when one
  // did not make it.
  bool reachMenu(int callers, const Route& route, int window, int stepMs);
  // Reads whatever the doors send for ms, so that no door blocks on a full
  // socket while the callers sit idle.
  void idle(int ms);
  // For each caller in turn, the time from sending the redraw key to the
  // first byte back, in ms; the redraw is read to its end before the next.
  std::vector<double> keyToFirstByte(const Route& route, int waitMs);
  // Closes every caller's line, as callers who hang up.
  void hangUpAll();

  const std::string& problem() const { return problem_; }
  // The slowest connect, in ms (a second or more: the launcher's accept
  // queue was full and the connection waited for the SYN to be sent again).
  double slowestConnectMs() const { return slowestConnect_; }
  std::size_t size() const { return callers_.size(); }

 private:
  struct Caller;
  bool connect(Caller& c);
  bool advance(Caller& c, const Route& route);
  void fail(const Caller& c, const std::string& why);

  int port_;
  std::function<bool()> stop_;
  std::vector<std::unique_ptr<Caller>> callers_;
  std::string problem_;
  double slowestConnect_ = 0;
};

}  // namespace bench
