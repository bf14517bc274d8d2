#include "engine/ConfigFiles.h"

// placeholder
void readConfigFile() {}
void readStatusSettings(std::string_view, int) {}
