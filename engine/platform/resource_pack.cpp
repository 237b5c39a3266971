/*
 * Opens the game's resource and picture packs and fetches single entries, treating every count,
 * size and offset in a pack as unchecked input. The two open functions read an 18-byte header and
 * the directory through DirectoryReader, check the count against the file size, and build a
 * name-keyed index that replaces the pack's only once the whole directory has been read.
 * ReadPackEntry, InflatePackEntry and ReadPackImage check one entry's ranges before allocating,
 * then read its stored bytes positionally and inflate or decode them. GetPacks and SetPacks share
 * the set in use through an atomic pointer, falling back to a static default set.
 */
#include "engine/platform/resource_pack.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

#include "engine/platform/image_decode.h"

namespace platform {
namespace {

// ReadPackHeader takes the magic from bytes 0-3, the compression flag as a uint16 at 8 and the
// entry count as an int32 at 14; the other bytes go unread.
constexpr size_t kPackHeaderSize = 18;
// The smallest directory entries: an empty name and three int32 values; a
// header offset; a version-2 empty name and a header offset.
constexpr int64_t kMinResourceEntrySize = 1 + 12;
constexpr int64_t kMinPictureEntrySizeV1 = 4;
constexpr int64_t kMinPictureEntrySizeV2 = 1 + 4;
// zlib cannot expand a stream by more than about 1032 to 1.
constexpr int64_t kMaxInflateRatio = 1032;

// Little-endian loads from unaligned bytes, whatever the host byte order; LoadI16 keeps the same
// bits, so 0xFFFF reads as -1.
uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int16_t LoadI16(const uint8_t* p) { return static_cast<int16_t>(LoadU16(p)); }
int32_t LoadI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Reads a pack's directory front to back through a buffer, with positional
// reads of `chunk` bytes; fails on any short read.
class DirectoryReader {
public:
  // The chunk is clamped to the buffer size, so a larger request cannot overrun buffer_.
  DirectoryReader(const File& file, int64_t position, size_t chunk = sizeof buffer_)
      : file_(file), next_(position), chunk_(std::min(chunk, sizeof buffer_)) {}

  // Drops buffered bytes so the next Read fetches from `position` instead of returning leftovers
  // from the previous place.
  void Seek(int64_t position) {
    next_ = position;
    begin_ = end_ = 0;
  }

  // Refills at next_ whenever the buffer is spent; a partial refill just continues, but a refill
  // of 0 bytes fails the whole read, leaving `out` partly filled.
  bool Read(void* out, size_t count) {
    auto* dst = static_cast<uint8_t*>(out);
    while (count > 0) {
      if (begin_ == end_) {
        end_ = file_.ReadAt(next_, buffer_, chunk_);
        begin_ = 0;
        if (end_ == 0) return false;
        next_ += static_cast<int64_t>(end_);
      }
      size_t take = std::min(count, end_ - begin_);
      std::memcpy(dst, buffer_ + begin_, take);
      begin_ += take;
      dst += take;
      count -= take;
    }
    return true;
  }

  // A one-byte length, so names are at most 255 bytes; a zero length gives an empty name without a
  // further read.
  bool ReadName(std::string& name) {
    uint8_t length = 0;
    if (!Read(&length, 1)) return false;
    name.assign(length, '\0');
    return length == 0 || Read(name.data(), length);
  }

  bool ReadI32(int32_t& value) {
    uint8_t bytes[4];
    if (!Read(bytes, 4)) return false;
    value = LoadI32(bytes);
    return true;
  }

private:
  const File& file_;
  int64_t next_;
  size_t chunk_;
  uint8_t buffer_[16384];
  size_t begin_ = 0;
  size_t end_ = 0;
};

struct PackHeader {
  std::array<char, 4> magic{};
  uint16_t flag = 0;
  int32_t count = 0;
};

// Fails only when fewer than 18 bytes can be read; the magic is checked by OpenImagePack alone.
std::optional<PackHeader> ReadPackHeader(DirectoryReader& in) {
  uint8_t bytes[kPackHeaderSize];
  if (!in.Read(bytes, sizeof bytes)) return std::nullopt;
  PackHeader header;
  std::memcpy(header.magic.data(), bytes, 4);
  header.flag = LoadU16(bytes + 8);
  header.count = LoadI32(bytes + 14);
  return header;
}

// The count must be one the rest of the file can hold, so a hostile count
// neither loops for long nor reserves memory for entries that are not there.
bool CountFits(int32_t count, int64_t fileSize, int64_t minEntrySize) {
  // Example: a 44-byte file with 13-byte minimum entries allows (44 - 18) / 13 = 2 entries, so a
  // count of 3, or a negative one, is refused before any entry is read.
  return count >= 0 && count <= (fileSize - static_cast<int64_t>(kPackHeaderSize)) / minEntrySize;
}

bool RangeFits(int64_t offset, int64_t size, int64_t fileSize) {
  // Compares size with fileSize - offset rather than adding, so offset + size cannot overflow.
  return offset >= 0 && size >= 0 && offset <= fileSize && size <= fileSize - offset;
}

bool EntryFits(const PackEntry& e, bool compressed, int64_t fileSize) {
  if (e.storedSize < 0 || e.unpackedSize < 0 || !RangeFits(e.offset, e.storedSize, fileSize)) return false;
  if (!compressed) return RangeFits(e.offset, e.unpackedSize, fileSize);
  // A compressed entry is bounded by the inflate ratio instead of the file: 100 stored bytes allow
  // at most 103200 unpacked, the product taken in int64.
  return e.unpackedSize <= static_cast<int64_t>(e.storedSize) * kMaxInflateRatio;
}

PackSet& LoosePacks() {
  static PackSet loose;
  return loose;
}

// Release in SetPacks and acquire in GetPacks make a set's fields, filled before installing it,
// visible to threads that load the pointer.
std::atomic<PackSet*> currentPacks{nullptr};

}  // namespace

// Skips the 4-byte tag; the fields follow unpadded, so frameCount at offset 29 ends exactly at
// byte 33.
std::optional<PictureHeader> ParsePictureHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPictureEntryHeaderSize) return std::nullopt;
  const uint8_t* p = bytes.data();
  PictureHeader h;
  h.reserved0 = LoadI32(p + 4);
  h.frameInterval = LoadI16(p + 8);
  h.reserved1 = LoadI16(p + 10);
  h.kind = LoadI16(p + 12);
  h.reserved2 = LoadI16(p + 14);
  h.width = LoadI16(p + 16);
  h.height = LoadI16(p + 18);
  h.pixelSize = p[20];
  h.reserved3 = LoadI32(p + 21);
  h.reserved4 = LoadI32(p + 25);
  h.frameCount = LoadI32(p + 29);
  return h;
}

PackSet MakeDefaultPackSet() {
  PackSet packs;
  packs.text.fileName = "text.dat";
  packs.img.fileName = "img.dat";
  packs.se.fileName = "se.dat";
  packs.voice.fileName = "voice.dat";
  packs.bgm.fileName = "bgm.dat";
  packs.movie.fileName = "movie.dat";
  return packs;
}

PackSet& GetPacks() {
  PackSet* packs = currentPacks.load(std::memory_order_acquire);
  return packs ? *packs : LoosePacks();
}

void SetPacks(PackSet* packs) { currentPacks.store(packs, std::memory_order_release); }

// The pack is cleared first and the new index and file moved in only at the end, so every failure
// leaves no file and an empty index; magic and compressed may already hold the new header's
// values.
bool OpenResourcePack(const utility::String& path, ResourcePack& pack) {
  pack.file.reset();
  pack.index.clear();
  std::shared_ptr<const File> file = File::Open(path.View());
  if (!file) return false;
  const int64_t fileSize = file->Size();
  DirectoryReader in(*file, 0);
  auto header = ReadPackHeader(in);
  if (!header) return false;
  pack.magic = header->magic;
  pack.compressed = header->flag;
  if (!CountFits(header->count, fileSize, kMinResourceEntrySize)) return false;

  std::map<std::string, PackEntry> index;
  std::string name;
  for (int32_t i = 0; i < header->count; ++i) {
    PackEntry entry;
    if (!in.ReadName(name) || !in.ReadI32(entry.storedSize) || !in.ReadI32(entry.unpackedSize) ||
        !in.ReadI32(entry.offset)) {
      return false;
    }
    // An entry outside the file stays listed: only its own fetch fails.
    index.emplace(name, entry);  // the first of two equal names wins
  }
  pack.index = std::move(index);
  pack.file = std::move(file);
  return true;
}

bool OpenImagePack(const utility::String& path, ImagePack& pack) {
  pack.file.reset();
  pack.index.clear();
  pack.version = 0;
  std::shared_ptr<const File> file = File::Open(path.View());
  if (!file) return false;
  const int64_t fileSize = file->Size();
  DirectoryReader in(*file, 0);
  auto header = ReadPackHeader(in);
  if (!header) return false;
  pack.magic = header->magic;
  int version = 0;
  // Only these two magics open; the version picks the directory layout and the minimum entry size.
  if (std::memcmp(header->magic.data(), "ttil", 4) == 0) {
    version = 1;
  } else if (std::memcmp(header->magic.data(), "tmil", 4) == 0) {
    version = 2;
  } else {
    return false;
  }
  pack.compressed = header->flag;
  if (!CountFits(header->count, fileSize, version == 1 ? kMinPictureEntrySizeV1 : kMinPictureEntrySizeV2)) {
    return false;
  }

  struct DirectoryEntry {
    std::string name;
    int32_t headerOffset = 0;
  };
  // Sized straight from the count, which CountFits has bounded; the whole directory is read before
  // any entry header, which lies elsewhere and needs the second reader.
  std::vector<DirectoryEntry> directory(static_cast<size_t>(header->count));
  for (auto& d : directory) {
    if ((version == 2 && !in.ReadName(d.name)) || !in.ReadI32(d.headerOffset)) return false;
  }

  // Entry headers sit between the pictures: read each with a small window.
  DirectoryReader entryIn(*file, 0, 512);
  std::map<std::string, PictureEntry> index;
  for (auto& d : directory) {
    // Unlike a resource entry, a picture header outside the file fails the whole open.
    if (!RangeFits(d.headerOffset, kPictureEntryHeaderSize, fileSize)) return false;
    entryIn.Seek(d.headerOffset);
    uint8_t bytes[kPictureEntryHeaderSize];
    if (!entryIn.Read(bytes, sizeof bytes)) return false;
    PictureEntry entry;
    // Never empty: `bytes` holds exactly kPictureEntryHeaderSize bytes.
    entry.header = *ParsePictureHeader(bytes);
    if (version == 1) {
      int32_t relative = 0;
      // Version 1 stores the name, both sizes and a data offset relative to the header right after
      // the 33 header bytes; this fills the directory entry's still empty name.
      if (!entryIn.ReadName(d.name) || !entryIn.ReadI32(entry.storedSize) || !entryIn.ReadI32(entry.decodedSize) ||
          !entryIn.ReadI32(relative)) {
        return false;
      }
      // Stored bytes outside the file fail only this entry's read
      // (ReadPackImage checks them); an offset past int32 reads as absent.
      const int64_t dataOffset = static_cast<int64_t>(d.headerOffset) + relative;
      // Example: a header at 0x7FFFFFF0 with relative 0x20 sums past INT32_MAX, so the entry gets
      // offset 0 and reads as absent.
      entry.dataOffset = dataOffset > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(dataOffset);
    } else {
      entry.dataOffset = d.headerOffset;
    }
    index.emplace(std::move(d.name), entry);
  }
  pack.version = version;
  pack.index = std::move(index);
  pack.file = std::move(file);
  return true;
}

// The stream is read whole and inflated in one call; only Z_STREAM_END counts, so a truncated
// stream or one needing more than unpackedSize bytes fails; with null output the room is zero.
bool InflatePackEntry(const File& file, int64_t offset, int32_t storedSize, int32_t unpackedSize, uint8_t* output) {
  if (storedSize < 0 || unpackedSize < 0 || !RangeFits(offset, storedSize, file.Size())) return false;
  try {
    std::vector<uint8_t> stored(static_cast<size_t>(storedSize));
    if (file.ReadAt(offset, stored.data(), stored.size()) != stored.size()) return false;
    uint8_t none = 0;  // zlib wants an output pointer even for no room
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = stored.data();
    zs.avail_in = static_cast<uInt>(stored.size());
    zs.next_out = output ? output : &none;
    zs.avail_out = output ? static_cast<uInt>(unpackedSize) : 0;
    bool ok = inflate(&zs, Z_NO_FLUSH) == Z_STREAM_END;
    // Runs whatever inflate returned, releasing zlib's state; its own failure also fails the call.
    if (inflateEnd(&zs) != Z_OK) ok = false;
    return ok;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ReadPackEntry(const utility::String& name, const ResourcePack& pack, std::vector<uint8_t>& data) {
  data.clear();
  auto it = pack.index.find(name.Bytes());
  if (it == pack.index.end() || !pack.file) return false;
  const PackEntry& e = it->second;
  const bool compressed = pack.compressed != 0;
  // Offset 0 lies in the header and is taken as no entry; EntryFits runs before the buffer below
  // is allocated, so a stated size cannot exceed the file or the inflate bound.
  if (e.offset == 0 || !EntryFits(e, compressed, pack.file->Size())) return false;
  try {
    std::vector<uint8_t> buffer(static_cast<size_t>(e.unpackedSize));
    if (!compressed) {
      if (pack.file->ReadAt(e.offset, buffer.data(), buffer.size()) != buffer.size()) return false;
    } else if (!InflatePackEntry(*pack.file, e.offset, e.storedSize, e.unpackedSize, buffer.data())) {
      return false;
    }
    // `data` is assigned only once the bytes are complete, so after any failure it stays as
    // cleared above.
    data = std::move(buffer);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ReadPackImage(const File& file, int64_t dataOffset, int32_t storedSize, uint8_t* pixels, size_t capacity,
                   int pixelSize) {
  // The stored size is checked against the file before it is allocated, and a negative size fails
  // RangeFits; fitting the decode into `capacity` is left to DecodeImageFromMemory.
  if (!RangeFits(dataOffset, storedSize, file.Size())) return false;
  try {
    std::vector<uint8_t> stored(static_cast<size_t>(storedSize));
    if (file.ReadAt(dataOffset, stored.data(), stored.size()) != stored.size()) return false;
    return DecodeImageFromMemory(stored.data(), stored.size(), pixels, capacity, pixelSize);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace platform
