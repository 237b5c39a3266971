/*
 * Runs the route select up to the chosen route. SetupSprites builds the sprites from the route
 * layouts, points the entries at the face sprites and gives each shown entry its fixed state
 * label. It then selects the first "ON" entry and starts the black cover's look, and it must run
 * before Run or OnButton, which reach entries through GetEntry. Run advances the phases frame by
 * frame, mostly by waiting for the black cover's look to end, while OnButton handles decide,
 * cancel and cursor moves. After the black hold, the cursor's route becomes the game data's
 * chapter.
 */
#include "game/map/route_scene.h"

#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "engine/util/sjis.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"

namespace map {
using namespace core::scene_kit;

namespace {

// The cursor cycles over entries 0-5 only, so EX (6) is never selected and never gets a state
// label.
constexpr int kShownEntries = 6;

struct RouteEntry {
  const char* portrait;
  const char* state;  // "" for none
};

// Only route 1 can be started; route 0 counts as finished.
constexpr std::array<RouteEntry, kRouteCount> kEntries{{
    {"chr_01_01.png", "END"},
    {"chr_02_01.png", "ON"},
    {"chr_03_01.png", "OFF"},
    {"chr_08_01.png", "OFF"},
    {"chr_13_01.png", "OFF"},
    {"chr_28_01.png", "OFF"},
    {"chr_10_01.png", ""},
}};

}  // namespace

RouteScene::RouteScene() = default;
RouteScene::~RouteScene() = default;

void RouteScene::SetupSprites() {
  // Pictures 0-4 come from the name list; picture 5, the portrait, is loaded in SelectRoute.
  for (size_t i = 0; i < kRoutePictureNames.size(); ++i) images_[i].Load(kRoutePictureNames[i], false, true, false);
  SetButtonDownHandler(gui::OwnHandler<&RouteScene::OnButton>);

  const RoutePictures pictures{&images_[0], &images_[1], &images_[2], &images_[3], &images_[4], &images_[5]};
  SetupSprite(black_, RouteBlackLayout(pictures));
  SetupSprite(cursorSprite_, RouteCursorLayout(pictures));
  for (int r = kRouteCount - 1; r >= 0; --r) SetupSprite(faces_[static_cast<size_t>(r)], RouteFaceLayout(r, pictures));
  SetupSprite(name_, RouteNameLayout(pictures));
  SetupSprite(clear_, RouteClearLayout(pictures));
  SetupSprite(comment_, RouteCommentLayout(pictures));
  SetupSprite(start_, RouteStartLayout(pictures));
  SetupSprite(operation_, RouteOperationLayout(pictures));
  SetupSprite(char_, RouteCharLayout(pictures));
  SetupSprite(backGround_, RouteBackGroundLayout(pictures));

  // entries_ must be filled before the first GetEntry call below, which dereferences it.
  for (size_t r = 0; r < entries_.size(); ++r) {
    entries_[r] = &faces_[r];
    entries_[r]->SetRoute(kEntries[r].portrait, RouteLabel(static_cast<int>(r)));
  }
  SetState(Phase::kOpening);
  // infoLabel_ starts empty, so this call is not skipped and shows the name plate, portrait and
  // comment.
  SetInfoLabel("IN");
  for (size_t r = 0; r < kShownEntries; ++r) entries_[r]->SetLabel(kEntries[r].state);
  // With the table above this selects route 1. If no entry were "ON", the cursor would stay at 0
  // with nothing selected.
  for (int r = 0; r < kShownEntries; ++r) {
    if (GetEntry(r).GetLabel() == "ON") {
      SelectRoute(r);
      break;
    }
  }
  black_.SetVisible(true);
  // Run's opening phase waits for this look to end before any key is taken.
  black_.GetNormalLook().PlayLabel("STEP_2", nullptr);
}

void RouteScene::SelectRoute(int index) {
  cursor_ = index;
  gui::LabelSprite& entry = GetEntry(index);
  // Every state except "OFF", END included, loads the portrait and plays the name and comment at
  // the route's label; a locked entry hides them. The cursor moves either way.
  if (entry.GetLabel() != "OFF") {
    SetInfoLabel("IN");
    images_[5].Load(entry.GetPictureName(), false, true, false);
    name_.GetNormalLook().PlayLabel(entry.GetRouteLabel(), nullptr);
    comment_.GetNormalLook().PlayLabel(entry.GetRouteLabel(), nullptr);
  } else {
    SetInfoLabel("OUT");
  }
  cursorSprite_.GetMotion().PlayLabel(entry.GetRouteLabel(), nullptr);
}

void RouteScene::SetInfoLabel(const utility::String& label) {
  // Returns at once on an unchanged label, so moving between open entries does not reapply
  // visibility.
  if (label == infoLabel_) return;
  infoLabel_ = label;
  const bool shown = label == "IN";
  name_.SetVisible(shown);
  char_.SetVisible(shown);
  comment_.SetVisible(shown);
}

void RouteScene::Step(int delta) {
  int next = cursor_ + delta;
  // Wraps at both ends: left from 0 goes to 5, right from 5 goes to 0.
  if (next < 0) next = kShownEntries - 1;
  if (next >= kShownEntries) next = 0;
  SelectRoute(next);
  PlayEffect(SystemSound::kCursor);
}

void RouteScene::ShowPlate(gui::Sprite& plate, Phase next) {
  // Until SELECT_2 ends, OnButton ignores every key.
  operation_.GetNormalLook().PlayLabel("SELECT_2", nullptr);
  plate.GetMotion().PlayLabel("IN", nullptr);
  cursorSprite_.GetNormalLook().PlayLabel("SELECT", nullptr);
  SetState(next);
  PlayEffect(SystemSound::kDecide);
}

void RouteScene::HidePlate(gui::Sprite& plate) {
  SetState(Phase::kChoosing);
  operation_.GetNormalLook().PlayLabel("SELECT_3", nullptr);
  plate.GetMotion().PlayLabel("OUT", nullptr);
  cursorSprite_.GetNormalLook().PlayLabel("START", nullptr);
  PlayEffect(SystemSound::kCancel);
}

void RouteScene::OnButton(const platform::ButtonEvent& event) {
  // Always the application's route select, whichever scene the event names.
  RouteScene* self = static_cast<RouteScene*>(core::GetContext().GetScene(core::SceneSlot::kRoute));
  if (self && self != this) return self->OnButton(event);
  const auto phase = static_cast<Phase>(GetState());
  // The opening, fading and black phases take no keys.
  if (phase != Phase::kChoosing && phase != Phase::kConfirm && phase != Phase::kFinished) return;
  if (LookPlaying(operation_)) return;  // the guide's change locks the keys
  const int command = event.command;
  switch (phase) {
    case Phase::kChoosing:
      if (command == platform::kCommandLeft || command == platform::kCommandRight) {
        // A pressed direction sets the repeat delay before it moves; Run's HeldDirection handles a
        // direction that stays held.
        platform::KeyRepeatDelay = kRepeatDelayMs;
        Step(command == platform::kCommandLeft ? -1 : 1);
      } else if (command == platform::kCommandX) {
        const utility::String& state = GetEntry(cursor_).GetLabel();
        // An "OFF" entry takes no decide: it shows no plate and plays no sound.
        if (state == "ON") ShowPlate(start_, Phase::kConfirm);
        else if (state == "END") ShowPlate(clear_, Phase::kFinished);
      }
      break;
    case Phase::kConfirm:
      if (command == platform::kCommandX) {
        black_.SetVisible(true);
        black_.GetNormalLook().PlayLabel("STEP_1", nullptr);
        SetState(Phase::kFading);
        PlayEffect(SystemSound::kDecide);
        // Decide starts the black cover's fade and fades out the music stream together.
        core::GetContext().GetSoundPlayer().FadeOutStream(0, -600);
      } else if (command == platform::kCommandZ) {
        HidePlate(start_);
      }
      break;
    case Phase::kFinished:
      if (command == platform::kCommandZ) HidePlate(clear_);
      break;
    default:
      break;
  }
}

RouteResult RouteScene::Run(int frameMs) {
  core::GameContext& context = core::GetContext();
  switch (static_cast<Phase>(GetState())) {
    case Phase::kOpening:
      if (!LookPlaying(black_)) SetState(Phase::kChoosing);
      break;
    case Phase::kChoosing: {
      const int command = HeldDirection(frameMs, {platform::kCommandLeft, platform::kCommandRight});
      if (command >= 0) Step(command == platform::kCommandLeft ? -1 : 1);
      break;
    }
    case Phase::kFading:
      if (!LookPlaying(black_)) {
        black_.GetNormalLook().PlayLabel("WAIT", nullptr);
        SetState(Phase::kBlack);
      }
      break;
    case Phase::kBlack:
      if (!LookPlaying(black_)) {
        // The chapter is the route index, so route 1 gives chapter 1. This frame returns before
        // DrawWidgets.
        context.GetGameData().SetChapter(cursor_);
        return RouteResult::kChosen;
      }
      break;
    default:
      break;
  }
  DrawWidgets();
  return RouteResult::kStay;
}

}  // namespace map
