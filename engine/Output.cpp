#include "engine/Output.h"

// placeholder
void sendText(std::string_view) {}
void sendLine(std::string_view) {}
void newLine() {}
void newLines(int) {}
void sendChar(char) {}
void sendColorText(std::string_view) {}
void sendColorLine(std::string_view) {}
void setFore(int) {}
void setBack(int) {}
void setColor(int, int) {}
void gotoXY(int, int) {}
void clearScreen() {}
void showFile(std::string_view) {}
void showEngineBanner() {}
int foreColor() { return 7; }
int backColor() { return 0; }
bool fileExists(std::string_view) { return false; }
bool dirExists(std::string_view) { return false; }
void deleteIfExists(std::string_view) {}
void sleepMs(int) {}
