// Fuzz target for the drop-file parsers, the two configuration parsers and
// the number conversions, fed the text directly. The first byte picks the
// parser; the rest is its file. What a parser gives is then applied to a
// start plan as start-up would.
// Seeds: fuzz/seeds/DropFile/.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ConfigFiles.h"
#include "engine/DropFile.h"
#include "engine/DoorContext.h"
#include "engine/StartPlan.h"
#include "engine/StartupApply.h"
#include "engine/TextHelpers.h"

using namespace engine;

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
    {"BBSDEV", "BBSDEV.DRP"},
};

void check(bool ok) {
  if (!ok) std::abort();
}

void checkConversions(std::string_view text) {
  double real = strToFloatLenient(text);
  check(std::isfinite(real));
  std::string digits = toBaseDigits(10, real);
  check(!digits.empty() && digits.size() <= 309);
  (void)addThousandsCommas(digits);
  std::int32_t strict = strToIntOr(text);
  std::int32_t lenient = strToIntLenient(text);
  check(strict == -1 || strict == lenient);  // a whole number reads the same both ways
  (void)toBaseDigits(16, static_cast<double>(lenient));
}

// Start-up's plan as the command line leaves it.
StartPlan startFuzzPlan() {
  StartPlan plan;
  plan.record.door.dropPath = "./";
  plan.record.engine.configFile = "node.cfg";
  return plan;
}

// Start-up's stops always end with 0.
void checkStop(const StartPlan& plan) { check(!plan.stop || plan.stop->code == 0); }

void checkDropFile(StartPlan& plan, const DropFileFormat& format, std::string_view text) {
  const DropFileFields fields = format.parse(text);
  // The staged items keep their widths.
  check(!fields.commType || fields.commType->size() <= 3);
  check(!fields.handle || fields.handle->size() <= 10);
  check(!fields.alias || fields.alias->size() <= 20);
  check(!fields.location || fields.location->size() <= 30);
  check(fields.warnings.size() <= 1);
  // A stop names the line it is about, and what it says is clean.
  check(fields.stop.empty() || fields.stop.rfind("line ", 0) == 0 || fields.stop.rfind("has ", 0) == 0);
  for (char c : fields.stop) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  if (fields.bbsDev) check(fields.stop.empty() && fields.bbsDev->columns >= 1 && fields.bbsDev->rows >= 1);
  SystemStartSources sources;
  applyDropFile(plan, format, fields, sources);
  checkStop(plan);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
  DoorContextScope context;
  StartPlan plan = startFuzzPlan();

  if (target.bbsType) {
    checkDropFile(plan, *dropFileFormat(target.bbsType), body);
  } else if (std::string_view(target.fileName) == "node.cfg") {
    // The configuration, and after a 0xFF byte the drop file it names.
    const std::size_t split = body.find('\xFF');
    const NodeConfig config = parseNodeConfig(body.substr(0, split));
    applyNodeConfig(plan, config, "node.cfg", false);
    checkStop(plan);
    if (!plan.stop && split != std::string_view::npos)
      if (const DropFileFormat* format = dropFileFormat(plan.record.door.bbsType.view()))
        checkDropFile(plan, *format, body.substr(split + 1));
  } else {
    const StatusSettings settings = parseStatusSettings(body);
    check(settings.style <= 3 && settings.fore <= 31 && settings.back <= 7);
  }

  // Texts never outgrow their fields.
  check(plan.record.user.userName.size() <= 30 && plan.record.user.firstName.size() <= 20 &&
        plan.record.door.dropPath.size() <= 80);
  return 0;
}
