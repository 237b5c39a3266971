/*
 * Runs the equipment scene's frame loop: it builds the sprites once, loads and releases its own
 * sheets around each visit, and steps through the sub-states that fade in, wait on guide
 * animations and repeat held directions. SetupSprites points the sprites at the scene's textures
 * and then gives the background, icons, big digits and guide bar to the shared camp and party
 * pictures. Init loads the sheets, restores the filter buttons from GameData and shows page 0. Run
 * moves through the sub-states until Left returns kToParty, and Release frees only the scene's own
 * sheets.
 */
#include "game/party/equip_scene.h"

#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/util/string.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/party/equip_layout.h"

namespace party {
namespace {

// Held-direction repeat periods in milliseconds: the slot list and placing use 150, the grid and
// filter panel 100.
constexpr int kSlotListPeriod = 150;
constexpr int kGridPeriod = 100;


}  // namespace

EquipScene::EquipScene() = default;
EquipScene::~EquipScene() = default;

data::GameData& EquipScene::Game() { return core::GetContext().GetGameData(); }

void EquipScene::SetupSprites() {
  SetButtonDownHandler(gui::OwnHandler<&EquipScene::OnButton>);
  // Filled in the EquipPictures field order: interface, faces, detail, blank, blank2, back,
  // digits.
  const EquipPictures p{&interfaceImage_, &faceImage_, &cardDetailImage_, &blankImage_,
                        &blankImage2_,    &backImage_, &digitImage_};
  // Building order sets the stacking, so the cursors and marks built first lie above the cards and
  // panels.
  SetupSprite(filterCursor_, FilterCursorLayout(p));
  // Rows 3 to 1 of each column, then the top row.
  for (int column : {2, 1, 0}) {
    // Filter rows 3 … 1 of each column are built first and row 0 last, so the top row lies under
    // the others.
    for (int row : {3, 2, 1}) SetupSprite(GetFilterButton(column * 4 + row), FilterButtonLayout(p, column, row));
  }
  for (int column : {2, 1, 0}) SetupSprite(GetFilterButton(column * 4), FilterButtonLayout(p, column, 0));
  for (int i = 9; i >= 0; --i) SetupSprite(GetNewMark(i), NewMarkLayout(p, i));
  SetupSprite(gridCursor_, GridCursorLayout(p));
  for (int m = 5; m >= 0; --m) {
    for (int s = 2; s >= 0; --s) SetupSprite(GetHolderFace(m, s), HolderFaceLayout(p, m, s));
  }
  for (int column = 1; column >= 0; --column) {
    for (int row = 8; row >= 0; --row) SetupSprite(GetCardCell(column, row), CardCellLayout(p, column, row));
  }
  SetupSprite(detailLower_, DetailWindowLayout(p, true));
  SetupSprite(detailUpper_, DetailWindowLayout(p, false));
  SetupSprite(slotCursor_, SlotCursorLayout(p));
  for (int s = 2; s >= 0; --s) SetupSprite(GetSlotCard(s), SlotCardLayout(p, s));
  SetupSprite(slotFrame_, SlotFrameLayout(p));
  for (int value = 0; value < 5; ++value) {
    for (int place = 2; place >= 0; --place) SetupSprite(GetSmallDigit(value, place), SmallDigitLayout(p, value, place));
  }
  for (int i = 3; i >= 0; --i) SetupSprite(GetIcon(i), IconLayout(p, i));
  for (int stat = 0; stat < 3; ++stat) {
    for (int place = 2; place >= 0; --place) SetupSprite(GetBigDigit(stat, place), BigDigitLayout(p, stat, place));
  }
  SetupSprite(portrait_, FaceLayout(p));
  SetupSprite(panelFrame_, PanelFrameLayout(p));
  SetupSprite(guide_, GuideLayout(p));
  SetupSprite(background_, BackgroundLayout(p));

  // The shared pictures: the camp background and party formation's digit sheet.
  core::SharedPictures& shared = core::GetContext().GetSharedPictures();
  background_.SetTexture(&shared.background);
  graphics::TiledTexture* digits = &shared.partySheet;
  for (gui::Sprite& icon : icons_) icon.SetTexture(digits);
  for (gui::Sprite& digit : bigDigits_) digit.SetTexture(digits);
  // Guide track 1 draws from the party sheet and keeps the rest of its key.
  gui::Animation& bar = guide_.GetNormalLook().GetTracks().at(1);
  bar.GetKeys().at(0).picture = digits;
  bar.ShowKey(0);
}

void EquipScene::Init() {
  interfaceImage_.Load("data040.png", false, true, false);
  faceImage_.Load("data920.png", false, true, false);
  for (int i = 0; i < 6; ++i) {
    cardSheets_[static_cast<size_t>(i)].Load(utility::FormatString("data890_%02d.png", i + 1), false, true, false);
  }
  for (int i = 0; i < 6; ++i) {
    cardSheetsC_[static_cast<size_t>(i)].Load(utility::FormatString("data890_%02dc.png", i + 1), false, true, false);
  }
  // Each of the 12 category buttons starts enabled when its filter is on in GameData.
  for (int category = 0; category < 12; ++category) {
    GetFilterButton(category).SetEnabled(Game().GetCategoryFilter(category));
  }
  // Page 0 is shown with the NEW marks restarted.
  ShowPage(0, true);
  SetSubState(EquipSubState::Enter);
}

// Only the sheets loaded in Init are released; the shared pictures stay loaded.
void EquipScene::Release() {
  interfaceImage_.Release();
  faceImage_.Release();
  for (graphics::TiledTexture& sheet : cardSheets_) sheet.Release();
  for (graphics::TiledTexture& sheet : cardSheetsC_) sheet.Release();
}

void EquipScene::PlayGuide(const char* label) { guide_.GetNormalLook().PlayLabel(label, nullptr); }

bool EquipScene::GuideStopped() { return !guide_.GetNormalLook().GetPlayer().IsPlaying(); }

void EquipScene::FadeWithGuide() {
  // Every panel sprite copies the alpha of guide track 0, so the panels fade together with the
  // guide line.
  const uint8_t alpha = guide_.GetNormalLook().GetTracks().at(0).GetColor().alpha;
  for (gui::Widget* widget : GetWidgets()) {
    auto* sprite = static_cast<gui::Sprite*>(widget);
    // Guide and background keep their own alpha.
    if (sprite == &guide_ || sprite == &background_) continue;
    sprite->GetMotion().GetAnimation().GetColor().alpha = alpha;
  }
}

EquipResult EquipScene::Run(int frameMs, bool firstRun) {
  switch (GetSubState()) {
    // On the first call the state stays Enter, and the FadeIn check below needs FadeIn, so that
    // call only starts the guide and fades; the next call switches to FadeIn.
    case EquipSubState::Enter:
      slotCursor_.SetVisible(false);
      PlayGuide("IN_1");
      if (!firstRun) SetSubState(EquipSubState::FadeIn);
      [[fallthrough]];
    case EquipSubState::FadeIn:
      FadeWithGuide();
      // The slot cursor appears only once the guide has stopped, and the list then takes input.
      if (GetSubState() == EquipSubState::FadeIn && GuideStopped()) {
        slotCursor_.SetVisible(true);
        SetSubState(EquipSubState::SlotList);
      }
      break;
    case EquipSubState::EnterSlotList:
      // Each Enter state waits for the running guide to stop before playing its own label, and it
      // already repeats held directions while it waits.
      if (GuideStopped()) {
        PlayGuide("IN_1");
        SetSubState(EquipSubState::SlotList);
      }
      [[fallthrough]];
    case EquipSubState::SlotList:
      RepeatHeld(frameMs, kSlotListPeriod);
      break;
    case EquipSubState::EnterCardGrid:
      if (GuideStopped()) {
        PlayGuide("IN_2");
        SetSubState(EquipSubState::CardGrid);
      }
      [[fallthrough]];
    case EquipSubState::CardGrid:
      RepeatHeld(frameMs, kGridPeriod);
      break;
    case EquipSubState::EnterFilterPanel:
      if (GuideStopped()) {
        PlayGuide("IN_4");
        SetSubState(EquipSubState::FilterPanel);
      }
      [[fallthrough]];
    case EquipSubState::FilterPanel:
      RepeatHeld(frameMs, kGridPeriod);
      break;
    case EquipSubState::EnterPlaceCard:
      // Unlike the other Enter states, this one does not fall through, so held directions are
      // ignored until the guide has started.
      if (GuideStopped()) {
        PlayGuide("IN_3");
        SetSubState(EquipSubState::PlaceCard);
      }
      break;
    case EquipSubState::PlaceCard:
      RepeatHeld(frameMs, kSlotListPeriod);
      break;
    case EquipSubState::Leave:
      FadeWithGuide();
      if (GuideStopped()) SetSubState(EquipSubState::Left);
      break;
    case EquipSubState::Left:
      // Returns before DrawWidgets, so the last call draws nothing.
      return EquipResult::kToParty;
  }
  DrawWidgets();
  return EquipResult::kStay;
}

void EquipScene::RepeatHeld(int frameMs, int periodMs) {
  const int command = core::scene_kit::HeldDirection(
      frameMs, {platform::kCommandLeft, platform::kCommandRight, platform::kCommandUp, platform::kCommandDown},
      periodMs);
  // Only a non-negative result from HeldDirection is a move for this frame.
  if (command >= 0) Move(command);
}

}  // namespace party
