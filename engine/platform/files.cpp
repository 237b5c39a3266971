/*
 * Turns the game's Windows-style CP932 file names into host paths and performs simple file
 * operations on them. Every public call first passes its name through ResolvePath. That function
 * converts the name, keeps it when it exists, and otherwise rebuilds it folder by folder, matching
 * each missing part case-insensitively by scanning its folder. File::Open wraps a read-only
 * descriptor together with the size fstat gave it at open time, and ReadAt reads by position, so
 * File keeps no shared cursor. ToCrLf and FromCrLf only convert line ends and touch no files.
 */
#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <strings.h>

#include "engine/platform/codepage.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Finds `name` in `dir` ignoring ASCII case; empty when there is no match.
std::string FindCaseInsensitive(const std::string& dir, const std::string& name) {
  // An empty folder means the current one.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    // When several entries differ only in case, the first one readdir returns wins.
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string ToHostSeparators(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace

std::string ResolvePath(std::string_view cp932Path) {
  // Convert first: in CP932 a trail byte can be 0x5C, which is not a separator.
  std::string path = ToHostSeparators(Cp932ToUtf8(cp932Path));
  // An empty name is returned empty, and an existing path is returned without any directory scans.
  if (path.empty() || Exists(path)) return path;

  // Walk the components, matching each case-insensitively where the exact one is missing.
  std::string resolved;
  size_t pos = 0;
  // An absolute path keeps its leading slash; a relative one stays relative and is scanned from
  // ".".
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  // Example: "./Img/a.png" with only "./img/a.png" on disk gives ".", then "Img" (missing, matched
  // to "img"), then "a.png", resolving to "./img/a.png".
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    // Empty parts from doubled or trailing slashes are skipped.
    if (!part.empty()) {
      std::string candidate = resolved + part;
      // "." and ".." are always taken as written, never matched.
      if (part != "." && part != ".." && !Exists(candidate)) {
        std::string dir = resolved.empty() ? std::string(".") : resolved;
        std::string match = FindCaseInsensitive(dir, part);
        // A new file goes into the folder found so far (".\save" may be "Save").
        if (match.empty()) return slash == std::string::npos ? candidate : path;
        candidate = resolved + match;
      }
      resolved = candidate;
      if (slash != std::string::npos) resolved += '/';
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return resolved;
}

bool FileExists(std::string_view cp932Path) {
  struct stat st;
  // A directory of that name does not count.
  return ::stat(ResolvePath(cp932Path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsReadOnlyFile(std::string_view cp932Path) {
  struct stat st;
  return ::stat(ResolvePath(cp932Path).c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view cp932Path) {
  auto file = File::Open(cp932Path);
  if (!file) return std::nullopt;
  // The size is the one recorded at open; if the file is shorter by the time it is read, the short
  // read yields nullopt. An empty file gives an empty vector without reading.
  std::vector<uint8_t> data(static_cast<size_t>(file->Size()));
  if (!data.empty() && file->ReadAt(0, data.data(), data.size()) != data.size()) return std::nullopt;
  return data;
}

bool RemoveFile(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  return ::unlink(path.c_str()) == 0;
}

bool MakeDirectory(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  struct stat st;
  // EEXIST also comes from a plain file of that name, so success needs the existing entry to be a
  // directory.
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool AppendToFile(std::string_view cp932Path, std::string_view bytes) {
  std::string path = ResolvePath(cp932Path);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes the buffered bytes, so a failure there also counts as a failed append.
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  // Reserves room for about one added CR per 16 characters.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string FromCrLf(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly followed by LF is dropped; a lone CR, or one at the very end, is kept.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

File::~File() { ::close(fd_); }

std::unique_ptr<File> File::Open(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  // O_CLOEXEC keeps the descriptor out of processes started later.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  // Opening a directory read-only succeeds, so anything that is not a regular file is rejected
  // here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<File>(new File(fd, static_cast<int64_t>(st.st_size)));
}

size_t File::ReadAt(int64_t offset, void* buffer, size_t count) const {
  if (offset < 0) return 0;
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      // Interrupted reads are retried; any other error returns the bytes read so far.
      if (errno == EINTR) continue;
      return done;
    }
    // Zero means end of file, so the result is short.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace platform
