/*
 * Splits a text into lines byte by byte, ending a line at CR LF, LF, a lone CR or Ctrl-Z. The same
 * reader also hands out raw blocks, and it records a read error when reading reaches the end of a
 * cut-short text.
 */
#include "engine/DosText.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kCtrlZ = 26;
}

int DosLines::nextByte() {
  // Once the end or a Ctrl-Z is reached, every later read returns -1, so bytes after a Ctrl-Z are
  // never seen.
  if (atEnd_) return -1;
  if (pos_ == text_.bytes.size()) {
    if (text_.cutShort) failed_ = true;
    atEnd_ = true;
    return -1;
  }
  return static_cast<unsigned char>(text_.bytes[pos_++]);
}

std::string DosLines::readLine() {
  std::string line;
  for (;;) {
    int c = nextByte();
    if (c == -1) return line;
    if (c == kCtrlZ) {
      atEnd_ = true;
      return line;
    }
    if (c == '\n') return line;
    if (c == '\r') {
      int next = nextByte();
      // A CR followed by any other byte steps back, so that byte starts the next line: "A\rB"
      // reads as "A", then "B".
      if (next != '\n' && next != -1) --pos_;  // a lone CR ends the line too
      return line;
    }
    // Bytes past kMaxLine are still consumed up to the line end, but they are dropped.
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
  }
}

std::size_t DosLines::readBlock(unsigned char* out, std::size_t size) {
  std::size_t got = 0;
  if (!atEnd_) {
    got = std::min(size, text_.bytes.size() - pos_);
    std::memcpy(out, text_.bytes.data() + pos_, got);
    pos_ += got;
    if (got < size) nextByte();  // marks the end, and a cut-short text as failed
  }
  std::fill(out + got, out + size, static_cast<unsigned char>(0));
  return got;
}

}  // namespace engine
