#include "comm/OutBlock.h"

#include <algorithm>
#include <cstring>

void OutBlock::reserve(int capacity) {
  buffer_.reset(new char[static_cast<std::size_t>(capacity)]);
  capacity_ = capacity;
  clear();
}

void OutBlock::clear() {
  len_ = sent_ = controlLen_ = nextUnit_ = 0;
  escape_ = false;
}

void OutBlock::addControl(const char* bytes, int count) {
  count = std::min(count, capacity_ - len_);
  if (count <= 0) return;
  std::memcpy(buffer_.get() + len_, bytes, static_cast<std::size_t>(count));
  len_ += count;
  controlLen_ = len_;
  nextUnit_ = len_;
}

int OutBlock::addQueued(const char* bytes, int count, bool escape255) {
  escape_ = escape255;
  char* out = buffer_.get();
  int taken = 0;
  for (; taken < count; ++taken) {
    const bool doubled = escape255 && static_cast<unsigned char>(bytes[taken]) == 0xFF;
    if (len_ + (doubled ? 2 : 1) > capacity_) break;
    out[len_++] = bytes[taken];
    if (doubled) out[len_++] = bytes[taken];
  }
  return taken;
}

int OutBlock::unitWidthAt(int pos) const {
  return escape_ && static_cast<unsigned char>(buffer_[pos]) == 0xFF ? 2 : 1;
}

int OutBlock::advance(int n) {
  sent_ = std::min(len_, sent_ + std::max(n, 0));
  int whole = 0;
  while (nextUnit_ < len_) {
    const int width = unitWidthAt(nextUnit_);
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
