/*
 * Runs the map screen frame by frame and by button. SetupSprites builds the sprites and calls
 * Refresh, which takes a spot plan from PlanSpots, places the spots, keeps the sorted spot list in
 * spots_ and the selected entry in cursor_. Run first advances the cursor's glide, then works
 * through the phases: Opening and FadingIn wait on the lead spot's fade, Choosing steps by held
 * direction, FadingBlack and BlackHold write the battle to the game data, and Leaving hands back
 * to the camp. OnButton moves between Choosing, Confirm, Refused, FadingBlack and Leaving, so Run
 * only sees phases that OnButton set up.
 */
#include "game/map/map_scene.h"

#include <ctime>

#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/map/map_layout.h"

namespace map {
using namespace core::scene_kit;

namespace {

constexpr int kStepRepeatMs = 200;  // the map steps slower than the menus
// At 33 ms frames a glide lasts seven frames: six frames reach 198 ms, and the seventh passes 200
// and snaps the cursor onto its target.
constexpr double kGlideMs = 200.0;
// Added to a spot's corner: the spot at (16, 272) puts the cursor at (3, 295), the cursor layout's
// starting place.
constexpr platform::Point kCursorOffset{-13, 23};

platform::Point Position(const gui::Sprite& sprite) {
  // Reads piece 0 of the motion's current animation; the const_cast only gives access to the
  // non-const getters.
  const platform::Rect& at = const_cast<gui::Sprite&>(sprite).GetMotion().GetAnimation().GetPieceDest(0);
  return {at.x, at.y};
}
void SetPosition(gui::Sprite& sprite, platform::Point at) {
  gui::Animation& track = sprite.GetMotion().GetAnimation();
  // Only the corner moves; the width and height stay.
  platform::Rect box = track.GetPieceDest(0);
  box.x = at.x;
  box.y = at.y;
  track.SetPieceDest(box);
}

}  // namespace

MapScene::MapScene() = default;
MapScene::~MapScene() = default;

gui::Sprite& MapScene::GetSpotSprite(SpotKind kind) {
  switch (kind) {
    case SpotKind::kMain: return sprMainScenario_;
    case SpotKind::kEasy: return sprEasy_;
    case SpotKind::kNormal: return sprNormal_;
    case SpotKind::kHard: return sprHard_;
    case SpotKind::kLunatic: return sprLunatic_;
    // Every other kind, the side story included, maps to the Akariya sprite.
    default: return sprAkariya_;
  }
}

void MapScene::SetupSprites() {
  SetButtonDownHandler(gui::OwnHandler<&MapScene::OnButton>);
  MapPictures pictures;
  core::SharedPictures& shared = core::GetContext().GetSharedPictures();
  pictures = {&shared.background, &shared.black, &shared.mapSheet};
  SetupSprite(sprBlack_, MapBlackLayout(pictures));
  SetupSprite(sprOperation_, MapOperationLayout(pictures));
  SetupSprite(sprComment_, MapCommentLayout(pictures));
  SetupSprite(sprCursor_, MapCursorLayout(pictures));
  SetupSprite(sprAkariya_, MapAkariyaLayout(pictures));
  // Goes from Lunatic down to the main scenario, so the sprites are registered in the order of the
  // member list.
  for (int mode = 4; mode >= 0; --mode) SetupSprite(GetSpotSprite(static_cast<SpotKind>(mode)), MapSpotLayout(mode, pictures));
  SetupSprite(sprBackGround_, MapBackGroundLayout(pictures));
  // Cleared on entry; OnButton raises it to kStepRepeatMs on the first left or right press.
  platform::KeyRepeatDelay = 0;
  SetState(Phase::kOpening);
  // Otherwise a glide left over from an earlier visit would pull the cursor away from where
  // Refresh puts it.
  gliding_ = false;
  Refresh();
}

void MapScene::MoveCursorTo(const gui::Sprite& spot) {
  const platform::Point at = Position(spot);
  SetPosition(sprCursor_, {at.x + kCursorOffset.x, at.y + kCursorOffset.y});
}

void MapScene::Refresh() {
  core::GameContext& context = core::GetContext();
  data::GameData& game = context.GetGameData();
  // The current time in seconds seeds any new draw of the free-battle offers.
  const SpotPlan plan = PlanSpots(game, context.GetRandom(), static_cast<uint32_t>(std::time(nullptr)));
  // An empty slot (part 0) names no place: the spot stays where it was, without an error box.
  if (!plan.mainName.IsEmpty()) sprMainScenario_.GetMotion().ShowLabel(plan.mainName);
  MoveCursorTo(sprMainScenario_);
  for (int k = 0; k < 4; ++k) {
    GetSpotSprite(static_cast<SpotKind>(k + 1)).GetMotion().ShowLabel(LocationName(plan.offers[static_cast<size_t>(k)]));
  }
  // cursor_ indexes this sorted list, not the sprites; GetSpot gets back to a sprite through the
  // entry's kind.
  spots_ = plan.spots;
  cursor_ = plan.cursor;
  sprMainScenario_.SetVisible(plan.mainShown);
  // With the main event closed, the plan's cursor is on the Easy entry, so the cursor sprite goes
  // there too.
  if (!plan.mainShown) MoveCursorTo(sprEasy_);
  for (SpotKind kind : {SpotKind::kEasy, SpotKind::kNormal, SpotKind::kHard, SpotKind::kLunatic}) {
    GetSpotSprite(kind).SetVisible(plan.freeShown);
  }
  // The side-story entry's sprite stays hidden, so Step passes over it.
  sprAkariya_.SetVisible(false);
  graphics::TiledTexture& background = context.GetSharedPictures().background;
  background.Release();
  background.Load(MapPictureName(game.GetChapter(), game.GetPart(), game.GetHours()), false, true, false);
}

void MapScene::SetCursor(int index) {
  cursor_ = index;
  // The glide starts from where the cursor is now, so a step taken during a glide carries on from
  // midway.
  glideFrom_ = Position(sprCursor_);
  const platform::Point to = Position(GetSpotSprite(GetSpot(index).kind));
  glideTo_ = {to.x + kCursorOffset.x, to.y + kCursorOffset.y};
  glideTime_ = 0;
  gliding_ = true;
}

void MapScene::Glide(int frameMs) {
  if (!gliding_) return;
  glideTime_ += frameMs;
  if (glideTime_ >= kGlideMs) {
    glideTime_ = 0;
    gliding_ = false;
    SetPosition(sprCursor_, glideTo_);
    return;
  }
  // Moves linearly and truncates toward zero: from x 3 to 99 at 99 ms, r is 0.495 and x is 3 + 47
  // = 50.
  const double r = glideTime_ / kGlideMs;
  SetPosition(sprCursor_, {glideFrom_.x + static_cast<int>((glideTo_.x - glideFrom_.x) * r),
                           glideFrom_.y + static_cast<int>((glideTo_.y - glideFrom_.y) * r)});
}

void MapScene::Step(int delta) {
  int i = cursor_;
  // Six tries cover the whole ring of six entries. If no other entry is visible, the sixth try
  // lands back on cursor_, which is selected again and plays the sound.
  for (int n = 0; n < 6; ++n) {
    i += delta;
    if (i < 0) i = 5;
    if (i > 5) i = 0;
    if (GetSpotSprite(GetSpot(i).kind).IsVisible()) break;
  }
  SetCursor(i);
  PlayEffect(SystemSound::kCursor);
}

bool MapScene::IsPartyComplete() const { return map::IsPartyComplete(core::GetContext().GetGameData()); }

gui::Sprite& MapScene::Lead() { return sprMainScenario_.IsVisible() ? sprMainScenario_ : sprEasy_; }

void MapScene::ShareLeadAlpha() {
  const uint8_t a = MotionAlpha(Lead());
  // Easy gets the alpha only when the main spot leads; otherwise Easy is the lead itself and the
  // main spot is hidden.
  if (&Lead() == &sprMainScenario_) MotionAlpha(sprEasy_) = a;
  for (gui::Sprite* s : {&sprCursor_, &sprNormal_, &sprHard_, &sprLunatic_, &sprAkariya_}) MotionAlpha(*s) = a;
}

MapResult MapScene::Run(int frameMs) {
  core::GameContext& context = core::GetContext();
  Glide(frameMs);
  switch (static_cast<Phase>(GetState())) {
    case Phase::kOpening:
      Lead().GetMotion().PlayLabel("IN", nullptr);
      sprOperation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
      SetState(Phase::kFadingIn);
      // Falls through so that the fade-in check and the alpha sharing also run on the frame the
      // animations start.
      [[fallthrough]];
    case Phase::kFadingIn:
      if (!MotionPlaying(Lead())) {
        sprCursor_.GetNormalLook().Start(0, nullptr);
        SetState(Phase::kChoosing);
      }
      ShareLeadAlpha();
      break;
    case Phase::kChoosing: {
      // A negative command means no step is taken this frame.
      const int command = HeldDirection(frameMs, {platform::kCommandLeft, platform::kCommandRight}, kStepRepeatMs);
      if (command >= 0) Step(command == platform::kCommandLeft ? -1 : 1);
      break;
    }
    case Phase::kFadingBlack:
      if (LookPlaying(sprBlack_)) break;
      // Main and side-story spots hold the black for the WAIT look; a free battle goes straight to
      // the hold.
      if (SpotKind kind = GetSpot(cursor_).kind; kind == SpotKind::kMain || kind == SpotKind::kSideStory) {
        sprBlack_.GetNormalLook().PlayLabel("WAIT", nullptr);
      }
      SetState(Phase::kBlackHold);
      break;
    case Phase::kBlackHold:
      if (LookPlaying(sprBlack_)) break;
      {
        data::GameData& game = context.GetGameData();
        game.SetBattleLocation(GetSpot(cursor_).location);
        game.SetRunBattleCount(0);
        // The battle mode is the entry's kind as an int: 0 for the main scenario and 1-4 for Easy
        // to Lunatic, the same values SetupSprites casts.
        game.SetBattleMode(static_cast<int>(GetSpot(cursor_).kind));
      }
      return MapResult::kToLocation;
    case Phase::kLeaving:
      ShareLeadAlpha();
      if (MotionPlaying(Lead())) break;
      // The last faded frame is still drawn before the hand-over.
      DrawWidgets();
      return MapResult::kToCamp;
    default:
      break;
  }
  DrawWidgets();
  return MapResult::kStay;
}

void MapScene::BackToChoosing() {
  SetState(Phase::kChoosing);
  // Undoes the decision's cues: the guide fades back in and the comment fades out to clear but
  // stays visible.
  sprOperation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
  sprComment_.GetMotion().PlayLabel("OUT", nullptr);
  sprCursor_.GetNormalLook().PlayLabel("START", nullptr);
  PlayEffect(SystemSound::kCancel);
}

void MapScene::OnButton(const platform::ButtonEvent& event) {
  // Always the application's map, whichever scene the event names.
  MapScene* self = static_cast<MapScene*>(core::GetContext().GetScene(core::SceneSlot::kMap));
  if (self && self != this) return self->OnButton(event);
  const auto phase = static_cast<Phase>(GetState());
  // Presses in any other phase, including the fades and the black, are dropped.
  if (phase != Phase::kChoosing && phase != Phase::kConfirm && phase != Phase::kRefused) return;
  if (LookPlaying(sprOperation_)) return;  // the guide's fade locks the keys
  const int command = event.command;
  if (phase == Phase::kChoosing) {
    if (command == platform::kCommandLeft || command == platform::kCommandRight) {
      platform::KeyRepeatDelay = kStepRepeatMs;
      Step(command == platform::kCommandLeft ? -1 : 1);
    } else if (command == platform::kCommandX && !MotionPlaying(sprOperation_)) {
      const bool ok = IsPartyComplete();
      // Whether the phase becomes Confirm or Refused depends only on every party slot having a
      // character and all its equipment.
      sprComment_.GetNormalLook().ShowLabel(ok ? "START" : "NG");
      SetState(ok ? Phase::kConfirm : Phase::kRefused);
      sprOperation_.GetNormalLook().PlayLabel("SELECT_2", nullptr);
      sprComment_.SetVisible(true);
      sprComment_.GetMotion().PlayLabel("IN", nullptr);
      sprCursor_.GetNormalLook().PlayLabel("SELECT", nullptr);
      PlayEffect(SystemSound::kDecide);
    } else if (command == platform::kCommandZ) {
      Lead().GetMotion().PlayLabel("OUT", nullptr);
      sprOperation_.GetNormalLook().PlayLabel("SELECT_2", nullptr);
      SetState(Phase::kLeaving);
      PlayEffect(SystemSound::kCancel);
    }
  } else if (phase == Phase::kConfirm && command == platform::kCommandX && !MotionPlaying(sprOperation_)) {
    sprBlack_.SetVisible(true);
    sprBlack_.GetNormalLook().PlayLabel("STEP_1", nullptr);
    SetState(Phase::kFadingBlack);
    PlayEffect(SystemSound::kDecide);
    core::GetContext().GetSoundPlayer().FadeOutStream(0, -600);
  } else if (command == platform::kCommandZ) {
    BackToChoosing();
  }
}

}  // namespace map
