// The party formation's button commands and its profile pages.
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/party/party_scene.h"

namespace party {
using namespace core::scene_kit;

namespace {

// Index in pictures_ of the texture that is reloaded with each member's profile sheet.
constexpr int kProfilePicture = 5;
// Motion labels of the cursor, one per cell of a page.
const char* const kCellLabels[kCells] = {"0", "1", "2", "3", "4", "5"};
const char* const kPageLabels[] = {"0", "1", "2", "3"};

}  // namespace

void PartyScene::OnButton(const platform::ButtonEvent& event) {
  const PartySubState state = GetSubState();
  const int command = event.command;
  // The first switch decides which states reach the shared handling below: ConfirmSwap and Profile
  // use their own buttons and return, and any other state ignores input.
  switch (state) {
    case PartySubState::Browse:
    case PartySubState::BrowseHelp:
    case PartySubState::PickPartner:
    case PartySubState::PartnerHelp:
      break;
    case PartySubState::ConfirmSwap:
      if (command == platform::kCommandX || command == platform::kCommandZ) ConfirmSwap(command == platform::kCommandX);
      return;
    case PartySubState::Profile:
      if (command == platform::kCommandA || command == platform::kCommandX) {
        NextProfilePage();
        PlayEffect(SystemSound::kCursor);
      } else if (command == platform::kCommandZ) {
        CloseProfile();
        SelectMember(GetCursor());
        Guide("OUT_3");
        SetState(PartySubState::BrowseHelp);
        PlayEffect(SystemSound::kCancel);
      }
      return;
    default:
      return;
  }
  switch (command) {
    case platform::kCommandLeft:
      MoveCursor(-1);
      return;
    case platform::kCommandRight:
      MoveCursor(+1);
      return;
    case platform::kCommandUp:
    case platform::kCommandDown:
      // Up and down turn pages only when moveReady_ is set and GetCursor3() is positive; the key
      // repeat delay is set first.
      if (moveReady_ && GetCursor3() > 0) {
        platform::KeyRepeatDelay = kRepeatDelayMs;
        PageStep(command == platform::kCommandUp ? -1 : +1);
      }
      return;
    default:
      break;
  }
  // Action buttons act only in Browse and PickPartner; the two help states take only the cursor
  // and page keys.
  if (state == PartySubState::Browse) {
    switch (command) {
      case platform::kCommandX:
        // Equipping is offered only on page 0 and only for an occupied cell.
        if (GetCursor2() == 0 && IsOccupied(shown_[static_cast<size_t>(GetCursor())])) {
          SetState(PartySubState::ToEquip);
          PlayEffect(SystemSound::kDecide);
          Guide("OUT_1");
        }
        break;
      case platform::kCommandZ:
        SetState(PartySubState::ToCamp);
        GuideByPage("OUT_1", "OUT_2");
        PlayEffect(SystemSound::kCancel);
        break;
      case platform::kCommandA:
        // The state changes only when a profile was opened.
        if (OpenProfile()) {
          GuideByPage("OUT_1", "OUT_2");
          SetState(PartySubState::ProfileOpen);
          PlayEffect(SystemSound::kDecide);
        }
        break;
      case platform::kCommandS:
        FirstPick();
        break;
      default:
        break;
    }
  } else if (state == PartySubState::PickPartner) {
    // S or X completes the exchange; Z drops the first pick and restores the cursor.
    if (command == platform::kCommandS || command == platform::kCommandX) {
      SecondPick();
    } else if (command == platform::kCommandZ) {
      RestoreCursor();
      Guide("OUT_4");
      SetState(PartySubState::BrowseHelp);
      PlayEffect(SystemSound::kCancel);
    }
  }
}

// Hides the second frame and puts the cursor back on the current cell, pulsing.
void PartyScene::RestoreCursor() {
  // Hides the second frame and puts the main cursor back on the current cell, restarting its
  // pulse.
  GetSprite(PartySprite::kCursor2).SetVisible(false);
  gui::Sprite& cursor = GetSprite(PartySprite::kCursor);
  cursor.SetVisible(true);
  cursor.GetMotion().PlayLabel(kCellLabels[GetCursor()], nullptr);
  cursor.GetNormalLook().Start(0, nullptr);
}

void PartyScene::FirstPick() {
  const int page = GetCursor2();
  const int cell = GetCursor();
  // On page 0 the pick is the cell itself; on reserve pages it is the reserve index kCells × (page
  // − 1) + cell.
  if (page == 0) {
    pick_ = {0, cell};
    Guide("OUT_1");
  } else {
    // A reserve cell that is not ready is refused and the state stays as it was.
    if (!IsReadyReserve(shown_[static_cast<size_t>(cell)])) return;
    pick_ = {page, kCells * (page - 1) + cell};
    Guide("OUT_2");
  }
  SetState(PartySubState::PartnerHelp);
  // The second frame marks the first pick while the main cursor plays "SELECT" and moves on to the
  // partner.
  gui::Sprite& second = GetSprite(PartySprite::kCursor2);
  second.SetVisible(true);
  second.GetMotion().PlayLabel(kCellLabels[cell], nullptr);
  second.GetNormalLook().Start(0, nullptr);
  GetSprite(PartySprite::kCursor).GetNormalLook().PlayLabel("SELECT", nullptr);
  PlayEffect(SystemSound::kDecide);
}

void PartyScene::SecondPick() {
  // TryExchange may fill pending_ for a swap that needs confirming; a refused pick changes
  // nothing.
  switch (TryExchange(core::GetContext().GetGameData(), pick_, GetCursor2(), GetCursor(), pending_)) {
    case ExchangeResult::kPartySwapped:
      ShowPage(GetCursor2());
      SelectMember(GetCursor());
      RestoreCursor();
      Guide("OUT_4");
      SetState(PartySubState::BrowseHelp);
      PlayEffect(SystemSound::kDecide);
      break;
    case ExchangeResult::kNeedsConfirm: {
      Guide("OUT_4");
      SetState(PartySubState::ConfirmSwap);
      gui::Sprite& banner = GetSprite(PartySprite::kChange);
      banner.SetVisible(true);
      banner.GetMotion().PlayLabel("IN", nullptr);
      PlayEffect(SystemSound::kDecide);
      break;
    }
    case ExchangeResult::kRefused:
      break;
  }
}

void PartyScene::ConfirmSwap(bool accept) {
  // The confirmation rests on the second cursor: the panel follows the main one again.
  SetState(PartySubState::CloseSwap);
  RestoreCursor();
  if (accept) {
    // pending_ is applied only on accept and cleared in both cases.
    ConfirmExchange(pending_);
    ShowPage(GetCursor2());
    SelectMember(GetCursor());
  }
  pending_ = {};
  GuideByPage("IN_1", "IN_2");
  GetSprite(PartySprite::kChange).GetMotion().PlayLabel("OUT", nullptr);
  PlayEffect(accept ? SystemSound::kDecide : SystemSound::kCancel);
}

bool PartyScene::OpenProfile() {
  const data::PartyMember* member = shown_[static_cast<size_t>(GetCursor())];
  // An empty cell or a negative character opens nothing.
  if (!member || member->GetCharacter() < 0) return false;
  for (PartySprite which : {PartySprite::kIcon0, PartySprite::kIcon1, PartySprite::kIcon2, PartySprite::kIcon3,
                            PartySprite::kRBar, PartySprite::kNum0, PartySprite::kNum1, PartySprite::kNum2,
                            PartySprite::kNum3, PartySprite::kNum4, PartySprite::kNum5, PartySprite::kNum6,
                            PartySprite::kNum7, PartySprite::kNum8, PartySprite::kBar, PartySprite::kStandby})
    GetSprite(which).SetVisible(false);
  graphics::TiledTexture& profile = pictures_[kProfilePicture];
  profile.Release();
  // The sheet is named after the character, e.g. character 7 gives "pm_07.png".
  profile.Load(utility::FormatString("pm_%02d.png", member->GetCharacter()), false, true, false);
  GetSprite(PartySprite::kComment).SetTexture(&profile);
  ShowProfilePage(0);
  return true;
}

void PartyScene::ShowProfilePage(int page) {
  // Any page outside 0 … 3 falls back to page 0.
  if (page < 0 || page > 3) page = 0;
  profilePage_ = page;
  GetSprite(PartySprite::kComment).GetNormalLook().PlayLabel(kPageLabels[page], nullptr);
}

void PartyScene::NextProfilePage() {
  const data::PartyMember* member = shown_[static_cast<size_t>(GetCursor())];
  if (!member) return;
  const int id = member->GetCharacter();
  // The next page comes from party::NextProfilePage for this character.
  const int page = party::NextProfilePage(id, profilePage_);
  ShowProfilePage(page);
  const utility::String wanted = ProfilePortrait(id, page);
  const utility::String own = OwnPortrait(id);
  // A replacement portrait is loaded on its page; the own one only when it is not shown.
  if (wanted != own || (HasPagedPortraits(id) && portraitName_ != own)) LoadPortrait(wanted);
}

void PartyScene::CloseProfile() {
  ShowProfilePage(0);
  const data::PartyMember* member = shown_[static_cast<size_t>(GetCursor())];
  // Closing always restores the member's own portrait.
  if (member) LoadPortrait(OwnPortrait(member->GetCharacter()));
}

}  // namespace party
