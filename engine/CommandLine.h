#pragma once
// The door's switches, as the BBS passes them: "/N2", "-n2" and so on, the
// value written straight after the letter. Read in order; the first switch
// that stops start-up (/? or a bad value) ends the reading.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLineSettings {
  bool noArguments = false;  // a local session
  std::optional<std::uint8_t> debugLevel;            // /B
  std::optional<std::string> configFile;             // /C
  // /C values given after /B1: the sysop debugging at the console sees each
  // and presses a key; the console stays off the terminal when /I came first.
  struct ShownConfig {
    std::string name;
    bool afterStdio;
  };
  std::vector<ShownConfig> configFilesShown;
  // /D's folder, file name and BBS type; /G's folder when longer than 3
  // characters. The later switch's folder wins.
  std::optional<std::string> dropPath;
  std::optional<std::string> dropFileName, bbsType;
  std::optional<std::int32_t> lineHandle;            // /H
  std::optional<std::uint16_t> node;                 // /N
  std::optional<std::uint16_t> securityLevel;        // /S
  std::optional<std::uint16_t> minutesOverride;      // /Z
  // /P: 0 when the value is no port, which turns the switch off.
  std::optional<std::uint16_t> connectPort;
  bool igm = false, stdio = false, local = false, maintenance = false;
  bool telnet = false, rawSocket = false, utf8 = false;
  bool utf8Keys = false;  // /K
  bool help = false;  // /? was reached
  // The message of the switch that stops start-up; empty when none does.
  std::string problem;
};

CommandLineSettings parseCommandLineArguments(const std::vector<std::string>& args);
// BBSDEV_DRP's value (nullptr when it is not set), the BBSDEV.DRP a BBS names
// in the door's environment: with no /D it is read as /D would read it, and
// the door runs for a caller even with no switches.
void takeBbsDevVariable(CommandLineSettings& settings, const char* value);

// argc/argv as main received them, kept for start-up.
void setCommandLine(int argc, char** argv);
const std::vector<std::string>& commandLineArguments();

// The switches' list, on the local screen and for a sysop at a shell; start-up
// then stops (code 0).
void showCommandLineHelp();

}  // namespace engine
