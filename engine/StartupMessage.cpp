#include "engine/StartupMessage.h"

#include <string>
#include <utility>

#include "console/Crt.h"
#include "engine/SysopTerminal.h"

namespace {
std::function<void(std::string_view)> messageSink;
std::function<void()> keyWait;
}  // namespace

namespace {
// Start-up stops come before the screen is on the sysop's terminal, and the
// screen leaves with the door: the sysop at a shell also gets the plain text.
std::string plainText(std::string_view text) {
  std::string plain;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127) plain += c;
  }
  std::size_t first = plain.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : plain.substr(first);
}
}  // namespace

void startupMessage(std::string_view text) {
  if (messageSink) {
    messageSink(text);
    return;
  }
  WriteText(text);
  std::string plain = plainText(text);
  if (!plain.empty()) warnSysop(plain);
}

void startupWaitKey() {
  if (keyWait)
    keyWait();
  else if (KeyboardFd() >= 0)
    ReadKey();
}

void setStartupMessageSink(std::function<void(std::string_view)> sink) { messageSink = std::move(sink); }
void setStartupKeyWait(std::function<void()> wait) { keyWait = std::move(wait); }
