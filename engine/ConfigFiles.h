#pragma once
// The node configuration file and the status-bar settings file.
#include <string_view>

void readConfigFile();
void readStatusSettings(std::string_view fileName, int defaultBack);
