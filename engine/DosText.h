#pragma once
// The text files BBSes and sysops write, DOS-style or not: lines end in
// CR LF, LF or CR, and a Ctrl-Z (byte 26) ends the text. Neither is ever part
// of a line. Bytes above 127 (code page 437) are kept as they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A file's bytes as read, or any text a test or fuzz target makes.
struct SourceText {
  SourceText(std::string_view text = {}, bool cut = false) : bytes(text), cutShort(cut) {}
  SourceText(const char* text) : bytes(text) {}
  SourceText(const std::string& text) : bytes(text) {}

  std::string_view bytes;
  // The file went on past bytes (too long, or a read error): reading up to
  // the end of bytes is then a read error.
  bool cutShort = false;
};

class DosLines {
 public:
  // A line keeps at most this many bytes and the rest of it is skipped: no
  // field any file gives is longer, and a stray binary file cannot make one
  // huge line.
  static constexpr std::size_t kMaxLine = 255;

  explicit DosLines(SourceText text) : text_(text) {}

  // The next line without its line end; past the end of the text, "".
  std::string readLine();
  // Up to size bytes as they stand (Ctrl-Z included); the rest is zeros.
  // Returns how many bytes the text supplied.
  std::size_t readBlock(unsigned char* out, std::size_t size);

  // Reading reached the end of a text that was cut short.
  bool failed() const { return failed_; }

 private:
  int nextByte();  // -1 at the end

  SourceText text_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace engine
