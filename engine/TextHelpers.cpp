#include "engine/TextHelpers.h"

// placeholder
std::string intToStr(std::int32_t n) { return std::to_string(n); }
std::int32_t strToIntOr(std::string_view) { return -1; }
std::int32_t strToIntLenient(std::string_view) { return 0; }
double strToFloatLenient(std::string_view) { return 0; }
std::string toBaseDigits(int, double) { return "0"; }
std::string addThousandsCommas(std::string_view d) { return std::string(d); }
std::string padLeft(std::string_view t, int) { return std::string(t); }
std::string centerText(std::string_view t) { return std::string(t); }
std::string repeatChar(char c, int n) { return std::string(n > 0 ? n : 0, c); }
std::string upperCase(std::string_view t) { return std::string(t); }
std::string lowerWordTails(std::string_view t) { return std::string(t); }
std::string twoDigits(std::string_view t) { return std::string(t); }
std::string dateString() { return "01/01/26"; }
