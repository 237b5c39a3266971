/*
 * Builds the story scene's sprites from the layout records and ties them into a 16-slot layer
 * table that the scenario player also uses. Each frame it then handles held buttons for skip and
 * proceed, a one-shot entry wipe and repeated backlog paging. It advances the script's animations
 * and draws the lower layers, the message box and then the upper layers. SetupSprites must run
 * before SetStory, because SetStory hands the player the layer pointers that SetupSprites fills.
 * Update and HandleButton do nothing until both the player and the host are set.
 */
#include "game/story/adv_scene.h"

#include <iterator>
#include <list>
#include <string>

#include "engine/graphics/image_loader.h"
#include "engine/gui/animation_group.h"
#include "engine/gui/frame_state.h"
#include "engine/gui/sprite_render.h"
#include "engine/platform/buttons.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/dx_graphics.h"
#include "engine/util/sjis.h"
#include "game/story/scenario_player.h"
#include "game/story/story_host.h"

namespace story {
namespace {

constexpr int kLowerSlots = 13;  // slots 0-12 draw under the message box, 13-15 over it
// Slots 0-7 hold the backgrounds; UpdateBackgroundLayers draws only these.
constexpr int kBackgroundSlots = 8;
// Slot 13 is characters_[5] (character slots start at 8), which is built from the m_sprChar6
// record; UpdateAnimation watches its effect for the end of the staff roll.
constexpr int kStaffRollSlot = 13;
constexpr gui::EffectGroup kEffectShake = gui::EffectGroup::EFFECT_SHAKE;
// Index passed to graphics::GetImageLoader; when that loader exists, Update uploads its image on
// every frame.
constexpr int kStaffRollLoader = 1;
// The opening wipe lasts one second, with an edge softness of 64.
constexpr int kEntryWipeMs = 1000;
constexpr float kEntryWipeSoftness = 64.0f;

}  // namespace

AdvScene::AdvScene() = default;
AdvScene::~AdvScene() = default;

void AdvScene::SetupSprites() {
  // pictures_[0] is shared by the effect sprite and the message box, the two records whose
  // boxPicture is set.
  pictures_[0].Load(SJ("mesbox.png"));
  SetButtonDownHandler(&AdvScene::OnButton);
  SetButtonUpHandler(&AdvScene::OnButtonUp);
  const std::vector<AdvSpriteRecord>& records = AdvSceneSprites();
  SetupSprite(effect_, AdvSpriteLayout(records[0], &pictures_[0]));
  SetupSprite(message_, AdvSpriteLayout(records[1], &pictures_[0]));
  for (int i = 0; i < 7; ++i) {
    // The records run from m_sprChar7 down to m_sprChar1.
    SetupSprite(characters_[static_cast<size_t>(6 - i)], AdvSpriteLayout(records[static_cast<size_t>(2 + i)], nullptr));
  }
  for (int i = 0; i < kBackgroundSlots; ++i) {
    AdvSpriteRecord record = AdvSceneBackground();
    const std::string name = std::string(record.name) + std::to_string(i + 1);
    // record.name borrows the buffer of `name`, so the layout must be built within this same
    // iteration.
    record.name = name.c_str();
    // Each background layer owns its picture: the layout's picture stays unset.
    gui::BuildSprite(backgrounds_[static_cast<size_t>(i)], AdvSpriteLayout(record, nullptr));
  }
  // Slots 0-7 hold the backgrounds and slots 8-14 hold characters_[0..6]; slot 15 keeps the null
  // from value-initialisation.
  for (int i = 0; i < kBackgroundSlots; ++i) layers_[static_cast<size_t>(i)] = &backgrounds_[static_cast<size_t>(i)];
  for (int i = 0; i < 7; ++i) layers_[static_cast<size_t>(kBackgroundSlots + i)] = &characters_[static_cast<size_t>(i)];
  // characters_[0] and characters_[1] come from the m_sprChar1 and m_sprChar2 records; only these
  // two layers get the full-picture setting.
  characters_[0].GetMotion().GetAnimation().SetFullPicture(true);
  characters_[1].GetMotion().GetAnimation().SetFullPicture(true);
  // Clearing first means a second call rebuilds the list instead of appending duplicates; the
  // order matches the one that GetSprites documents.
  animationTargets_.clear();
  for (gui::ImageSprite& layer : backgrounds_) animationTargets_.push_back(&layer);
  for (gui::ImageSprite& layer : characters_) animationTargets_.push_back(&layer);
  animationTargets_.push_back(&message_);
  animationTargets_.push_back(&effect_);
  pagingCountdown_ = 0;
}

// The message window gets the host even when the player is null; only a non-null player receives
// the window and the layers.
void AdvScene::SetStory(ScenarioPlayer* player, StoryHost* host) {
  player_ = player;
  host_ = host;
  message_.SetHost(host);
  if (player_ == nullptr) return;
  player_->SetMessageWindow(&message_);
  for (int i = 0; i < ScenarioLine::kLayers; ++i) player_->SetLayer(i, layers_[static_cast<size_t>(i)]);
}

gui::ImageSprite* AdvScene::GetLayer(int i) const {
  // Slot 15 was never assigned, so it also yields null.
  return i >= 0 && i < kLayerSlots ? layers_[static_cast<size_t>(i)] : nullptr;
}

bool AdvScene::SkipMode() const { return host_ != nullptr && host_->GetSkipMode(); }

void AdvScene::Update(int frameMs) {
  if (host_ == nullptr || player_ == nullptr) return;
  const StoryView view = host_->GetStoryView();
  // Recomputed on every frame, so skip lasts only while S is held in the lines view outside auto
  // mode, whatever the S press in HandleButton set.
  host_->SetSkipMode(view == StoryView::kLines && !message_.GetAutoMode() && host_->IsButtonHeld(platform::kButtonS));
  // One-shot: the flag is cleared once the wipe starts, so each SetEntryTransition(true) gives
  // exactly one wipe.
  if (entryTransition_) {
    host_->FillTransition(0);
    host_->LoadTransitionMask(SJ("tr27.png"));
    host_->SetTransitionSoftness(kEntryWipeSoftness);
    host_->StartTransition(false, kEntryWipeMs);
    entryTransition_ = false;
  }
  if (view == StoryView::kLines && host_->IsButtonHeld(platform::kButtonX)) player_->Proceed();
  // A key press sets a 300 or 350 ms delay. Once the delay has run out, a held Up or Down pages
  // again every 10 ms. Example: Up pressed with 16 ms frames pages at once, then after about 300
  // ms it pages about every frame.
  if (pagingCountdown_ > 0) {
    pagingCountdown_ -= frameMs;
  } else {
    pagingCountdown_ = kPagingRepeatMs;
    if (view == StoryView::kBacklog) {
      if (host_->IsButtonHeld(platform::kButtonUp)) ShowOlderPage();
      if (host_->IsButtonHeld(platform::kButtonDown)) ShowNewerPage();
    }
  }
  if (graphics::ImageLoader* loader = graphics::GetImageLoader(kStaffRollLoader)) loader->UploadImage();

  // The blocking animation advances first, then every animation in the player's list.
  if (gui::AnimationGroupSet* blocking = player_->GetBlockingAnimation()) UpdateAnimation(*blocking, frameMs);
  std::list<gui::AnimationGroupSet*>& running = player_->GetAnimationList();
  for (auto it = running.begin(); it != running.end();) {
    UpdateAnimation(**it, frameMs);
    // IsPlaying is checked after the update, so an animation that ends in this frame leaves the
    // list in this frame; erase returns the following element.
    it = (*it)->GetPlayer().IsPlaying() ? std::next(it) : running.erase(it);
  }

  // Shake is off for the first pass, so the lower layers first draw unshaken.
  gui::SetShakeEnabled(false);
  // Attached effects advance on every slot, but this loop draws only the slots under the message
  // box.
  for (int slot = 0; slot < kLayerSlots; ++slot) {
    gui::ImageSprite* layer = layers_[static_cast<size_t>(slot)];
    if (layer == nullptr) continue;
    if (gui::Animation* effect = layer->GetMotion().GetAttachedEffect()) effect->UpdateEffect(frameMs);
    if (slot < kLowerSlots) layer->DrawIfLoaded();
  }
  gui::Animation* shake = effect_.GetMotion().GetAttachedEffect();
  // The shake is carried by the effect sprite's attached effect, and only while its current key
  // belongs to the shake group.
  if (shake != nullptr && shake->GetCurrentKey() != nullptr && shake->GetCurrentKey()->effectGroup == kEffectShake) {
    // Effect parameter 0 is the shake step. When SetShakeStep reports the end, the shake and the
    // blocking animation stop and the key is cleared. Otherwise the lower layers are drawn again
    // shaken and the step goes up, for example from 0 to 1.
    const int step = shake->GetEffectParam1(0);
    if (gui::SetShakeStep(step)) {
      gui::SetShakeEnabled(false);
      if (gui::AnimationGroupSet* blocking = player_->GetBlockingAnimation()) blocking->GetPlayer().SetPlaying(false);
      shake->SetCurrentKey(nullptr);
    } else {
      gui::SetShakeEnabled(true);
      DrawLowerLayers();
      shake->SetEffectParam1(0, step + 1);
    }
  }
  // The message box sits between the lower slots (0-12) and the upper slots (13-15).
  message_.FireDraw();
  for (int slot = kLowerSlots; slot < kLayerSlots; ++slot) {
    if (gui::ImageSprite* layer = layers_[static_cast<size_t>(slot)]) layer->DrawIfLoaded();
  }
}

void AdvScene::DrawLowerLayers() {
  // Draws without advancing effects; Update has already advanced them in this frame.
  for (int slot = 0; slot < kLowerSlots; ++slot) {
    if (gui::ImageSprite* layer = layers_[static_cast<size_t>(slot)]) layer->DrawIfLoaded();
  }
}

void AdvScene::Draw(int frameMs) {
  if (!IsSuspended()) message_.Draw(frameMs);
}

void AdvScene::UpdateAnimation(gui::AnimationGroupSet& animation, int frameMs) {
  gui::AnimationGroupSet* blocking = player_ != nullptr ? player_->GetBlockingAnimation() : nullptr;
  if (animation.GetName() == SJ("エフェクト") && blocking != nullptr &&
      blocking->GetCurrentLabel() == SJ("トランシジョン")) {
    // The wipe's animation lasts as long as the wipe itself.
    if (host_ != nullptr && host_->GetTransitionState() == graphics::Transition::State::kIdle) {
      animation.GetPlayer().SetPlaying(false);
    }
    return;
  }
  // The staff-roll animation is frozen here; it stops only when the slot-13 effect reports that it
  // has arrived.
  if (animation.GetName() == SJ("キャラ6") && animation.GetCurrentLabel() == SJ("スタッフロール")) {
    // The staff roll lasts until its picture has left the screen.
    gui::ImageSprite* roll = GetLayer(kStaffRollSlot);
    gui::Animation* effect = roll != nullptr ? roll->GetMotion().GetAttachedEffect() : nullptr;
    if (effect != nullptr && effect->GetEffectState() == gui::EffectState::EFFECT_STATE_ARRIVED) {
      animation.GetPlayer().SetPlaying(false);
    }
    return;
  }
  // While skipping, time runs faster by the animation's own skip factor, for example 16 ms × 4 =
  // 64 ms.
  animation.Update(SkipMode() ? frameMs * animation.GetSkipSpeed() : frameMs);
}

// Unlike Update, this advances the blocking animation at normal speed and without its wait cases,
// and it times layer effects by the platform frame time rather than `ms`.
void AdvScene::UpdateBackgroundLayers(int ms) {
  if (player_ != nullptr) {
    if (gui::AnimationGroupSet* blocking = player_->GetBlockingAnimation()) blocking->Update(ms);
  }
  for (int slot = 0; slot < kBackgroundSlots; ++slot) {
    gui::ImageSprite* layer = layers_[static_cast<size_t>(slot)];
    if (layer == nullptr) continue;
    if (gui::Animation* effect = layer->GetMotion().GetAttachedEffect()) effect->UpdateEffect(platform::GetFrameTime());
    layer->DrawIfLoaded();
  }
}

// Higher page numbers are older. With 3 pages, page 1 goes to 2, and page 2 stays put.
void AdvScene::ShowOlderPage() {
  Backlog& backlog = message_.GetBacklog();
  if (backlog.GetShownPage() + 1 < backlog.GetPageCount()) backlog.ShowPage(backlog.GetShownPage() + 1);
}

void AdvScene::ShowNewerPage() {
  Backlog& backlog = message_.GetBacklog();
  // The newest page (0) is the one on the message window: the backlog stops at 1.
  if (backlog.GetShownPage() >= 2) backlog.ShowPage(backlog.GetShownPage() - 1);
}

void AdvScene::OnButton(gui::Scene& scene, const platform::ButtonEvent& event) {
  // Static adaptor installed by SetupSprites; the scene it receives is this AdvScene.
  static_cast<AdvScene&>(scene).HandleButton(event.command);
}

void AdvScene::HandleButton(int command) {
  if (host_ == nullptr || player_ == nullptr) return;
  // Buttons are ignored in auto mode and while the exit dialog is open.
  if (message_.GetAutoMode() || gui::GetExitDialogState() != gui::ExitDialogState::kNone) return;
  const bool backlogShown = host_->GetStoryView() == StoryView::kBacklog;
  switch (command) {
    // A toggles the backlog. It opens at page 1 only when no wait is running and at least two
    // pages exist, because page 0 is the text already shown.
    case platform::kCommandA: {
      if (backlogShown) {
        host_->Request(StoryRequest::kHideBacklog);
        break;
      }
      const LineState line = player_->GetLineState();
      if (line == LineState::AnimationWait || line == LineState::CaptureWait || line == LineState::TransitionWait) break;
      if (message_.GetBacklog().GetPageCount() < 2) break;
      host_->Request(StoryRequest::kShowBacklog);
      message_.GetBacklog().ShowPage(1);
      break;
    }
    // S turns skip on and proceeds once; Update keeps skip on only while S stays held.
    case platform::kCommandS:
      if (backlogShown) break;
      host_->SetSkipMode(true);
      player_->Proceed();
      break;
    case platform::kCommandX:
      if (!backlogShown) player_->Proceed();
      break;
    // A press pages once at once and sets the longer first delay before Update repeats it.
    case platform::kCommandUp:
      pagingCountdown_ = kPagingUpDelayMs;
      if (backlogShown) ShowOlderPage();
      break;
    case platform::kCommandDown:
      pagingCountdown_ = kPagingDownDelayMs;
      if (backlogShown) ShowNewerPage();
      break;
    default:
      break;
  }
}

// Releasing S ends skip mode at once, without waiting for the next Update.
void AdvScene::OnButtonUp(gui::Scene& scene, const platform::ButtonEvent& event) {
  auto& self = static_cast<AdvScene&>(scene);
  if (self.host_ != nullptr && event.command == platform::kCommandS) self.host_->SetSkipMode(false);
}

}  // namespace story
