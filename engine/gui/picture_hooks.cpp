/*
 * Keeps one global copy of the hooks; each wrapper checks both the picture and its hook for null
 * before calling through.
 */
#include "engine/gui/picture_hooks.h"

namespace gui {

namespace {
PictureHooks g_hooks;
}

// The whole set is copied, so hooks left null in a later call switch those answers back to 0 or
// false.
void SetPictureHooks(const PictureHooks& hooks) { g_hooks = hooks; }

int PictureWidth(const graphics::TiledTexture* picture, int grid) {
  return picture != nullptr && g_hooks.width != nullptr ? g_hooks.width(picture, grid) : 0;
}

int PictureHeight(const graphics::TiledTexture* picture, int grid) {
  return picture != nullptr && g_hooks.height != nullptr ? g_hooks.height(picture, grid) : 0;
}

bool PictureHasPreviousGrid(const graphics::TiledTexture* picture) {
  return picture != nullptr && g_hooks.hasPreviousGrid != nullptr && g_hooks.hasPreviousGrid(picture);
}

void ReleasePreviousGrid(graphics::TiledTexture* picture) {
  if (picture != nullptr && g_hooks.releasePreviousGrid != nullptr) g_hooks.releasePreviousGrid(picture);
}

}  // namespace gui
