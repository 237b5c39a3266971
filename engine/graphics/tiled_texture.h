#pragma once
// A picture shown on screen: the current picture (grid 0) and, while a
// crossfade runs, the previous one (grid 1). Owned by value by the scene or
// sprite that shows it; sprites point to it. Main thread only.
#include <memory>

#include "engine/graphics/frame_sequence.h"
#include "engine/graphics/tile_grid.h"
#include "engine/platform/files.h"
#include "engine/util/string.h"

namespace graphics {

class TiledTexture {
public:
  TiledTexture() = default;
  ~TiledTexture();
  TiledTexture(const TiledTexture&) = delete;  // the image loaders keep its address
  TiledTexture& operator=(const TiledTexture&) = delete;

  // Loads a picture by name: "./img/" + name when allowLooseFile and no picture
  // pack is configured, else the picture pack entry; "<Clear>" empties the
  // texture; a name ending in "tmi" loads a frame-sequence movie. keepPrevious
  // moves the current picture to grid 1 first; asynchronous hands the decode to
  // image loader 1. Returns 0 after a loose file, "<Clear>", a movie or a posted
  // request, 1 after a pack entry, -1 when the picture is missing, cannot be
  // decoded or cannot be built (the last with the fatal texture error).
  int Load(const utility::String& name, bool keepPrevious = false, bool allowLooseFile = true,
           bool asynchronous = false);

  // Stops a loaded movie and releases both grids.
  void Release();
  // Stops a loaded movie and releases grid i (0 or 1).
  void ReleaseGrid(int i);

  bool HasGrid(int i) const { return grids_[i].tileCount > 0; }
  bool HasPicture() const { return HasGrid(0); }
  TileGrid& GetGrid(int i) { return grids_[i]; }
  const TileGrid& GetGrid(int i) const { return grids_[i]; }
  // The picture size of grid i, in pixels; writable for the loaders.
  int& GetGridWidth(int i) { return width_[i]; }
  int& GetGridHeight(int i) { return height_[i]; }
  int GetWidth() const { return width_[0]; }
  int GetHeight() const { return height_[0]; }
  // The name of the last synchronous load that succeeded; "" after "<Clear>".
  const utility::String& GetName() const { return name_; }

  // Loads a frame-sequence movie ("./movie/" + name, or the movie pack's
  // entry) into grid 0; 0 on success, -1 on failure.
  int LoadSequence(const utility::String& name, bool allowLooseFile);
  // Starts the loaded movie on image loader 0 from its first frame; -1 when none is loaded.
  int PlaySequence();
  bool HasSequence() const { return sequenceState_ == 0; }
  const FrameSequenceInfo& GetSequenceInfo() const { return sequence_; }
  // The file the movie's frames are read from (the loose file or the movie pack).
  const std::shared_ptr<const platform::File>& GetSequenceFile() const { return sequenceFile_; }

private:
  // Detaches the texture from both image loaders and forgets a loaded movie.
  void StopSequence();
  int LoadLooseFile(const utility::String& name, bool asynchronous);
  int LoadPackEntry(const utility::String& name, bool asynchronous);

  TileGrid grids_[2];
  std::shared_ptr<const platform::File> sequenceFile_;
  FrameSequenceInfo sequence_;
  int sequenceState_ = -1;  // 0 while a movie is loaded
  utility::String name_;
  int width_[2] = {0, 0};
  int height_[2] = {0, 0};
};

}  // namespace graphics
