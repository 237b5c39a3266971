#pragma once
// The file boundary. The game names files with CP932 paths written the
// Windows way (".\save\save00.dat", "./img/" + name). Each call converts the
// name to UTF-8, turns '\' into '/', and takes the exact name when it exists,
// else a case-insensitive match in the same folder (data copied from Windows).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The host path for a game path; when nothing matches, the converted path itself.
std::string ResolvePath(std::string_view cp932Path);

bool FileExists(std::string_view cp932Path);
// True when the file exists and its mode bits give its owner no write
// permission: the file's own read-only mark, whoever runs the game (root may
// write anywhere, so access() would not tell).
bool IsReadOnlyFile(std::string_view cp932Path);
// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view cp932Path);
// Removes the file; false when there was none or it could not be removed.
bool RemoveFile(std::string_view cp932Path);
// Creates the folder; true when it exists afterwards.
bool MakeDirectory(std::string_view cp932Path);
// Writes `bytes` to a new temporary file beside the target ("<target>.tmp-"
// and six random letters or digits, created so that it can never be an
// existing file or a link), checks every write, syncs the file and renames it
// over the target, so a failed write leaves the old file as it was and no
// temporary file behind; temporaries a killed write of the same target left
// are removed first. False on failure (a full disk, a file-size limit).
// (The disk steps can be replaced in tests: replacing_write.h.)
bool WriteFileReplacing(std::string_view cp932Path, std::string_view bytes);
// Appends `bytes` to the file, creating it. False on failure.
bool AppendToFile(std::string_view cp932Path, std::string_view bytes);

// Text-mode line ends: LF -> CR LF on the way out, CR LF -> LF on the way in.
std::string ToCrLf(std::string_view text);
std::string FromCrLf(std::string_view bytes);

// A file opened for reading with positional reads: threads that share one
// File never share a file position. Reads are thread-safe.
class File {
public:
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file for reading; nullptr when it cannot be opened.
  static std::unique_ptr<File> Open(std::string_view cp932Path);

  int64_t Size() const { return size_; }
  // Reads up to `count` bytes at `offset`; returns the number read (short at the end, 0 on error).
  size_t ReadAt(int64_t offset, void* buffer, size_t count) const;

private:
  File(int fd, int64_t size) : fd_(fd), size_(size) {}
  int fd_;
  int64_t size_;
};

}  // namespace platform
