#pragma once
// The game's resource packs. A text, effect, voice or music pack is a
// ResourcePack; a picture or movie pack is an ImagePack. An empty file name
// means the kind is read as loose files from its folder ("./text/", ...).
// Packs are outside input: their readers check every count, size and offset
// against the file. Reads go through platform::File (positional reads), so
// the main thread, the image loaders and the sound threads can share a pack.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/util/string.h"

namespace platform {

// One entry of a ResourcePack's directory, as stored: an entry may lie
// (partly) outside the file. ReadPackEntry checks it before allocating: sizes
// are not negative, the stored bytes lie inside the file (in a pack without
// compression also the unpacked size), and an unpacked size is no more than
// zlib can make of the stored bytes. A bad entry fails only its own fetch.
struct PackEntry {
  int32_t storedSize = 0;    // bytes the entry occupies in the file
  int32_t unpackedSize = 0;  // bytes after decompression
  int32_t offset = 0;        // from the start of the file
};

class ResourcePack {
public:
  utility::String fileName;
  std::array<char, 4> magic{};
  uint16_t compressed = 0;            // 0: entries stored as they are; else zlib streams
  std::shared_ptr<const File> file;   // null when not opened or when opening failed
  std::map<std::string, PackEntry> index;  // CP932 name -> entry; the first of two equal names wins
};

// The header fields of a picture entry (and of a frame-sequence file).
struct PictureHeader {
  int32_t reserved0 = 0;
  int16_t frameInterval = 0;
  int16_t reserved1 = 0;
  int16_t kind = 0;  // 12: every frame has an alpha-mask frame
  int16_t reserved2 = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint8_t pixelSize = 0;  // 4: decode to 32-bit BGRA; else the picture's own format
  int32_t reserved3 = 0;
  int32_t reserved4 = 0;
  int32_t frameCount = 0;
};

// The entry header in a picture pack: a 4-byte tag, then the PictureHeader
// fields packed one after the other (33 bytes in all).
inline constexpr size_t kPictureEntryHeaderSize = 33;
// Reads the PictureHeader fields of an entry header; nothing when `bytes` is shorter than 33.
std::optional<PictureHeader> ParsePictureHeader(std::span<const uint8_t> bytes);

// One entry of an ImagePack. Its header lies inside the file (else the pack
// does not open); its stored bytes may not: ReadPackImage checks them, so
// such an entry fails only its own read. decodedSize is taken as stored:
// whoever allocates it checks it against the picture's width, height and
// pixel size first.
struct PictureEntry {
  PictureHeader header;
  int32_t storedSize = 0;   // version 1 only
  int32_t decodedSize = 0;  // version 1 only
  int32_t dataOffset = 0;   // 0: no such entry; version 2: the entry header itself
};

class ImagePack {
public:
  utility::String fileName;
  std::array<char, 4> magic{};
  uint16_t compressed = 0;
  int version = 0;  // 1 "ttil", 2 "tmil"
  std::shared_ptr<const File> file;
  std::map<std::string, PictureEntry> index;
};

// The six packs of a run, in the order "読込先ファイル.ini" names them.
struct PackSet {
  ResourcePack text;
  ImagePack img;
  ResourcePack se;
  ResourcePack voice;
  ResourcePack bgm;
  ImagePack movie;
};

// A set named "text.dat", "img.dat", "se.dat", "voice.dat", "bgm.dat" and
// "movie.dat", none opened: what the application starts from.
PackSet MakeDefaultPackSet();

// The packs in use (owned by the application, or by a test; not owned
// here). Before SetPacks, and after SetPacks(nullptr), a set with empty
// names (loose files) is used. Set before other threads read packs.
PackSet& GetPacks();
void SetPacks(PackSet* packs);

// Opens a text, effect, voice or music pack; false (and no open file) on any failure.
bool OpenResourcePack(const utility::String& path, ResourcePack& pack);
// Opens a picture or movie pack ("ttil" or "tmil"); false (and no open file) on any failure.
bool OpenImagePack(const utility::String& path, ImagePack& pack);

// Fetches one entry, decompressed; `data` holds exactly the unpacked size.
// False (and `data` empty) when the name is absent, the pack is not open, or
// the bytes cannot be read or do not inflate completely.
bool ReadPackEntry(const utility::String& name, const ResourcePack& pack, std::vector<uint8_t>& data);
// Inflates the one zlib stream of `storedSize` bytes at `offset` into
// `output`, which holds `unpackedSize` bytes. True only when the stream ends
// within that room; a stream that ends early leaves the rest as it was.
bool InflatePackEntry(const File& file, int64_t offset, int32_t storedSize, int32_t unpackedSize, uint8_t* output);
// Reads the stored bytes of a picture entry and decodes them with
// DecodeImageFromMemory into `pixels`, which holds `capacity` bytes (the
// entry's decoded size). False when the bytes run past the end of the file.
bool ReadPackImage(const File& file, int64_t dataOffset, int32_t storedSize, uint8_t* pixels, size_t capacity,
                   int pixelSize);

}  // namespace platform
