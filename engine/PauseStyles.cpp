/*
 * Draws the pause prompt's styles at the cursor and animates them with short sleeps until
 * keyWaiting() reports a key. Each round calls endRound, which hands the frame's idle watch to
 * keepSession, so the session loop gets its turn while the prompt waits. The still styles take the
 * key themselves with readKey; the animated ones leave it waiting. Every style returns the width
 * it may have drawn over, which pausePrompt clips to the row and blanks. PauseFrame carries the
 * start position and colours, which the styles use to return the cursor.
 */
#include "engine/PauseStyles.h"

#include <array>
#include <string>
#include <string_view>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Prompts.h"
#include "engine/Session.h"
#include "engine/SessionLoop.h"
#include "engine/StatusBar.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

// Each animation string has four frames, indexed by a counter running 1 to 4.
constexpr std::string_view kSpinForward = "/-\\|";
constexpr std::string_view kSpinBackward = "\\-/|";
constexpr std::string_view kSparkle = ")]>-";
// Animated styles claim 79 columns; pausePrompt cuts this to what is left of the row.
constexpr int kFullWidth = 79;

void endRound(const PauseFrame& f) { keepSession(&f.idle); }

// Sleeps up to ms, waking early for a key.
void waitKeyOrMs(int ms) { waitInSession(Until::Key, ms, Watch::Nothing); }

// Zero or less sends nothing; a negative count would otherwise become a huge string size.
void sendBackspaces(int count) {
  if (count > 0) sendText(std::string(count, '\b'));
}

// The text centred on an 80-column line, for a prompt that starts at column 1.
void sendCentringBlanks(std::string_view text) { sendText(std::string(40 - text.size() / 2, ' ')); }

}  // namespace

// Both variants put the cursor back at the prompt's start before the key is read; style 2
// refreshes the status bar after the key, the others before it.
int pauseStill(const PauseFrame& f, int style) {
  if (style == 2) {
    sendColorText("^\\0B[^\\0F\xFE^\\0B] ^\\03Pause ^\\0B[^\\0F\xFE^\\0B]");
    setColor(f.fore, f.back);
    gotoXY(f.x, f.y);
    readKey();
    refreshStatusBar(session().engine.statusStyle);
    return 13;
  }
  sendColorText("^\\0B[ ^\\03PAUSED ^\\0B]");
  setColor(f.fore, f.back);
  gotoXY(f.x, f.y);
  refreshStatusBar(session().engine.statusStyle);
  readKey();
  return 12;
}

// Style 3 spins one character in place after the word; styles 4 and 5 spin one at the prompt's
// start and one after the word, and style 5 turns the second the other way. The label is 8 columns
// and the spinner the 9th, hence 9. The do-while draws one frame even with a key already waiting.
int pauseSpinner(const PauseFrame& f, int style) {
  int x2 = 0;
  if (style == 3) {
    sendColorText("^\\0F\xFE ^\\03Pause ");
  } else {
    sendColorText("^\\03  Pause ^\\0F");
    x2 = doorContext().console.whereX();
  }
  int frame = 1;
  do {
    if (style == 3) {
      sendChar(kSpinForward[frame - 1]);
    } else {
      gotoXY(f.x, f.y);
      sendChar(kSpinForward[frame - 1]);
      gotoXY(x2, f.y);
      sendChar((style == 5 ? kSpinBackward : kSpinForward)[frame - 1]);
    }
    waitKeyOrMs(11);
    ++frame;
    sendChar('\b');
    if (frame > 4) {
      randomColor();
      frame = 1;
    }
    endRound(f);
  } while (!keyWaiting());
  return 9;
}

// The 25-letter text gets 40 - 12 = 28 blanks before it. Each round flashes the sparkle in the
// cell after the cursor, forwards then backwards, and " \b\b" blanks that cell and steps onto the
// previous letter, so the next round eats it. After 25 rounds the text grows back from the right:
// for i = 25 the cursor backs one and writes the last letter, for i = 24 it backs two and writes
// two, and so on.
int pauseSparkle(const PauseFrame& f) {
  constexpr std::string_view text = "Press Any Key To Continue";
  constexpr int L = static_cast<int>(text.size());
  int k = L;
  sendCentringBlanks(text);
  randomColor();
  sendText(text);
  setColor(7, 0);
  while (!keyWaiting()) {
    // Each round the sparkle eats one more letter from the right.
    if (!keyWaiting()) {
      setColor(14, 0);
      for (char c : kSparkle) {
        sendChar(c);
        sleepMs(10);
        sendChar('\b');
      }
      for (auto it = kSparkle.rbegin(); it != kSparkle.rend(); ++it) {
        sendChar(*it);
        sleepMs(10);
        sendChar('\b');
      }
      sendText(" \b\b");
    }
    if (--k < 1) {
      // Then the text grows back leftwards from its last letter.
      randomColor();
      if (!keyWaiting()) sendText(std::string(L, ' '));
      for (int i = L; i >= 1; --i) {
        if (keyWaiting()) continue;
        sendBackspaces(L - i + 1);
        sendText(text.substr(i - 1));
      }
      k = L;
      setColor(7, 0);
    }
    endRound(f);
  }
  return kFullWidth;
}

// The two 7-column words around 65 blanks make 79 columns. The runner starts at f.x + 8 and p runs
// 1 to 64, so it reaches f.x + 71 at most, the last blank before the second word. Style 7 draws
// the bar and steps back, writes the trail going right and erases it going left; style 8 turns
// each head into a dash, and going left the extra "\b\b" puts the next head one cell to the left.
int pauseRunner(const PauseFrame& f, int style) {
  const std::string word = "^\\0B[^\\03Pause^\\0B]";
  sendColorText(word + std::string(65, ' ') + word);
  randomColor();
  gotoXY(f.x + 8, f.y);
  int p = 1, d = 1;
  bool leftHead = false;
  while (!keyWaiting()) {
    if (style == 7) {
      // A bar with a double-line trail that grows going right and is wiped
      // going left.
      sendText("\xB3\b");
      if (d > 0)
        sendChar('\xBA');
      else
        sendText(" \b\b");
      p += d;
      if (p == 64 || p == 1) {
        d = -d;
        if (d > 0) randomColor();
      }
    } else {
      // An arrow head leaving a dashed trail.
      sendChar(leftHead ? '<' : '>');
      sleepMs(5);
      sendText("\b-");
      if (d < 0) sendText("\b\b");
      p += d;
      if (p == 64 || p == 1) {
        d = -d;
        randomColor();
        leftHead = !leftHead;
      }
    }
    sleepMs(5);
    endRound(f);
  }
  return kFullWidth;
}

// Going right the lone '<' is erased as it moves. Going left, after '<' the cursor writes 20 - p
// dashes and backs 22 - p, ending one cell left of the last '<', so the head leaves a dash trail
// up to the turning point. p turns at 1 and 20.
int pauseArrow(const PauseFrame& f) {
  int p = 1, d = 1;
  randomColor();
  sendColorText("^\\0B[^\\03Hit Any Key^\\0B]");
  while (!keyWaiting()) {
    sendChar('<');
    sleepMs(20);
    if (d > 0) {
      sendText("\b ");
    } else {
      if (!keyWaiting()) sendText(std::string(20 - p, '-'));
      sleepMs(20);
      if (!keyWaiting()) sendBackspaces(22 - p);
    }
    p += d;
    if (p == 20 || p == 1) {
      d = -d;
      if (d > 0) randomColor();
    }
    endRound(f);
  }
  return kFullWidth;
}

// The 17-character text gets 40 - 8 = 32 blanks first. Each round backs L - k + 1 cells and
// rewrites the tail from k - 1: k = 17 rewrites the last '-', k = 16 the last two, sweeping
// leftwards. Every full sweep toggles between upper case and the text as written.
int pauseRewrite(const PauseFrame& f) {
  constexpr std::string_view text = "-=>hit any key<=-";
  constexpr int L = static_cast<int>(text.size());
  int k = L;
  bool upper = false;
  sendCentringBlanks(text);
  randomColor();
  sendText(text);
  while (!keyWaiting()) {
    if (!keyWaiting()) sendBackspaces(L - k + 1);
    if (!keyWaiting()) {
      std::string_view tail = text.substr(k - 1);
      sendText(upper ? upperCase(tail) : std::string(tail));
    }
    if (--k < 1) {
      randomColor();
      k = L;
      upper = !upper;
    }
    sleepMs(20);
    endRound(f);
  }
  return kFullWidth;
}

// The 12-character text gets 34 blanks first and moves one column per round. Going left, " \b"
// blanks the cell after its old last letter and "\b" starts the next copy one column earlier;
// going right, " " blanks the old first letter. n starts at 12, so the first turn comes after 18
// rounds and every later one after 30.
int pauseSlide(const PauseFrame& f) {
  constexpr std::string_view text = "-=>PAUSED<=-";
  constexpr int L = static_cast<int>(text.size());
  int n = L;
  bool left = true;
  sendCentringBlanks(text);
  randomColor();
  while (!keyWaiting()) {
    sendText(text);
    sleepMs(25);
    if (left) sendText(" \b");
    if (!keyWaiting()) sendBackspaces(L);
    sendText(left ? "\b" : " ");
    if (++n == 30) {
      left = !left;
      n = 0;
      randomColor();
    }
    sleepMs(25);
    endRound(f);
  }
  return kFullWidth;
}

// step runs 1 to 10: steps 1-6 use frames 0-5, steps 7-10 use frames 4 down to 1, so the letter
// reaches d and comes back without repeating either end. Each frame is redrawn from the prompt's
// start.
int pauseLetter(const PauseFrame& f) {
  // One lower-case light cyan letter runs back and forth across PAUSED.
  static constexpr std::array<std::string_view, 6> frames = {
      "^\\0Bp^\\03AUSED",      "^\\03P^\\0Ba^\\03USED", "^\\03PA^\\0Bu^\\03SED",
      "^\\03PAU^\\0Bs^\\03ED", "^\\03PAUS^\\0Be^\\03D", "^\\03PAUSE^\\0Bd",
  };
  setColor(3, 0);
  sendColorText("^\\03PAUSED");
  int step = 1;
  while (!keyWaiting()) {
    gotoXY(f.x, f.y);
    sendColorText(frames[step <= 6 ? step - 1 : 11 - step]);
    sleepMs(75);
    if (++step > 10) step = 1;
    endRound(f);
  }
  return kFullWidth;
}

}  // namespace engine
