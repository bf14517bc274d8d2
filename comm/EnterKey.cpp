/*
 * Folds each form of Enter into a single CR, after the wrapped decoder has run.
 */
#include "comm/EnterKey.h"

namespace comm {

namespace {
constexpr std::uint8_t kCr = '\r';
constexpr std::uint8_t kLf = '\n';
}  // namespace

int EnterKeyDecoder::decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) {
  if (inner_) {
    n = inner_->decode(in, n, out, replies);
    in = out;
  }
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = in[i];
    // Example: CR then LF across two reads gives one CR, as afterCr_ survives between calls; CR CR
    // gives two.
    const bool endsCr = afterCr_ && (b == kLf || b == 0);
    afterCr_ = false;
    if (endsCr) continue;
    out[count++] = b == kLf ? kCr : b;
    afterCr_ = b == kCr;
  }
  return count;
}

}  // namespace comm
