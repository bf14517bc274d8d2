/*
 * Every entry point here returns at once, without reading its argument or touching any state.
 */
#include "console/ANSIEmul.h"

// placeholder
void EmulateChar(std::uint8_t) {}
void EmulateText(std::string_view) {}
void EmulateLine(std::string_view) {}
void SaveColors() {}
void RestoreColors() {}
void ResetEmulator() {}
