/*
 * Loads pictures and movies into a TiledTexture's two grids. Every load first detaches the texture
 * from both image loaders, so no worker writes into a grid that is being replaced. A synchronous
 * load reads the size, refuses oversized pictures, builds grid 0 and decodes into it through
 * FillGrid; an asynchronous load only posts the request to loader 1. A movie load builds grid 0
 * and keeps its frame index and file for loader 0.
 */
#include "engine/graphics/tiled_texture.h"

#include <cstring>

#include "engine/graphics/image_loader.h"
#include "engine/graphics/picture_limits.h"
#include "engine/graphics/texture_error.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/resource_pack.h"

namespace graphics {
namespace {

// Multiplies in 64 bits. A 16384 x 16384 picture passes the side test, but its 268,435,456 pixels
// exceed 67,108,864 and it is refused; 8192 x 8192 is exactly the limit and passes.
bool AcceptableSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         int64_t{width} * height <= kMaxPicturePixels;
}

bool EndsWithTmi(const utility::String& name) {
  std::string_view v = name.View();
  return v.size() > 3 && v.substr(v.size() - 3) == "tmi";
}

// Decodes a picture into the grid: straight into the texture when one tile of
// exactly the picture's size and pitch holds it, else through a pixel buffer.
template <typename Decode>
bool FillGrid(TileGrid& grid, int width, int height, Decode decode) {
  const size_t size = size_t(width) * height * 4;
  if (grid.tileCount == 1) {
    TextureTile& tile = grid.tiles[0];
    // The direct path needs a single texture of exactly the picture's size, for example a 256 x
    // 256 picture within the device limit.
    if (tile.textureWidth == width && tile.textureHeight == height) {
      int pitch = 0;
      uint32_t* locked = tile.texture->Lock(pitch);
      if (locked == nullptr) return false;
      // The decoders write rows contiguously, so a wider pitch falls back to the buffer and copy.
      if (pitch == width * 4) {
        bool ok = decode(reinterpret_cast<uint8_t*>(locked), size);
        tile.texture->Unlock();
        return ok;
      }
      tile.texture->Unlock();
    }
  }
  std::vector<uint8_t> pixels(size, 0);
  return decode(pixels.data(), size) && CopyPixelsToTiles(grid, pixels.data(), size, width);
}

// Builds grid 0; a picture of positive size that cannot be tiled is fatal.
bool BuildGrid(TileGrid& grid, int width, int height) {
  if (CreateTileGrid(grid, width, height) == 0) return true;
  // A size below 1 fails silently; only a real picture whose grid cannot be built reports the
  // fatal error.
  if (width > 0 && height > 0) ReportTextureError();
  return false;
}

}  // namespace

TiledTexture::~TiledTexture() { Release(); }

void TiledTexture::StopSequence() {
  // A loader must never again write into this texture or read its movie file.
  for (int i = 0; i < 2; ++i) {
    if (ImageLoader* loader = GetImageLoader(i)) loader->Detach(*this);
  }
  sequenceState_ = -1;
  sequenceFile_.reset();
}

void TiledTexture::Release() {
  StopSequence();
  ReleaseTileGrid(grids_[0]);
  ReleaseTileGrid(grids_[1]);
}

void TiledTexture::ReleaseGrid(int i) {
  // Releasing grid 0, or any grid while a movie is loaded, also detaches both loaders and drops
  // the movie. Releasing grid 1 otherwise leaves a pending request alone.
  if (sequenceState_ == 0 || i == 0) StopSequence();
  ReleaseTileGrid(grids_[i]);
}

int TiledTexture::Load(const utility::String& name, bool keepPrevious, bool allowLooseFile, bool asynchronous) {
  StopSequence();
  if (keepPrevious) {
    ReleaseTileGrid(grids_[1]);
    // Any old grid 1 is released first. Grid 0 is then reset explicitly, because moving a TileGrid
    // copies its counts and would leave tileCount set on the emptied grid.
    grids_[1] = std::move(grids_[0]);
    grids_[0] = TileGrid{};
    width_[1] = width_[0];
    height_[1] = height_[0];
    width_[0] = height_[0] = 0;
  } else {
    width_[0] = width_[1] = height_[0] = height_[1] = 0;
    Release();
  }
  // Runs after the release, so "<Clear>" leaves grid 0 empty; with keepPrevious, grid 1 still
  // holds the previous picture.
  if (name == "<Clear>") {
    name_ = "";
    return 0;
  }
  // Movies always pass true, so a loose movie file is used whenever no movie pack is configured,
  // whatever allowLooseFile says.
  if (EndsWithTmi(name)) return LoadSequence(name, true);
  if (allowLooseFile && platform::GetPacks().img.fileName.IsEmpty()) return LoadLooseFile(name, asynchronous);
  return LoadPackEntry(name, asynchronous);
}

int TiledTexture::LoadLooseFile(const utility::String& name, bool asynchronous) {
  utility::String path = "./img/" + name;
  // Returns as soon as the request is posted; the size and name are not set here.
  if (asynchronous) {
    ImageLoader* loader = GetImageLoader(1);
    if (loader == nullptr) return -1;
    loader->RequestFile(*this, path);
    return 0;
  }
  auto data = platform::ReadWholeFile(path.View());
  if (!data) return -1;
  int width = 0, height = 0;
  // The size is read from the header before any texture or buffer is allocated.
  if (!platform::ReadImageSize(data->data(), data->size(), width, height) || !AcceptableSize(width, height)) return -1;
  if (!BuildGrid(grids_[0], width, height)) return -1;
  width_[0] = width;
  height_[0] = height;
  bool ok = FillGrid(grids_[0], width, height, [&](uint8_t* out, size_t capacity) {
    return platform::DecodeImageFromMemory(data->data(), data->size(), out, capacity, 4);
  });
  if (!ok) {
    ReleaseTileGrid(grids_[0]);
    return -1;
  }
  name_ = name;
  return 0;
}

int TiledTexture::LoadPackEntry(const utility::String& name, bool asynchronous) {
  const platform::ImagePack& pack = platform::GetPacks().img;
  auto found = pack.index.find(name.Bytes());
  if (found == pack.index.end() || found->second.dataOffset == 0 || !pack.file) return -1;
  const platform::PictureEntry& entry = found->second;
  int width = entry.header.width;
  int height = entry.header.height;
  if (asynchronous) {
    ImageLoader* loader = GetImageLoader(1);
    if (loader == nullptr) return -1;
    // The sizes come from the pack header and are set before posting, unlike the loose-file
    // request.
    width_[0] = width;
    height_[0] = height;
    loader->RequestPackEntry(*this, pack.file, entry);
    return 0;
  }
  // A zero side skips this check and then fails in BuildGrid without the fatal error.
  if (width > 0 && height > 0 && !AcceptableSize(width, height)) return -1;
  if (!BuildGrid(grids_[0], width, height)) return -1;
  width_[0] = width;
  height_[0] = height;
  // Pictures always decode to BGRA: the tiles hold nothing else.
  bool ok = FillGrid(grids_[0], width, height, [&](uint8_t* out, size_t capacity) {
    return platform::ReadPackImage(*pack.file, entry.dataOffset, entry.storedSize, out, capacity, 4);
  });
  if (!ok) {
    ReleaseTileGrid(grids_[0]);
    return -1;
  }
  name_ = name;
  return 1;
}

int TiledTexture::LoadSequence(const utility::String& name, bool allowLooseFile) {
  StopSequence();
  const platform::ImagePack& moviePack = platform::GetPacks().movie;
  FrameSequenceInfo info;
  std::shared_ptr<const platform::File> file;
  if (allowLooseFile && moviePack.fileName.IsEmpty()) {
    file = platform::File::Open(("./movie/" + name).View());
    if (!file) return -1;
    uint8_t head[platform::kPictureEntryHeaderSize];
    // The file must be at least one header long and start with "tmi ".
    if (file->ReadAt(0, head, sizeof head) != sizeof head || std::memcmp(head, "tmi ", 4) != 0) return -1;
    info.header = *platform::ParsePictureHeader(head);
    if (!ReadFrameIndex(*file, sizeof head, 0, info)) return -1;
  } else {
    auto found = moviePack.index.find(name.Bytes());
    if (found == moviePack.index.end() || found->second.dataOffset == 0 || !moviePack.file) return -1;
    file = moviePack.file;
    info.header = found->second.header;
    int64_t dataOffset = found->second.dataOffset;
    if (!ReadFrameIndex(*file, dataOffset + int64_t{platform::kPictureEntryHeaderSize}, dataOffset, info)) return -1;
  }
  int width = info.header.width;
  int height = info.header.height;
  if (width > 0 && height > 0 && !AcceptableSize(width, height)) return -1;
  if (!BuildGrid(grids_[0], width, height)) return -1;
  width_[0] = width;
  height_[0] = height;
  // The movie is recorded only after grid 0 is built, so a failed load leaves sequenceState_ at
  // the -1 set by StopSequence.
  sequence_ = std::move(info);
  sequenceFile_ = std::move(file);
  sequenceState_ = 0;
  name_ = name;
  return 0;
}

int TiledTexture::PlaySequence() {
  ImageLoader* loader = GetImageLoader(0);
  if (sequenceState_ != 0 || loader == nullptr) return -1;
  // SetSequence must come before Play, which plays the prepared movie from its first frame.
  loader->SetSequence(*this);
  loader->Play();
  return 0;
}

}  // namespace graphics
