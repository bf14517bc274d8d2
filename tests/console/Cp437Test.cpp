/*
 * Checks the code page 437 conversions. A table pairs bytes with the UTF-8 text the door screens
 * should show, and then every byte from 1 to 255 makes a round trip through its Unicode code
 * point. Byte 0 stays out of the round trip; the table expects it to show as a space.
 */
#include <gtest/gtest.h>

#include "base/Cp437.h"

TEST(Cp437, GlyphsOfTheDoorsScreens) {
  struct {
    std::uint8_t byte;
    const char* utf8;
  } cases[] = {
      {'A', "A"},          {0x00, " "},          {0x01, "\u263A"},     {0x02, "\u263B"},
      {0x03, "\u2665"},    {0x07, "\u2022"},     {0x0D, "\u266A"},     {0x10, "\u25BA"},
      {0x1B, "\u2190"},    {0x1F, "\u25BC"},     {0x7F, "\u2302"},     {0x80, "\u00C7"},
      {0x9E, "\u20A7"},    {0xB0, "\u2591"},     {0xB1, "\u2592"},     {0xB2, "\u2593"},
      {0xB3, "\u2502"},    {0xBA, "\u2551"},     {0xBF, "\u2510"},     {0xC4, "\u2500"},
      {0xC9, "\u2554"},    {0xCD, "\u2550"},     {0xCE, "\u256C"},     {0xD9, "\u2518"},
      {0xDA, "\u250C"},    {0xDB, "\u2588"},     {0xDC, "\u2584"},     {0xDF, "\u2580"},
      {0xE1, "\u00DF"},    {0xE3, "\u03C0"},     {0xF9, "\u2219"},     {0xFA, "\u00B7"},
      {0xFE, "\u25A0"},    {0xFF, "\u00A0"},
  };
  // The byte is printed as an int so a failure names it by number rather than as a raw character.
  for (const auto& c : cases) EXPECT_EQ(cp437ToUtf8(c.byte), c.utf8) << "byte " << int(c.byte);
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndMapsBack) {
  for (int b = 1; b < 256; ++b) {
    char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(unicodeToCp437(cp), b) << "byte " << b;
  }
  // A code point with no byte in the set maps to -1.
  EXPECT_EQ(unicodeToCp437(0x20AC), -1);  // the euro sign is not in the set
}
