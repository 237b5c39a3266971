// The story's animations and picture layers: the two layer animations, the
// start of a named animation at a label, and a line's effect and picture
// steps with their crossfades, scrolls and the staff roll.
#include <string>

#include "engine/graphics/image_loader.h"
#include "engine/gui/animation_group.h"
#include "engine/gui/image_sprite.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "game/story/scenario_player.h"

namespace story {
namespace {

// The 640x480 screen, used as the clip rect of scrolls and slides.
constexpr platform::Rect kFullScreen{0, 0, 640, 480};
// Length of a background crossfade in milliseconds.
constexpr int kCrossfadeMs = 3000;
constexpr int kLayer0 = 0;
constexpr int kStaffRollLayer = 13;
constexpr int kStaffRollLoader = 1;

const utility::String& ScrollName() { return SJ("背景スクロール"); }
const utility::String& TwoLayerName() { return SJ("2層背景画像1"); }
// The animation that keeps character layers 8, 9 and 10 for a crossfade.
const utility::String& CharacterAnimationName(int layer) {
  // Only layers kBackgroundLayers to kBackgroundLayers+2 index this table; every caller checks
  // that range first.
  static const utility::String* names[] = {&SJ("2層キャラ1"), &SJ("2層キャラ2"), &SJ("2層キャラ3")};
  return *names[layer - ScenarioLine::kBackgroundLayers];
}

void StartScroll(gui::Animation& effect) {
  effect.StartScroll(0, 0, kFullScreen, gui::EffectState::EFFECT_STATE_SCROLL, 0, 0, nullptr);
}

gui::Animation* EffectOf(gui::ImageSprite* layer) {
  // An unset layer gives null, so callers skip sprites that are not bound yet.
  return layer != nullptr ? layer->GetMotion().GetAttachedEffect() : nullptr;
}

}  // namespace

gui::ImageSprite* ScenarioPlayer::GetLayer(int i) const {
  return i >= 0 && i < ScenarioLine::kLayers ? layers_[static_cast<size_t>(i)] : nullptr;
}

void ScenarioPlayer::SetLayer(int i, gui::ImageSprite* layer) {
  if (i >= 0 && i < ScenarioLine::kLayers) layers_[static_cast<size_t>(i)] = layer;
}

void ScenarioPlayer::BindLayerAnimations() {
  // Both slots are cleared first, so an animation missing from the table leaves its slot null and
  // no pointer from an earlier binding survives.
  layerAnimations_ = {};
  if (host_ == nullptr) return;
  gui::AnimationTable& table = host_->GetAnimationTable();
  const utility::String* names[] = {&ScrollName(), &TwoLayerName()};
  for (size_t i = 0; i < layerAnimations_.size(); ++i) {
    const auto found = table.find(*names[i]);
    // The entry's own name must match as well as its key; an entry whose name differs from its key
    // stays unbound.
    if (found != table.end() && found->second.GetName() == *names[i]) layerAnimations_[i] = &found->second;
  }
}

bool ScenarioPlayer::PlayEffect(const utility::String& name, const utility::String& label) {
  // Without a host there is no animation table: nothing starts and the result is false.
  if (host_ == nullptr) return false;
  // The wipe (default duration) and the line state change happen before the lookup, so they take
  // place even when the animation is then not found.
  if (name == SJ("エフェクト") && label == SJ("トランシジョン")) {
    lineState_ = LineState::TransitionWait;
    host_->StartTransition(false, 0);
  }
  gui::AnimationTable& table = host_->GetAnimationTable();
  const auto found = table.find(name);
  const gui::AnimLabel* start = found != table.end() ? found->second.GetPlayer().FindLabel(label) : nullptr;
  // A missing animation and a missing label both show the same box and return false before any
  // sprite is touched.
  if (start == nullptr) {
    const std::string text = std::string(SJ("アニメーションデータがありません   ").View()) + std::string(label.View());
    platform::ShowMessageBox(text, SJ("エラーでございます").View(), platform::MessageBoxButtons::Ok);
    return false;
  }
  gui::AnimationGroupSet& animation = found->second;
  const int firstFrame = start->frame;
  const bool scroll = name == ScrollName();
  // Groups with no target are skipped. A sprite with no effect yet first gives its texture to the
  // track, and starts a scroll for the scroll animation. The track then replaces whatever effect
  // the sprite had.
  for (gui::AnimationGroup& group : animation.GetGroups()) {
    if (group.target == nullptr) continue;
    gui::SpriteMotion& motion = group.target->GetMotion();
    if (motion.GetAttachedEffect() == nullptr) {
      group.track.SetEffectPicture(group.target->GetTexture());
      if (scroll) StartScroll(group.track);
    }
    motion.SetAttachedEffect(&group.track);
  }
  // With animwait on, the new animation becomes the one the line waits for. A previous blocker
  // that is still playing is first shown at its stop frame, so it does not stay half played.
  // Otherwise the animation is removed from the background list and put back at its end, so it is
  // listed only once.
  if (animWait_) {
    if (blockingAnimation_ != nullptr && blockingAnimation_->GetPlayer().IsPlaying()) {
      blockingAnimation_->ShowFrame(blockingAnimation_->GetPlayer().GetStopFrame());
    }
    blockingAnimation_ = &animation;
  } else {
    animationList_.remove(&animation);
    animationList_.push_back(&animation);
  }
  // The scroll animation only shows its first frame. In skip mode with effect cut, an animation
  // whose skip speed is 0 or less jumps to its stop frame. Any other animation plays from the
  // label's frame.
  if (scroll) {
    animation.ShowFrame(firstFrame);
  } else if (host_->GetSkipMode() && host_->GetEffectCut() && animation.GetSkipSpeed() <= 0) {
    animation.ShowFrame(firstFrame);
    animation.ShowFrame(animation.GetPlayer().GetStopFrame());
  } else {
    animation.PlayFrom(firstFrame);
  }
  animation.SetCurrentLabel(label);
  return true;
}

void ScenarioPlayer::PrepareCrossfades(const ScenarioLine& line) {
  const utility::String& name = line.GetAnimationName();
  // Only background layers that have a picture in this line take part.
  for (int layer = 0; layer < ScenarioLine::kBackgroundLayers; ++layer) {
    if (line.GetLayerPicture(layer).IsEmpty()) continue;
    gui::ImageSprite* sprite = GetLayer(layer);
    gui::Animation* effect = EffectOf(sprite);
    if (name == ScrollName()) {
      // The flag records whether the layer already had an effect; RunLinePictures starts its own
      // crossfade only where this is false. With no effect, or no bound scroll animation, nothing
      // more happens.
      crossfadePrepared_[static_cast<size_t>(layer)] = effect != nullptr;
      if (effect == nullptr || layerAnimations_[0] == nullptr) continue;
      // The group is found by the sprite's name, so a sprite that is not in the animation gets no
      // crossfade.
      if (gui::AnimationGroup* group = layerAnimations_[0]->FindGroup(sprite->GetName())) {
        group->track.StartCrossfadeFrom(kCrossfadeMs, *effect);
      }
    } else if (name == TwoLayerName() && layer == kLayer0 && effect != nullptr && layerAnimations_[1] != nullptr) {
      if (gui::AnimationGroup* group = layerAnimations_[1]->FindGroup(sprite->GetName())) {
        group->track.CopyPreviousState(*effect);
      }
    }
  }
}

bool ScenarioPlayer::RunLineEffect(const ScenarioLine& line) {
  const utility::String& name = line.GetAnimationName();
  if (name == ScrollName() && line.GetAnimationLabel() == SJ("宇宙半・ラスト")) {
    // Background layers 3 and 4 slide down out of the screen.
    for (int layer : {3, 4}) {
      // A layer without an effect is skipped.
      if (gui::Animation* effect = EffectOf(GetLayer(layer))) {
        effect->SetClipRect(kFullScreen);
        effect->SetSlideTarget(0, 480);
        effect->SetEffectState(gui::EffectState::EFFECT_STATE_SLIDE);
      }
    }
  }
  PrepareCrossfades(line);
  // Covers the three character layers that have a picture, and only when the line's animation is
  // the one named for that layer.
  for (int layer = ScenarioLine::kBackgroundLayers; layer < ScenarioLine::kBackgroundLayers + 3; ++layer) {
    if (line.GetLayerPicture(layer).IsEmpty() || name != CharacterAnimationName(layer)) continue;
    if (gui::Animation* effect = EffectOf(GetLayer(layer))) effect->CopyPreviousState(*effect);
  }
  // The result is PlayEffect's: false when the animation or label is missing.
  return PlayEffect(name, line.GetAnimationLabel());
}

void ScenarioPlayer::LoadLayer(int layer, const utility::String& picture, bool keepPrevious, bool asynchronous) {
  // While a hook is set, every load goes to it instead and no sprite is touched.
  if (pictureHook_) {
    pictureHook_(layer, picture, keepPrevious, asynchronous);
    return;
  }
  // A layer index with no sprite does nothing.
  if (gui::ImageSprite* sprite = GetLayer(layer)) sprite->LoadPicture(picture, keepPrevious, asynchronous);
}

void ScenarioPlayer::ReleaseLayer(int layer) {
  if (pictureHook_) {
    // A release reaches the hook as the picture "<clear>" with keep and async both false.
    pictureHook_(layer, SJ("<clear>"), false, false);
    return;
  }
  if (gui::ImageSprite* sprite = GetLayer(layer)) sprite->GetPicture()->Release();
}

void ScenarioPlayer::RunLinePictures(const ScenarioLine& line, int layerCount) {
  const utility::String& name = line.GetAnimationName();
  const utility::String& label = line.GetAnimationLabel();
  // layerCount limits the layers: ApplyLineLayers passes kBackgroundLayers, so only background
  // pictures load there.
  for (int layer = 0; layer < layerCount; ++layer) {
    const utility::String& picture = line.GetLayerPicture(layer);
    if (picture.IsEmpty()) continue;
    // Branches are tried in order, so under the scroll animation a "<clear>" entry on a background
    // layer is loaded as a picture, not released.
    if (layer < ScenarioLine::kBackgroundLayers && name == ScrollName()) {
      // Loads synchronously, keeping the previous picture, then restarts the scroll; a crossfade
      // starts here only where PrepareCrossfades prepared none.
      LoadLayer(layer, picture, true, false);
      if (gui::Animation* effect = EffectOf(GetLayer(layer))) {
        StartScroll(*effect);
        if (!crossfadePrepared_[static_cast<size_t>(layer)]) effect->StartCrossfade(kCrossfadeMs);
      }
    } else if (IsClearEntry(picture)) {
      ReleaseLayer(layer);
    } else if (layer == kLayer0 && name == TwoLayerName()) {
      LoadLayer(layer, picture, true, false);
    } else if (layer >= ScenarioLine::kBackgroundLayers && layer < ScenarioLine::kBackgroundLayers + 3) {
      // A character layer keeps its previous picture only when the line's animation is that
      // layer's own.
      LoadLayer(layer, picture, name == CharacterAnimationName(layer), false);
    } else if (layer == kStaffRollLayer && name == SJ("キャラ6") && label == SJ("スタッフロール")) {
      if (graphics::ImageLoader* loader = graphics::GetImageLoader(kStaffRollLoader)) {
        loader->SetCompletionCallback(this, &ScenarioPlayer::StaffRollLoadedCallback);
      }
      LoadLayer(layer, picture, false, true);
    } else {
      LoadLayer(layer, picture, false, false);
    }
  }
  // The prepared flags are cleared after every run, so they count only for the line that set them.
  crossfadePrepared_ = {};
}

void ScenarioPlayer::ApplyLineLayers(const ScenarioLine& line) {
  // With an empty label no animation starts, but the background pictures still load.
  if (!line.GetAnimationLabel().IsEmpty()) {
    PrepareCrossfades(line);
    PlayEffect(line.GetAnimationName(), line.GetAnimationLabel());
  }
  RunLinePictures(line, ScenarioLine::kBackgroundLayers);
}

void ScenarioPlayer::StaffRollLoadedCallback(void* player) {
  auto* self = static_cast<ScenarioPlayer*>(player);
  // A null player, or a staff-roll layer with no effect, ends the callback with nothing done.
  gui::ImageSprite* layer = self != nullptr ? self->GetLayer(kStaffRollLayer) : nullptr;
  gui::Animation* effect = EffectOf(layer);
  if (effect == nullptr) return;
  // The picture rises from below the screen until it has left it at the top.
  effect->StartScroll(0, 480, kFullScreen, gui::EffectState::EFFECT_STATE_SLIDE, 0, -layer->GetPicture()->GetHeight(),
                      &kFullScreen);
}

}  // namespace story
