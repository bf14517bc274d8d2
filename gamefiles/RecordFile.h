#pragma once
// One open game file, read and written at explicit offsets so that a record
// always goes out whole in one write. Failures carry the system's reason.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gallop {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  enum class Mode { readOnly, readWrite, createReadWrite };
  // False when it cannot be opened; missing() then tells whether the file
  // simply is not there.
  bool open(const char* path, Mode mode);
  bool isOpen() const { return fd_ >= 0; }
  bool missing() const { return missing_; }
  void close();

  // Size in bytes, or -1.
  std::int64_t size();
  // Reads up to count bytes; the count read (0 at the end), or -1.
  std::int64_t readSome(std::int64_t offset, std::uint8_t* into, std::size_t count);
  // Exactly count bytes or false.
  bool readExact(std::int64_t offset, std::uint8_t* into, std::size_t count);
  // All count bytes in one write at offset (continued only if the system
  // takes fewer at a time), or false.
  bool writeAt(std::int64_t offset, const std::uint8_t* from, std::size_t count);
  bool truncate(std::int64_t size);

  // The reason for the last failure, as "cannot be written (No space left on device)".
  const std::string& errorText() const { return error_; }

 private:
  bool fail(const char* doing);
  int fd_ = -1;
  bool missing_ = false;
  std::string error_;
};

// Removes a file; a file that is not there counts as removed. False with the
// reason in error otherwise.
bool removeGameFile(const char* path, std::string& error);
// Replaces target by source in one step (readers see the old or the new file).
bool replaceGameFile(const char* source, const char* target, std::string& error);
// The process's id, for names of private temporary files.
long processId();

}  // namespace gallop
