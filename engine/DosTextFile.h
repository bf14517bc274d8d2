#pragma once
// The text files BBSes and sysops write, DOS-style or not: lines end in
// CR LF, LF or CR, and a Ctrl-Z (byte 26) ends the file. Neither is ever part
// of a line. Bytes above 127 (code page 437) are kept as they are.
#include <cstddef>
#include <string>

class DosTextFile {
 public:
  // A line keeps at most this many bytes; the rest of it is skipped.
  static constexpr std::size_t kMaxLine = 255;
  // A drop file is a few hundred bytes; reading stops (as a read error)
  // after this many, so a huge file cannot hold up start-up.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  DosTextFile() = default;
  DosTextFile(const DosTextFile&) = delete;
  DosTextFile& operator=(const DosTextFile&) = delete;
  ~DosTextFile();

  // False when the file is missing, unreadable or not a regular file.
  bool open(const std::string& path);
  void close();

  // The next line without its line end; past the end of the file, "".
  std::string readLine();
  // Up to size bytes as they stand (Ctrl-Z included); the rest is zeros.
  // Returns how many bytes the file supplied.
  std::size_t readBlock(unsigned char* out, std::size_t size);

  // A read error happened, or the file was longer than kMaxBytes.
  bool failed() const { return failed_; }

 private:
  int nextByte();  // -1 at the end
  void fill();

  int fd_ = -1;
  bool failed_ = false;
  bool atEnd_ = false;
  std::size_t total_ = 0;
  char buffer_[4096];
  std::size_t pos_ = 0, len_ = 0;
};
