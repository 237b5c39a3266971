/*
 * Gives a sprite its own picture: the constructor points the sprite at it, each successful load
 * renews that link and the attached effect's picture, and the destructor releases it.
 */
#include "engine/gui/image_sprite.h"

namespace gui {

ImageSprite::ImageSprite() { SetTexture(&picture_); }

ImageSprite::~ImageSprite() { picture_.Release(); }

int ImageSprite::LoadPicture(const utility::String& name, bool keepPrevious, bool asynchronous) {
  const int result = picture_.Load(name, keepPrevious, true, asynchronous);
  if (result < 0) return result;
  SetTexture(&picture_);
  if (Animation* effect = GetMotion().GetAttachedEffect()) effect->SetEffectPicture(&picture_);
  return 0;
}

void ImageSprite::DrawIfLoaded() {
  if (picture_.HasGrid(0) || picture_.HasGrid(1)) Draw();
}

}  // namespace gui
