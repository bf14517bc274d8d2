#include "engine/DropFile.h"

// placeholder
void readDropFile() {}
