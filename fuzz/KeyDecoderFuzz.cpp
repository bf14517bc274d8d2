// Fuzz target for the key decoder, in both its forms. The first byte
// says after which bytes the escape pause runs out; the rest is what the
// terminal sent. Checks that the keys are well formed (a 0 always comes
// with one of the scan codes the decoder makes, every other key a byte but
// 0), that nothing stays pending once the pause ran out, that a pause where
// nothing is pending changes nothing, and that printable ASCII typed
// outside a sequence comes through.
// Seeds: fuzz/seeds/KeyDecoder/.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/KeyDecoder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool isScanCode(int k) {
  switch (k) {
    case scan::F1: case scan::F2: case scan::F3: case scan::F4: case scan::F5: case scan::F6: case scan::F7:
    case scan::F8: case scan::F9: case scan::F10: case scan::F11: case scan::F12: case scan::Home: case scan::Up:
    case scan::PageUp: case scan::Left: case scan::Right: case scan::End: case scan::Down: case scan::PageDown:
    case scan::Insert: case scan::Delete: case scan::ShiftTab:
      return true;
    default:
      return false;
  }
}

void take(KeyDecoder& d, std::vector<int>& keys) {
  while (d.hasKey()) keys.push_back(d.nextKey());
}

// Pauses after every byte whose index has the bit set in the mask's cycle.
std::vector<int> decode(EscapeForm form, const std::uint8_t* bytes, std::size_t n, std::uint8_t pauses,
                        bool pauseOnlyWhenIdle) {
  KeyDecoder d(form, 30);
  std::vector<int> keys;
  for (std::size_t i = 0; i < n; ++i) {
    d.feed(bytes[i], static_cast<std::int64_t>(i));
    take(d, keys);
    if (pauses & (1u << (i % 8))) {
      if (pauseOnlyWhenIdle && d.pending()) continue;
      d.timeout();
      check(!d.pending());
      take(d, keys);
    }
  }
  d.timeout();
  check(!d.pending());
  take(d, keys);
  check(d.nextKey() == -1);
  return keys;
}

void checkForm(EscapeForm form, std::uint8_t pauses, const std::uint8_t* bytes, std::size_t n) {
  const std::vector<int> keys = decode(form, bytes, n, pauses, false);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == 0) {
      check(i + 1 < keys.size() && isScanCode(keys[i + 1]));
      ++i;
    } else {
      check(keys[i] > 0 && keys[i] <= 255);
    }
  }
  check(decode(form, bytes, n, pauses, true) == decode(form, bytes, n, 0, false));

  // Printable ASCII with no escape or UTF-8 before it is each its own key.
  bool plain = true;
  for (std::size_t i = 0; i < n; ++i) plain = plain && bytes[i] >= 0x20 && bytes[i] < 0x7F;
  if (plain) check(keys == std::vector<int>(bytes, bytes + n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* bytes = data + 1;
  const std::size_t n = size - 1;

  for (EscapeForm form : {EscapeForm::Terminal, EscapeForm::Caller}) checkForm(form, data[0], bytes, n);
  return 0;
}
