// Fuzz target for the drop-file readers, the two configuration readers and
// the number conversions. The first byte picks the reader; the rest is its
// file, written into a scratch folder that is the current directory.
// Seeds: fuzz/seeds/DropFile/.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Waitable.h"
#include "engine/ConfigFiles.h"
#include "engine/DropFile.h"
#include "engine/DoorContext.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"
#include "engine/TextHelpers.h"
#include "ScratchFolder.h"

namespace {

struct Target {
  const char* bbsType;  // nullptr: a configuration file (no file: the conversions)
  const char* fileName;
};

const Target kTargets[] = {
    {"DOORSYS", "door.sys"},     {"DOOR32", "door32.sys"},   {"DORINFO", "dorinfo1.def"},
    {"WWIV", "chain.txt"},       {"TRIBBS", "tribbs.sys"},   {"SPITFIRE", "sfdoors.dat"},
    {"PCBOARD12", "pcboard.sys"}, {"PCBOARD14", "pcboard.sys"}, {nullptr, "node.cfg"},
    {nullptr, "sysop.dat"},      {nullptr, nullptr},  // the number conversions
};

const char* const kAllFiles[] = {"door.sys",    "door32.sys",  "dorinfo1.def", "chain.txt", "tribbs.sys",
                                 "sfdoors.dat", "pcboard.sys", "node.cfg",     "sysop.dat"};

void writeFile(const char* name, std::string_view bytes) {
  FILE* f = std::fopen(name, "wb");
  if (!f) abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void checkConversions(std::string_view text) {
  double real = strToFloatLenient(text);
  if (!std::isfinite(real)) abort();
  std::string digits = toBaseDigits(10, real);
  if (digits.empty() || digits.size() > 309) abort();
  (void)addThousandsCommas(digits);
  std::int32_t strict = strToIntOr(text);
  std::int32_t lenient = strToIntLenient(text);
  if (strict != -1 && strict != lenient) abort();  // a whole number reads the same both ways
  (void)toBaseDigits(16, static_cast<double>(lenient));
}

// Start-up's record, its messages and key waits going nowhere.
void startFuzzSession() {
  session().door.dropPath = "./";
  session().engine.configFile = "node.cfg";
  setStartupMessageSink([](std::string_view) {});
  setStartupKeyWait([] {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterScratchFolder("dropfile-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Target& target = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
  std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!target.fileName) {
    checkConversions(body);
    return 0;
  }
  for (const char* name : kAllFiles) unlink(name);
  DoorContextScope context;
  startFuzzSession();

  if (target.bbsType) {
    writeFile(target.fileName, body);
    session().door.bbsType = target.bbsType;
  } else if (std::string_view(target.fileName) == "node.cfg") {
    // The configuration, and after a 0xFF byte the drop file it may name.
    std::size_t split = body.find('\xFF');
    writeFile("node.cfg", body.substr(0, split));
    if (split != std::string_view::npos)
      for (const char* name : kAllFiles)
        if (std::string_view(name) != "node.cfg") writeFile(name, body.substr(split + 1));
  } else {
    writeFile(target.fileName, body);
  }

  try {
    if (target.bbsType)
      readDropFile();
    else if (std::string_view(target.fileName) == "node.cfg")
      readConfigFile();
    else
      readStatusSettings("sysop.dat", 1);
  } catch (const SessionExit& e) {
    if (e.code != 0) abort();  // start-up stops always end with 0
  }

  // Texts never outgrow their fields.
  if (session().user.userName.size() > 30 || session().user.firstName.size() > 20 || session().door.dropPath.size() > 80)
    abort();
  return 0;
}
