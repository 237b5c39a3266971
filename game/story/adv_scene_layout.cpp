// The story scene's layout. Every sprite has one motion key and one look
// key at frame 0 (scale 1, opaque white) and is not a widget: the scene
// draws its layers itself. The message box starts just below the screen;
// the animations bring it into view.
#include "engine/gui/layout_keys.h"
#include "game/story/adv_scene.h"

namespace story {
namespace {

using namespace gui::layout;

}  // namespace

const std::vector<AdvSpriteRecord>& AdvSceneSprites() {
  static const std::vector<AdvSpriteRecord> records = {
      {"m_sprEffect", true, false, {131, 0, 13, 15}, {162, 0, 13, 15}},
      {"m_SpriteMessage", true, true, {0, 480, 640, 100}, {0, 0, 640, 100}},
      {"m_sprChar7", false, true, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {"m_sprChar6", false, true, {144, 0, 28, 28}, {177, 0, 28, 28}},
      {"m_sprChar5", false, true, {320, 0, 320, 480}, {0, 0, 320, 480}},
      {"m_sprChar4", false, true, {0, 0, 320, 480}, {0, 0, 320, 480}},
      {"m_sprChar3", false, true, {160, 20, 320, 360}, {0, 0, 320, 360}},
      {"m_sprChar2", false, true, {320, 20, 320, 360}, {0, 0, 320, 360}},
      {"m_sprChar1", false, true, {0, 20, 320, 360}, {0, 0, 320, 360}},
  };
  return records;
}

const AdvSpriteRecord& AdvSceneBackground() {
  static const AdvSpriteRecord record = {"m_sprBackGround", false, true, {0, 0, 640, 480}, {0, 0, 640, 480}};
  return record;
}

gui::SpriteLayout AdvSpriteLayout(const AdvSpriteRecord& record, graphics::TiledTexture* picture) {
  // The look draws the source in the sprite's own size.
  LookLayout look{{TrackLayout{0, {Cut("", 0, 0, record.source)}}}};
  look.tracks[0].keys[0].imgPos = {0, 0, record.place.width, record.place.height};
  gui::SpriteLayout layout = Layout(record.name, picture, StillMotion(record.place), std::move(look), record.visible);
  layout.registered = false;
  return layout;
}

}  // namespace story
