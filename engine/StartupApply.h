#pragma once
// Start-up's steps from what the command line, node.cfg and the drop file
// say to the plan: the order in which they win, and every stop they lead to
// (a message and exit code 0). Each step only writes the plan; a step that
// sets plan.stop ends the planning.
#include <string_view>

#include "engine/CommandLine.h"
#include "engine/ConfigFiles.h"
#include "engine/DropFile.h"
#include "engine/StartPlan.h"

namespace engine {

void applyCommandLine(StartPlan& plan, const CommandLineSettings& settings);
// fileName as the sysop named it; named: /D gave the drop file.
void applyNodeConfig(StartPlan& plan, const NodeConfig& config, std::string_view fileName, bool named);
// The line the command line named wins over the file's (Door32Line.h).
void applyDropFile(StartPlan& plan, const DropFileFormat& format, const DropFileFields& fields, StartSources& sources);
void applyStatusSettings(StartPlan& plan, const StatusSettings& settings);

// Each reads what it needs through sources and applies it.
// node.cfg when in use, then the drop file.
void readConfigFile(StartPlan& plan, StartSources& sources);
// The drop file of the plan's bbsType; an unknown type reads nothing.
void readDropFile(StartPlan& plan, StartSources& sources);
void readStatusSettings(StartPlan& plan, StartSources& sources, std::string_view fileName, int defaultBack);

}  // namespace engine
