#pragma once
// The sysop's terminal: when standard output is a terminal the local screen
// is drawn on it live; when standard input is one, it is the local keyboard
// (raw mode). Start-up attaches it explicitly, so a door whose caller is on
// standard I/O can keep the console silent.
//
// Once attached, the terminal is given back as it was (cooked mode, cursor
// shown, colours reset, the sysop's own screen back) on every way out:
// detach, the object's end, return from main, std::exit, an uncaught
// exception, and SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals,
// which then take their default action. Signals the program already handles
// or ignores are left alone. A process has one terminal: one object at a time
// may be attached.
#include <memory>

namespace console {

class Clock;
class LocalConsole;
class LocalDisplay;
class LocalKeyboard;

class LocalTerminal {
 public:
  LocalTerminal();
  ~LocalTerminal();
  LocalTerminal(const LocalTerminal&) = delete;
  LocalTerminal& operator=(const LocalTerminal&) = delete;

  // Draws console on the terminal and gives it the terminal's keys, which
  // wait on clock. True when the screen is drawn on a terminal.
  bool attach(LocalConsole& console, Clock& clock);
  void detach();
  // True when fd is the terminal the attached console draws on or reads keys
  // from (under any descriptor).
  bool isTerminal(int fd) const;

 private:
  LocalConsole* console_ = nullptr;
  std::unique_ptr<LocalDisplay> display_;
  std::unique_ptr<LocalKeyboard> keyboard_;
  bool attached_ = false;
};

// The size of the terminal the screen would be drawn on; false when there is
// none.
bool localTerminalSize(int& cols, int& rows);

}  // namespace console
