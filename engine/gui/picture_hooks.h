#pragma once
// The few things the animation and sprite code asks of a picture
// (graphics::TiledTexture). The picture module installs these hooks; until
// it does, a picture reports size 0 and holds no previous grid. Pointers
// are borrowed and may be null (null answers 0 / false / nothing).
#include "engine/gui/animation_data.h"

namespace gui {

struct PictureHooks {
  // Size in pixels of grid 0 (the current picture) or grid 1 (the previous one).
  int (*width)(const graphics::TiledTexture* picture, int grid) = nullptr;
  int (*height)(const graphics::TiledTexture* picture, int grid) = nullptr;
  // True when the previous picture's grid (kept for a cross-fade) holds tiles.
  bool (*hasPreviousGrid)(const graphics::TiledTexture* picture) = nullptr;
  // Releases the previous picture's grid (grid 1) once a cross-fade is over.
  void (*releasePreviousGrid)(graphics::TiledTexture* picture) = nullptr;
};

void SetPictureHooks(const PictureHooks& hooks);

int PictureWidth(const graphics::TiledTexture* picture, int grid = 0);
int PictureHeight(const graphics::TiledTexture* picture, int grid = 0);
bool PictureHasPreviousGrid(const graphics::TiledTexture* picture);
void ReleasePreviousGrid(graphics::TiledTexture* picture);

}  // namespace gui
