#pragma once
// One block of output on its way to the line: ready control bytes first
// (replies to the caller), then bytes taken from the output queue, each 255
// doubled when the line is telnet, or each turned into its UTF-8 glyph for a
// caller whose terminal speaks UTF-8. The block is sent in as many writes as the
// line takes; it knows how many queued bytes have gone out whole, so a write
// that ends between the two halves of a doubled 255 leaves the second half to
// go first in the next write.
#include <cstdint>
#include <memory>

namespace comm {

class OutBlock {
 public:
  // Allocates once; capacity must hold the control bytes and twice the
  // queued bytes of one block.
  void reserve(int capacity);
  void clear();
  void addControl(const char* bytes, int count);
  // Returns how many of the bytes fitted.
  int addQueued(const char* bytes, int count, bool escape255, bool utf8 = false);

  bool empty() const { return sent_ >= len_; }
  const char* pending() const { return buffer_.get() + sent_; }
  int pendingLen() const { return len_ - sent_; }
  // Records that n more bytes went out; returns how many queued bytes have
  // now gone out whole for the first time.
  int advance(int n);
  // The queue was discarded meanwhile: send only what completes the byte in
  // flight (or the control bytes), then nothing more of this block.
  void cutAfterUnitInFlight();

  std::uint64_t generation = 0;  // of the output queue the bytes came from

 private:
  int unitWidthAt(int pos) const;

  std::unique_ptr<char[]> buffer_;
  int capacity_ = 0;
  int len_ = 0;
  int sent_ = 0;
  int controlLen_ = 0;
  int nextUnit_ = 0;  // offset of the first queued byte not yet gone out whole
  bool escape_ = false;
  bool utf8_ = false;
};

}  // namespace comm
