#pragma once
// ImageSprite: a sprite that owns its picture (the story scene's layers).
// The picture member is the sprite's picture for its whole life; the
// sprite is neither copied nor moved (the image loaders and the base
// sprite keep the picture's address).
#include "engine/graphics/tiled_texture.h"
#include "engine/gui/sprite.h"

namespace gui {

class ImageSprite : public Sprite {
public:
  ImageSprite();
  // Releases the picture before it goes away.
  ~ImageSprite() override;

  // Loads a picture by name into the own picture (loose files allowed);
  // keepPrevious holds the current picture as the previous one for a
  // crossfade, asynchronous hands the decode to image loader 1. A load error
  // (< 0) is returned and changes nothing else; otherwise the picture becomes
  // the sprite's picture and the attached effect's effect picture, and the
  // result is 0 (also after a picture-pack entry).
  int LoadPicture(const utility::String& name, bool keepPrevious, bool asynchronous);
  // Draws the sprite when its picture holds a current or a previous picture.
  void DrawIfLoaded();
  graphics::TiledTexture* GetPicture() { return &picture_; }

private:
  graphics::TiledTexture picture_;
};

}  // namespace gui
