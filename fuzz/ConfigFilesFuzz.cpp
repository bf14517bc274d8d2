// Fuzz target for the engine's two configuration files, node.cfg and
// sysop.dat, parsed from the text and applied as start-up does. The first
// byte picks the file; the rest is the file. Checks that the settings read
// stay in their ranges, that start-up stops only with exit code 0, and
// that the same text reads the same with DOS, Unix or old Mac line ends and
// with anything after a Ctrl-Z.
// Seeds: fuzz/seeds/ConfigFiles/.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ConfigFiles.h"
#include "engine/StartPlan.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// What a reading leaves: the settings and how start-up went on.
struct Reading {
  std::string bbsType, dropPath, bbsName, sysopName, doorDir;
  std::int32_t lockedBaud;
  CallerLineKind lineKind;
  bool utf8;
  int style, fore, back;
  int exitCode;  // -1: start-up went on
  friend bool operator==(const Reading&, const Reading&) = default;
};

Reading snapshot(const StartPlan& plan) {
  const DoorInfo& d = plan.record.door;
  const EngineState& e = plan.record.engine;
  return {d.bbsType.str(), d.dropPath.str(), d.bbsName.str(), d.sysopName.str(), d.doorDir.str(), d.lockedBaud,
          plan.record.line.kind, e.utf8, e.statusStyle, e.statusFore, e.statusBack, plan.stop ? plan.stop->code : -1};
}

// Start-up's plan as the command line leaves it.
StartPlan freshPlan() {
  StartPlan plan;
  plan.record.engine.configFile = "node.cfg";
  return plan;
}

Reading read(bool nodeCfg, std::string_view file) {
  StartPlan plan = freshPlan();
  if (nodeCfg)
    applyNodeConfig(plan, parseNodeConfig(file), "node.cfg", false);
  else
    applyStatusSettings(plan, parseStatusSettings(file));
  return snapshot(plan);
}

void checkRanges(bool nodeCfg, const Reading& r, const Reading& fresh) {
  check(r.exitCode == -1 || r.exitCode == 0);
  if (nodeCfg) {
    // A folder the file set ends in a separator.
    if (r.dropPath != fresh.dropPath) check(!r.dropPath.empty() && r.dropPath.back() == '/');
    if (r.doorDir != fresh.doorDir) check(!r.doorDir.empty() && r.doorDir.back() == '/');
  } else {
    check(r.exitCode == -1);
    check(r.style >= 0 && r.style <= 3 && r.fore <= 31 && r.back <= 7);
  }
}

std::string withLineEnds(std::string_view text, std::string_view end) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool nodeCfg = data[0] & 1;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  const Reading plain = read(nodeCfg, file);
  checkRanges(nodeCfg, plain, snapshot(freshPlan()));
  if (file.find_first_of("\r\x1a") != std::string_view::npos) return 0;
  check(read(nodeCfg, withLineEnds(file, "\r\n")) == plain);
  check(read(nodeCfg, withLineEnds(file, "\r")) == plain);
  check(read(nodeCfg, std::string(file) + "\x1a" + "TELNET\r\nISA\n" + std::string(file)) == plain);
  return 0;
}
