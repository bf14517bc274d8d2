/*
 * Builds one output block in a buffer allocated once: control bytes, then queued bytes, doubled or
 * expanded to UTF-8. sent_ counts raw bytes written and nextUnit_ marks where the next queued
 * byte's unit starts, so advance reports bytes to drop from the queue and a cut stops at a unit
 * boundary.
 */
#include "comm/OutBlock.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "comm/Utf8Caller.h"

namespace comm {

void OutBlock::reserve(int capacity) {
  buffer_.reset(new char[static_cast<std::size_t>(capacity)]);
  capacity_ = capacity;
  clear();
}

void OutBlock::clear() {
  len_ = sent_ = controlLen_ = nextUnit_ = 0;
  escape_ = utf8_ = false;
}

void OutBlock::addControl(const char* bytes, int count) {
  count = std::min(count, capacity_ - len_);
  if (count <= 0) return;
  std::memcpy(buffer_.get() + len_, bytes, static_cast<std::size_t>(count));
  len_ += count;
  // nextUnit_ starts after the control bytes, which advance never counts.
  controlLen_ = len_;
  nextUnit_ = len_;
}

int OutBlock::addQueued(const char* bytes, int count, bool escape255, bool utf8) {
  char* out = buffer_.get();
  int taken = 0;
  utf8_ = utf8;
  if (utf8) {
    // UTF-8 never holds a 255, so there is nothing to double on telnet.
    escape_ = false;
    for (; taken < count; ++taken) {
      const std::string_view glyph = utf8ForCaller(static_cast<std::uint8_t>(bytes[taken]));
      // A glyph that does not fit stops the block; the rest stays queued.
      if (len_ + static_cast<int>(glyph.size()) > capacity_) break;
      std::memcpy(out + len_, glyph.data(), glyph.size());
      len_ += static_cast<int>(glyph.size());
    }
    return taken;
  }
  escape_ = escape255;
  for (; taken < count; ++taken) {
    const bool doubled = escape255 && static_cast<unsigned char>(bytes[taken]) == 0xFF;
    if (len_ + (doubled ? 2 : 1) > capacity_) break;
    out[len_++] = bytes[taken];
    if (doubled) out[len_++] = bytes[taken];
  }
  return taken;
}

int OutBlock::unitWidthAt(int pos) const {
  if (utf8_) return utf8UnitWidth(static_cast<std::uint8_t>(buffer_[pos]));
  return escape_ && static_cast<unsigned char>(buffer_[pos]) == 0xFF ? 2 : 1;
}

int OutBlock::advance(int n) {
  sent_ = std::min(len_, sent_ + std::max(n, 0));
  int whole = 0;
  while (nextUnit_ < len_) {
    const int width = unitWidthAt(nextUnit_);
    // Example: a doubled 255 at offset 0; advance(1) makes sent_ 1, width 2 exceeds it, so 0
    // whole; advance(1) again returns 1.
    if (nextUnit_ + width > sent_) break;
    nextUnit_ += width;
    ++whole;
  }
  return whole;
}

void OutBlock::cutAfterUnitInFlight() {
  if (sent_ <= controlLen_) {
    len_ = controlLen_;
  } else if (sent_ > nextUnit_) {
    len_ = nextUnit_ + unitWidthAt(nextUnit_);
  } else {
    len_ = nextUnit_;
  }
  nextUnit_ = std::min(nextUnit_, len_);
}

}  // namespace comm
