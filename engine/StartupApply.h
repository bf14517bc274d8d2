#pragma once
// Start-up's one step from what the command line, node.cfg and the drop file
// say to the session record: the order in which they win, and every stop
// they lead to (a message and exit code 0).
#include <string_view>

#include "engine/CommandLine.h"
#include "engine/ConfigFiles.h"
#include "engine/DropFile.h"

void applyCommandLine(const CommandLineSettings& settings);
// fileName as the sysop named it; named: /D gave the drop file.
void applyNodeConfig(const NodeConfig& config, std::string_view fileName, bool named);
// lineNamed: callerLineOnCommandLine() from before the file was taken; the
// line the command line named then wins over the file's (CallerLine.h).
void applyDropFile(const DropFileFormat& format, const DropFileFields& fields, bool lineNamed);
void applyStatusSettings(const StatusSettings& settings);

// Each reads what it needs (the arguments setCommandLine kept, the files
// the session names) and applies it.
void parseCommandLine();
// node.cfg when in use, then the drop file.
void readConfigFile();
// The drop file of session().door.bbsType; an unknown type reads nothing.
void readDropFile();
void readStatusSettings(std::string_view fileName, int defaultBack);
