#pragma once
// A small scene built from layout records, shared by the widget and scene
// tests, and a sink that records what is drawn. Each look's one key has its
// own source rectangle, so a drawn piece tells which look drew it.
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/label_sprite.h"
#include "engine/gui/scene.h"
#include "engine/gui/sliderbar.h"
#include "engine/gui/sprite_render.h"

namespace gui::testing {

class RecordingSink : public SpritePieceSink {
public:
  void DrawPiece(const SpritePiece& piece) override { pieces.push_back(piece); }
  std::vector<SpritePiece> pieces;
};

// Stands for a picture: the recording sink never looks inside.
inline graphics::TiledTexture* FakePicture() {
  alignas(16) static unsigned char storage[16];
  return reinterpret_cast<graphics::TiledTexture*>(storage);
}

// A motion that holds still at `place`.
inline TrackLayout Place(platform::Rect place) {
  return {0, {{.frameStart = 0, .scaleX = 1.0f, .scaleY = 1.0f, .imgPos = place, .passMode = PassMode::PASSMODE_STOP}}};
}

// A look of one track; its key shows source rectangle (tag, 0, w, h) at offset (dx, dy).
// With `frames` > 0 the look runs that many frames (to tell a restart from a running look).
inline LookLayout Look(int tag, platform::Rect dest = {0, 0, 10, 10}, int frames = 0) {
  std::vector<AnimationData> keys{{.frameStart = 0, .imgRect = {tag, 0, dest.width, dest.height}, .imgPos = dest}};
  if (frames > 0) {
    keys.push_back({.frameStart = frames, .imgRect = {tag, 0, dest.width, dest.height}, .imgPos = dest,
                    .passMode = PassMode::PASSMODE_STOP});
  }
  return {{TrackLayout{frames, keys}}};
}

inline SpriteLayout SpriteAt(const char* name, platform::Rect place, int tag) {
  return {.name = name, .picture = FakePicture(), .motion = Place(place), .normal = Look(tag)};
}

// Registration order: first, second (overlapping first), slider, box, plain.
// Tags: normal looks 1.., highlight 10+, check 20+, fill 30.
class TestScene : public Scene {
public:
  TestScene() {
    SetupButton(first, {.highlight = Look(11), .sprite = SpriteAt("m_btnFirst", {100, 100, 50, 20}, 1)});
    SetupButton(second, {.highlight = Look(12), .sprite = SpriteAt("m_btnSecond", {140, 100, 50, 20}, 2)});
    // The bar: 200 x 10 at (10, 0) from the slider's place (300, 200).
    SetupSliderbar(slider, {.fill = Look(30, {10, 0, 200, 10}), .sprite = SpriteAt("m_sldVolume", {300, 200, 220, 10}, 3)});
    SetupCheckBox(box, {.checked = false, .check = Look(24), .highlight = Look(14),
                        .sprite = SpriteAt("m_cbxOption", {100, 300, 20, 20}, 4)});
    SetupSprite(plain, SpriteAt("m_sprBack", {0, 0, 640, 480}, 5));
    SpriteLayout hidden = SpriteAt("m_sprLoose", {0, 0, 10, 10}, 6);
    hidden.registered = false;
    SetupSprite(unregistered, hidden);
  }
  CButton first;
  CButton second;
  Sliderbar slider;
  CCheckBox box;
  Sprite plain;
  Sprite unregistered;
};

// The tags (source x) of the pieces drawn, in drawing order.
inline std::vector<int> DrawnTags(const RecordingSink& sink) {
  std::vector<int> tags;
  for (const SpritePiece& p : sink.pieces) tags.push_back(p.source.left);
  return tags;
}

}  // namespace gui::testing
