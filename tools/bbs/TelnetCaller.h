#pragma once
// The caller's end of the line: sends keys, reads what the door sends and
// keeps it three ways: every byte, the data with the telnet commands taken
// out (by the door's own TelnetFilter), and the commands in order. The
// caller never answers option requests by itself, so that a test decides
// every byte the door gets. On a serial line or pipes (no telnet) data and
// raw bytes are the same.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "comm/TelnetFilter.h"

namespace bbs {

class TelnetCaller {
 public:
  using Command = std::array<std::uint8_t, 3>;  // IAC verb option (0 when it has none)

  // readFd and writeFd may be the same descriptor; the caller closes both.
  TelnetCaller(int readFd, int writeFd, bool telnet);
  ~TelnetCaller();
  TelnetCaller(const TelnetCaller&) = delete;
  TelnetCaller& operator=(const TelnetCaller&) = delete;

  // Where the data goes as it comes, e.g. a terminal emulator's screen.
  void onData(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

  void send(std::string_view bytes);
  // Reads what arrives within ms (all of it that is there at once); false
  // once the door closed the line.
  bool pump(int ms);
  // Reads until done() holds; false when ms passed or the line closed first.
  bool pumpUntil(int ms, const std::function<bool()>& done);
  // Reads until the data since mark holds text.
  bool expectData(std::string_view text, std::size_t mark, int ms = 10000);
  // Reads until at least count telnet commands have come.
  bool expectCommands(std::size_t count, int ms = 5000);
  // Closes the line as a caller who hangs up.
  void hangUp();

  const std::string& raw() const { return raw_; }
  const std::string& data() const { return data_; }
  const std::vector<Command>& commands() const { return commands_; }
  bool closed() const { return closed_; }
  // When the first byte came (the epoch while none has).
  std::chrono::steady_clock::time_point firstByteAt() const { return firstByte_; }

 private:
  static void seen(void* self, std::uint8_t verb, std::uint8_t option);
  void take(const char* bytes, std::size_t n);

  int readFd_, writeFd_;
  bool telnet_;
  bool closed_ = false;
  comm::TelnetFilter filter_;
  std::function<void(std::string_view)> sink_;
  std::string raw_, data_;
  std::vector<Command> commands_;
  std::chrono::steady_clock::time_point firstByte_{};
};

}  // namespace bbs
