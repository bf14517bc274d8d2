#pragma once
// Callers' terminals send Enter as CR, CR LF, CR NUL or a lone LF, depending
// on the client and on what the BBS put in between. The engine knows only CR,
// so every link folds each of these into one CR, after the decoder it wraps
// (the telnet filter, the UTF-8 reader, or none). The LF or NUL that ends a
// CR is dropped only when it is the very next byte, even when it comes in a
// later read, so no key is ever held back waiting for it.
#include <memory>

#include "comm/InputDecoder.h"

namespace comm {

class EnterKeyDecoder final : public InputDecoder {
 public:
  explicit EnterKeyDecoder(std::unique_ptr<InputDecoder> inner = nullptr) : inner_(std::move(inner)) {}
  int decode(const std::uint8_t* in, int n, std::uint8_t* out, ReplyBuffer& replies) override;

 private:
  std::unique_ptr<InputDecoder> inner_;
  bool afterCr_ = false;  // the last byte handed on was a CR
};

}  // namespace comm
