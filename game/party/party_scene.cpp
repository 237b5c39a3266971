/*
 * PartyScene runs the formation screen on top of the scene kit. SetupSprites builds every sprite
 * from PartyLayout by index, so the PartySprite enum order is the sprite order, then rebinds the
 * background and faces to the shared pictures. Init stores the reserve page count in Cursor3,
 * shows page 0 and selects cell 0. Cursor holds the cell and Cursor2 the page. ShowPage caches
 * each cell's record in shown_ and loads its panel picture, and SelectMember reads shown_, so a
 * page must be shown before a member is selected. Run is a per-tick state machine that mostly
 * waits for the guide sprite's label to stop playing before moving on, and it returns kToEquip or
 * kToCamp once an exit fade has finished.
 */
#include "game/party/party_scene.h"

#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"

namespace party {
using namespace core::scene_kit;

namespace {

// Picture slot 2 holds the name plates that Init loads; slot 4 holds the portrait that
// LoadPortrait replaces.
constexpr int kPlatePicture = 2;
constexpr int kPortraitPicture = 4;
constexpr const char* kEmptyPanel = "pm2_01.png";
constexpr const char* kEmptyPortrait = "chr_01_01.png";

// These labels must match the key labels of the cursor motion built by the layout.
const char* const kCellLabels[kCells] = {"0", "1", "2", "3", "4", "5"};

// The sprites whose alpha follows the guide line in the opening and closing fades.
constexpr PartySprite kPanelSprites[] = {
    PartySprite::kName,  PartySprite::kChar,  PartySprite::kComment, PartySprite::kBar,   PartySprite::kRBar,
    PartySprite::kStandby, PartySprite::kIcon0, PartySprite::kIcon1, PartySprite::kIcon2, PartySprite::kIcon3,
    PartySprite::kNum0,  PartySprite::kNum1,  PartySprite::kNum2,    PartySprite::kNum3,  PartySprite::kNum4,
    PartySprite::kNum5,  PartySprite::kNum6,  PartySprite::kNum7,    PartySprite::kNum8,  PartySprite::kFace0,
    PartySprite::kFace1, PartySprite::kFace2, PartySprite::kFace3,   PartySprite::kFace4, PartySprite::kFace5};
// The status row a profile hides.
constexpr PartySprite kStatusRow[] = {
    PartySprite::kIcon0, PartySprite::kIcon1, PartySprite::kIcon2, PartySprite::kIcon3, PartySprite::kRBar,
    PartySprite::kNum0,  PartySprite::kNum1,  PartySprite::kNum2,  PartySprite::kNum3,  PartySprite::kNum4,
    PartySprite::kNum5,  PartySprite::kNum6,  PartySprite::kNum7,  PartySprite::kNum8,  PartySprite::kBar,
    PartySprite::kStandby};
// Indexed by status bit: kIcons[k] is enabled from bit k.
constexpr PartySprite kIcons[] = {PartySprite::kIcon0, PartySprite::kIcon1, PartySprite::kIcon2, PartySprite::kIcon3};
// Digit sprites of skill, magic and spirit: hundreds, tens, ones.
constexpr PartySprite kDigits[3][3] = {{PartySprite::kNum8, PartySprite::kNum7, PartySprite::kNum6},
                                       {PartySprite::kNum5, PartySprite::kNum4, PartySprite::kNum3},
                                       {PartySprite::kNum2, PartySprite::kNum1, PartySprite::kNum0}};

data::GameData& Game() { return core::GetContext().GetGameData(); }
void LoadPicture(graphics::TiledTexture& picture, const utility::String& name) {
  // Releasing first lets the same texture object be reloaded with a different file each time the
  // page or member changes.
  picture.Release();
  picture.Load(name, false, true, false);
}
// The range 1–kCharacters is inclusive, and ShowStats and the plate cut index from id − 1.
bool ValidCharacter(int id) { return id >= 1 && id <= data::GameData::kCharacters; }

// The cut's x is always taken from the first key, which is never changed here, so repeated calls
// do not accumulate. For example, a base of 398 and digit 3 give 446.
void ShowDigit(gui::Sprite& sprite, int digit) {
  auto& tracks = sprite.GetNormalLook().GetTracks();
  if (tracks.empty() || tracks[0].GetKeys().empty()) return;
  platform::Rect source = tracks[0].GetPieceRect(0);
  source.x = tracks[0].GetKeys()[0].imgRect.x + 16 * digit;
  tracks[0].SetPieceRect(source);
}

}  // namespace

PartyScene::PartyScene() = default;
PartyScene::~PartyScene() = default;

void PartyScene::SetupSprites() {
  core::SharedPictures& shared = core::GetContext().GetSharedPictures();
  // The shared sheet is loaded before the layout binds it.
  shared.partySheet.Load(kPartySheetName, false, true, false);
  SetButtonDownHandler(gui::OwnHandler<&PartyScene::OnButton>);
  const PartyLayoutPictures pictures{&shared.partySheet, &pictures_[2], &pictures_[0],
                                     &pictures_[3], &pictures_[4], &pictures_[5]};
  const std::vector<gui::SpriteLayout> layouts = PartyLayout(pictures);
  for (size_t i = 0; i < sprites_.size(); ++i) SetupSprite(sprites_[i], layouts[i]);
  constexpr PartySprite kFaces[kCells] = {PartySprite::kFace0, PartySprite::kFace1, PartySprite::kFace2,
                                          PartySprite::kFace3, PartySprite::kFace4, PartySprite::kFace5};
  // The face pointers are cached after setup so that ShowPage can reach them by cell.
  for (int i = 0; i < kCells; ++i) faceSprites_[static_cast<size_t>(i)] = &GetSprite(kFaces[i]);
  GetSprite(PartySprite::kBackGround).SetTexture(&shared.background);
  for (gui::Sprite* face : faceSprites_) face->SetTexture(&shared.portraits);
}

// KeyRepeatDelay is reset to 0 here; MoveCursor later sets it to kRepeatDelayMs.
void PartyScene::Init() {
  pictures_[kPlatePicture].Load(kPlateSheetName, false, true, false);
  platform::KeyRepeatDelay = 0;
  moveReady_ = false;
  SetState(PartySubState::Enter);
  SetCursor3(PageCount(static_cast<int>(Game().GetReserve().size())));
  ShowPage(0);
  SelectMember(0);
}

void PartyScene::Release() {
  pictures_[kPlatePicture].Release();
  for (graphics::TiledTexture& panel : panelImages_) panel.Release();
}

bool PartyScene::GuidePlaying() { return GetSprite(PartySprite::kOperation).GetNormalLook().GetPlayer().IsPlaying(); }
void PartyScene::Guide(const char* label) { GetSprite(PartySprite::kOperation).GetNormalLook().PlayLabel(label, nullptr); }
void PartyScene::GuideByPage(const char* onParty, const char* onReserve) { Guide(GetCursor2() == 0 ? onParty : onReserve); }

// Copies the alpha of the guide's first track onto every panel sprite's motion, so the panel fades
// with the guide line. The cursor is included only during the exit fades.
void PartyScene::CopyGuideAlpha(bool withCursor) {
  auto& tracks = GetSprite(PartySprite::kOperation).GetNormalLook().GetTracks();
  if (tracks.empty()) return;
  const uint8_t alpha = tracks[0].GetColor().alpha;
  for (PartySprite which : kPanelSprites) GetSprite(which).GetMotion().GetAnimation().GetColor().alpha = alpha;
  if (withCursor) GetSprite(PartySprite::kCursor).GetMotion().GetAnimation().GetColor().alpha = alpha;
}

PartyResult PartyScene::Run(int elapsedMs, bool first) {
  switch (GetSubState()) {
    // When first is true the state stays Enter, so the next call hides the cursor and plays IN_1
    // again before moving to FadeIn; the fallthrough copies alpha on the same tick.
    case PartySubState::Enter:
      GetSprite(PartySprite::kCursor).SetVisible(false);
      Guide("IN_1");
      if (!first) SetState(PartySubState::FadeIn);
      [[fallthrough]];
    case PartySubState::FadeIn:
      CopyGuideAlpha(false);
      if (!GuidePlaying()) {
        GetSprite(PartySprite::kCursor).SetVisible(true);
        SetState(PartySubState::Browse);
      }
      break;
    case PartySubState::Browse:
    case PartySubState::PickPartner:
      KeyRepeatStep(elapsedMs);
      break;
    case PartySubState::BrowseHelp:
      // A page change to or from the party page plays an OUT label in PageStep; once it ends, the
      // matching IN label is played here.
      if (!GuidePlaying()) {
        GuideByPage("IN_1", "IN_2");
        SetState(PartySubState::Browse);
      }
      KeyRepeatStep(elapsedMs);
      break;
    case PartySubState::PartnerHelp:
      if (!GuidePlaying()) {
        Guide("IN_4");
        SetState(PartySubState::PickPartner);
      }
      KeyRepeatStep(elapsedMs);
      break;
    case PartySubState::CloseSwap:
      if (!GuidePlaying()) SetState(PartySubState::Browse);
      break;
    case PartySubState::ProfileOpen:
      if (!GuidePlaying()) {
        Guide("IN_3");
        SetState(PartySubState::Profile);
      }
      break;
    case PartySubState::ToEquip:
    case PartySubState::ToCamp:
      CopyGuideAlpha(true);
      if (!GuidePlaying()) {
        SetState(GetSubState() == PartySubState::ToCamp ? PartySubState::CampReady : PartySubState::EquipReady);
      }
      break;
    case PartySubState::EquipReady:
      // The exit states return before DrawWidgets, so nothing is drawn on those ticks.
      return PartyResult::kToEquip;
    case PartySubState::CampReady:
      return PartyResult::kToCamp;
    default:
      break;
  }
  DrawWidgets();
  return PartyResult::kStay;
}

void PartyScene::KeyRepeatStep(int elapsedMs) {
  if (!HeldRepeatDue(elapsedMs)) return;
  // A pressed Up or Down pages only once a tick has passed since the last move.
  moveReady_ = true;
  switch (FirstHeld({platform::kButtonLeft, platform::kButtonRight, platform::kButtonUp, platform::kButtonDown})) {
    case platform::kButtonLeft:
      // Left and Right wrap: Left from cell 0 goes to 5, and Right from 5 goes to 0.
      SelectMember(GetCursor() == 0 ? kCells - 1 : GetCursor() - 1);
      PlayEffect(SystemSound::kCursor);
      break;
    case platform::kButtonRight:
      SelectMember(GetCursor() == kCells - 1 ? 0 : GetCursor() + 1);
      PlayEffect(SystemSound::kCursor);
      break;
    case platform::kButtonUp:
      PageStep(-1);
      break;
    case platform::kButtonDown:
      PageStep(+1);
      break;
    default:
      break;
  }
}

void PartyScene::PageStep(int direction) {
  const int pageCount = GetCursor3();
  // With no reserve pages, Up and Down do nothing.
  if (pageCount <= 0) return;
  const int old = GetCursor2();
  const int next = StepPage(old, direction, pageCount);
  const PartySubState state = GetSubState();
  if (state == PartySubState::Browse || state == PartySubState::BrowseHelp) {
    // A guide change happens only when the move crosses between the party page and the reserve
    // pages; a move from one reserve page to another keeps the current guide.
    if ((old == 0) != (next == 0)) {
      Guide(old == 0 ? "OUT_1" : "OUT_2");
      SetState(PartySubState::BrowseHelp);
    }
  } else {
    // While a second pick is being chosen, the main cursor shows only on the page of the first
    // pick.
    GetSprite(PartySprite::kCursor).SetVisible(next == pick_.page);
  }
  ShowPage(next);
  // The same cell is selected again so that its display reads the new page's record.
  SelectMember(GetCursor());
  moveReady_ = false;
  PlayEffect(SystemSound::kCursor);
}

void PartyScene::MoveCursor(int direction) {
  platform::KeyRepeatDelay = kRepeatDelayMs;
  // Adding kCells keeps the result non-negative: cursor 0 with direction −1 gives 5.
  SelectMember((GetCursor() + direction + kCells) % kCells);
  moveReady_ = false;
  PlayEffect(SystemSound::kCursor);
}

void PartyScene::ShowPage(int page) {
  SetCursor2(page);
  data::GameData& game = Game();
  // This first pass must finish before the face pass, which reads shown_.
  for (int i = 0; i < kCells; ++i) {
    data::PartyMember* member = CellRecord(game, page, i);
    shown_[static_cast<size_t>(i)] = member;
    LoadPicture(panelImages_[static_cast<size_t>(i)],
                IsOccupied(member) ? utility::FormatString("pm2_%02d.png", member->GetCharacter()) : kEmptyPanel);
  }
  for (int i = 0; i < kCells; ++i) {
    gui::Sprite* face = faceSprites_[static_cast<size_t>(i)];
    if (!face) continue;
    const data::PartyMember* member = shown_[static_cast<size_t>(i)];
    auto& tracks = face->GetNormalLook().GetTracks();
    if (IsOccupied(member) && member->GetCharacter() > 0 && !tracks.empty() && !tracks[0].GetKeys().empty()) {
      const int id = member->GetCharacter() - 1;
      platform::Rect& source = tracks[0].GetKeys()[0].imgRect;
      // Faces sit eight per row in 128-pixel squares: character 10 gives id 9, so the cut is at x
      // 128, y 128.
      source.x = id % 8 * 128;
      source.y = id / 8 * 128;
      face->GetNormalLook().ShowLabel("ON");
    } else {
      face->GetNormalLook().ShowLabel("OFF");
    }
  }
}

void PartyScene::SelectMember(int cell) {
  // Wraps any integer into 0–5: −1 gives 5 and 7 gives 1.
  cell = (cell % kCells + kCells) % kCells;
  SetCursor(cell);
  const data::PartyMember* member = shown_[static_cast<size_t>(cell)];
  // Ids outside the character table show as an empty cell rather than index past it.
  if (!IsOccupied(member) || !ValidCharacter(member->GetCharacter())) {
    for (PartySprite which : kStatusRow) GetSprite(which).SetVisible(false);
    for (PartySprite which : {PartySprite::kName, PartySprite::kChar, PartySprite::kComment})
      GetSprite(which).SetVisible(false);
    LoadPortrait(kEmptyPortrait);
  } else {
    const int id = member->GetCharacter();
    for (int k = 0; k < 4; ++k) GetSprite(kIcons[k]).SetEnabled((member->GetStatusFlags() & (1 << k)) != 0);
    // The party page shows the condition bar and the stat digits; reserve pages show RBar and the
    // standby or sleep label instead.
    const bool partyPage = GetCursor2() == 0;
    GetSprite(PartySprite::kBar).SetVisible(partyPage);
    GetSprite(PartySprite::kRBar).SetVisible(!partyPage);
    GetSprite(PartySprite::kStandby).SetVisible(!partyPage);
    for (const auto& row : kDigits)
      for (PartySprite which : row) GetSprite(which).SetVisible(partyPage);
    if (partyPage) ShowStats(*member);
    for (PartySprite which : {PartySprite::kName, PartySprite::kChar, PartySprite::kComment, PartySprite::kIcon0,
                              PartySprite::kIcon1, PartySprite::kIcon2, PartySprite::kIcon3})
      GetSprite(which).SetVisible(true);
    LoadPortrait(OwnPortrait(id));
    // This uses the panel image that ShowPage loaded for this cell.
    GetSprite(PartySprite::kComment).SetTexture(&panelImages_[static_cast<size_t>(cell)]);
    const int hours = member->GetHourCounter();
    // Only the x of the bar's motion place changes, so its y and size stay as the layout set them.
    platform::Rect place = GetSprite(PartySprite::kBar).GetMotion().GetAnimation().GetPieceDest(0);
    place.x = ConditionBarX(hours);
    GetSprite(PartySprite::kBar).GetMotion().GetAnimation().SetPieceDest(place);
    GetSprite(PartySprite::kStandby).GetNormalLook().ShowLabel(ConditionLabel(hours));
    gui::AnimSprite& plate = GetSprite(PartySprite::kName).GetNormalLook();
    if (!plate.GetTracks().empty() && !plate.GetTracks()[0].GetKeys().empty()) {
      platform::Rect& source = plate.GetTracks()[0].GetKeys()[0].imgRect;
      // Plates sit four per row in 240 x 48 cells: id 6 gives x 240, y 48.
      source.x = (id - 1) % 4 * 240;
      source.y = (id - 1) / 4 * 48;
    }
    plate.ShowLabel("ON");
  }
  const PartySubState state = GetSubState();
  // The pick states move Cursor2 so that the first pick's cursor stays where it is.
  const bool second = state == PartySubState::PickPartner || state == PartySubState::PartnerHelp;
  GetSprite(second ? PartySprite::kCursor2 : PartySprite::kCursor).GetMotion().PlayLabel(kCellLabels[cell], nullptr);
}

void PartyScene::ShowStats(const data::PartyMember& member) {
  const MemberStats stats =
      StatsAt(*Game().GetCharacterParams(member.GetCharacter() - 1), member.GetHourCounter());
  const int values[3] = {stats.skill, stats.magic, stats.spirit};
  for (int s = 0; s < 3; ++s) {
    const DigitPlaces places = SplitDigits(values[s]);
    const int digits[3] = {places.hundreds, places.tens, places.ones};
    for (int d = 0; d < 3; ++d) {
      gui::Sprite& sprite = GetSprite(kDigits[s][d]);
      sprite.SetVisible(digits[d] >= 0);
      if (digits[d] >= 0) ShowDigit(sprite, digits[d]);
    }
  }
}

void PartyScene::LoadPortrait(const utility::String& name) {
  // The name is kept in portraitName_ and then loaded into picture slot 4.
  portraitName_ = name;
  LoadPicture(pictures_[kPortraitPicture], portraitName_);
}

}  // namespace party
