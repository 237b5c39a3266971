/*
 * Drives the shop screen. SetupSprites builds the sprites and caches the party's member records,
 * and Init reads that cache to set each face's portrait, then loads the scene's pictures, selects
 * the first member and good and shows the money. Run moves from an opening transition to browsing
 * with held-key repeats, then on leaving requests a capture and returns kToCamp on the next frame.
 * OnButton moves the two cursors, asks with CheckPurchase and buys through ApplyPurchase, writing
 * the money back to the game data. SelectMember redraws the whole status panel for the member
 * under the cursor, its status picture included.
 */
#include "game/map/shop_scene.h"

#include <string>

#include "engine/graphics/transition.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/util/sjis.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/map/shop_rules.h"
#include "game/map/shop_scene_layout.h"

namespace map {
using namespace core::scene_kit;

namespace {

// The opening transition's time, passed to Transition::Start.
constexpr int kWipeMs = 500;
// The images_ slot of the member's status picture, which is released and reloaded on every member
// change.
constexpr int kStatusPicture = 5;

const utility::String& Decimal(int n) {
  // n must be 0 to 9, since the array is indexed without a check. It turns a tab or item index
  // into its label.
  static const utility::String kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return kDigits[n];
}

// Shows digit d (-1 hidden) by moving the drawn cell along the strip from the first key's cell.
void ShowDigit(gui::Sprite& sprite, int d) {
  sprite.SetVisible(d >= 0);
  if (d < 0) return;
  gui::Animation& track = sprite.GetNormalLook().GetTracks().at(0);
  platform::Rect cell = track.GetPieceRect(0);
  // The offset is taken from the first key's cell, not the current one, so repeated calls never
  // drift; digit 3 sits three kDigitStep steps along.
  cell.x = track.GetKeys().at(0).imgRect.x + kDigitStep * d;
  track.SetPieceRect(cell);
}

}  // namespace

ShopScene::ShopScene() = default;
ShopScene::~ShopScene() = default;

void ShopScene::SetupSprites() {
  SetButtonDownHandler(gui::OwnHandler<&ShopScene::OnButton>);
  core::GameContext& context = core::GetContext();
  core::SharedPictures& shared = context.GetSharedPictures();
  const ShopPictures p{&images_[0],           &images_[2],        &images_[4], &images_[kStatusPicture],
                       &shared.portraits, &shared.partySheet};

  // Money digits: place 4 holds the ten-thousands and place 1 the tens, as ShowMoney maps them.
  for (int place = 4; place >= 1; --place) SetupSprite(GetScore(place), ScoreLayout(p, place));
  SetupSprite(itemCursor_, ItemCursorLayout(p));
  for (int i = 5; i >= 0; --i) SetupSprite(items_[static_cast<size_t>(i)], ItemLayout(p, i));
  for (int i = 3; i >= 0; --i) SetupSprite(icons_[static_cast<size_t>(i)], IconLayout(p, i));
  for (int i = 8; i >= 0; --i) SetupSprite(nums_[static_cast<size_t>(i)], NumLayout(p, i));
  SetupSprite(bar_, BarLayout(p));
  SetupSprite(memberCursor_, MemberCursorLayout(p));
  for (int i = kSlots - 1; i >= 0; --i) SetupSprite(faces_[static_cast<size_t>(i)], FaceLayout(p, i));
  SetupSprite(comment_, CommentLayout(p));
  SetupSprite(check_, CheckLayout(p));
  SetupSprite(operation_, OperationLayout(p));
  SetupSprite(keeper_, KeeperLayout(p));
  SetupSprite(background_, BackGroundLayout(p));

  data::GameData& game = context.GetGameData();
  // These point into the game data and may be null for a slot without a record; Init and
  // SelectMember test them with IsOccupied.
  for (int i = 0; i < kSlots; ++i) memberTable_[static_cast<size_t>(i)] = game.GetPartyMember(i);
}

void ShopScene::Init() {
  images_[0].Load(kShopBackgroundName, false, true, false);
  images_[2].Load(kShopSheetName, false, true, false);
  images_[4].Load(kShopKeeperName, false, true, false);
  for (int i = 0; i < kSlots; ++i) {
    const data::PartyMember* member = memberTable_[static_cast<size_t>(i)];
    gui::AnimSprite& look = faces_[static_cast<size_t>(i)].GetNormalLook();
    // Only an occupied slot whose character has a portrait moves the face's first key onto that
    // character's cell.
    if (IsOccupied(member) && core::HasPortrait(member->GetCharacter())) {
      gui::AnimationData& key = look.GetTracks().at(0).GetKeys().at(0);
      const platform::Rect cell = core::PortraitCell(member->GetCharacter());
      key.imgRect.x = cell.x;
      key.imgRect.y = cell.y;
      look.ShowLabel("ON");
    } else {
      look.ShowLabel("OFF");
    }
  }
  // Zero until the first move; MoveBy sets the repeat delay on every press.
  platform::KeyRepeatDelay = 0;
  SetState(ShopState::kOpening);
  SelectMember(0);
  SelectItem(0);
  ShowMoney();
}

void ShopScene::Release() {
  // Releases only the pictures this scene loads; the portraits and party sheet belong to the
  // shared set.
  for (int i : {0, 2, 4, kStatusPicture}) images_[static_cast<size_t>(i)].Release();
}

void ShopScene::SelectMember(int tab) {
  SetCursor(tab);
  const data::PartyMember* member = memberTable_.at(static_cast<size_t>(tab));
  graphics::TiledTexture& status = images_[kStatusPicture];
  const bool shown = IsOccupied(member);
  comment_.SetVisible(shown);
  bar_.SetVisible(shown);
  for (gui::Sprite& icon : icons_) icon.SetVisible(shown);
  for (gui::Sprite& num : nums_) num.SetVisible(shown);
  // The old status picture is freed even when the new slot is empty, and an empty slot shows none.
  status.Release();
  if (shown) {
    for (size_t i = 0; i < icons_.size(); ++i) {
      // Icon i lights when the member holds good i's bit.
      icons_[i].SetEnabled((member->GetStatusFlags() & kShopBits[i]) != 0);
    }
    const int id = member->GetCharacter();
    const int hours = member->GetHourCounter();
    static const data::CharacterParams kNone;
    data::GameData& game = core::GetContext().GetGameData();
    const data::CharacterParams& params =
        id >= 1 && id <= data::GameData::kCharacters ? *game.GetCharacterParams(id - 1) : kNone;
    const std::array<int, 3> stats = ShownStats(params, hours);
    // 技量 in sprites 8-6, 魔力 in 5-3, 霊感 in 2-0, hundreds first.
    for (size_t kind = 0; kind < stats.size(); ++kind) {
      const std::array<int, 3> digits = StatDigits(stats[kind]);
      for (size_t d = 0; d < digits.size(); ++d) ShowDigit(nums_[8 - 3 * kind - d], digits[d]);
    }
    status.Load(ShopStatusPictureName(id), false, true, false);
    platform::Rect place = bar_.GetMotion().GetAnimation().GetPieceDest(0);
    // Only the bar's x follows the hour counter; its y and size stay as laid out.
    place.x = ConditionBarX(hours);
    bar_.GetMotion().GetAnimation().SetPieceDest(place);
  }
  memberCursor_.GetMotion().PlayLabel(Decimal(tab), nullptr);
}

void ShopScene::SelectItem(int item) {
  SetCursor2(item);
  itemCursor_.GetMotion().PlayLabel(Decimal(item), nullptr);
  items_[4].GetNormalLook().PlayLabel(Decimal(item), nullptr);
}

void ShopScene::ShowMoney() {
  const std::array<int, 4> digits = MoneyDigits(core::GetContext().GetGameData().GetMoney());
  for (int place = 4; place >= 1; --place) ShowDigit(GetScore(place), digits[static_cast<size_t>(4 - place)]);
}

void ShopScene::AskBuy() {
  const data::PartyMember* member = memberTable_.at(static_cast<size_t>(GetMemberTab()));
  // Reached only after CheckPurchase returned kAsk or kHeld, so the member exists and has a
  // character.
  const bool held = (member->GetStatusFlags() & kShopBits.at(static_cast<size_t>(GetItem()))) != 0;
  SetState(held ? ShopState::kHeldNotice : ShopState::kAsking);
  // The check window's look label picks the held notice ("0") or the question ("1").
  check_.GetNormalLook().ShowLabel(held ? "0" : "1");
  check_.SetVisible(true);
  check_.GetMotion().PlayLabel("IN", nullptr);
  operation_.GetNormalLook().PlayLabel("OUT", nullptr);
  PlayEffect(SystemSound::kDecide);
}

void ShopScene::Buy() {
  core::GameContext& context = core::GetContext();
  data::GameData& game = context.GetGameData();
  data::PartyMember* member = memberTable_.at(static_cast<size_t>(GetMemberTab()));
  int money = game.GetMoney();
  // Works on a copy of the money and writes it back. The money test was made when the question
  // opened.
  ApplyPurchase(money, *member, GetItem());
  game.SetMoney(money);
  ShowMoney();
  // Reselecting the same member refreshes its icons, so the bought good's icon lights at once.
  SelectMember(GetMemberTab());
  SetState(ShopState::kBrowsing);
  check_.GetMotion().PlayLabel("OUT", nullptr);
  operation_.GetNormalLook().PlayLabel("IN", nullptr);
  PlayOwnSound(SJ("買い物.wav"));
}

void ShopScene::CloseWindow() {
  SetState(ShopState::kBrowsing);
  check_.GetMotion().PlayLabel("OUT", nullptr);
  operation_.GetNormalLook().PlayLabel("IN", nullptr);
  PlayEffect(SystemSound::kCancel);
}

void ShopScene::Refuse() { PlayEffect(SystemSound::kCancel); }

void ShopScene::MoveBy(int command) {
  platform::KeyRepeatDelay = kRepeatDelayMs;
  switch (command) {
    case platform::kCommandLeft:
      // Left and right wrap over the slots; up and down stop at the first and last good without a
      // sound.
      SelectMember(GetMemberTab() == 0 ? kSlots - 1 : GetMemberTab() - 1);
      break;
    case platform::kCommandRight:
      SelectMember(GetMemberTab() == kSlots - 1 ? 0 : GetMemberTab() + 1);
      break;
    case platform::kCommandUp:
      if (GetItem() <= 0) return;
      SelectItem(GetItem() - 1);
      break;
    case platform::kCommandDown:
      if (GetItem() >= kShopItemCount - 1) return;
      SelectItem(GetItem() + 1);
      break;
    default:
      return;
  }
  PlayEffect(SystemSound::kCursor);
}

void ShopScene::OnButton(const platform::ButtonEvent& event) {
  const int command = event.command;
  switch (GetShopState()) {
    case ShopState::kBrowsing:
      // Relies on the four direction commands lying between Up and Right; MoveBy ignores any other
      // command in that range.
      if (command >= platform::kCommandUp && command <= platform::kCommandRight) {
        MoveBy(command);
      } else if (command == platform::kCommandX) {
        const int money = core::GetContext().GetGameData().GetMoney();
        const PurchaseCheck check =
            CheckPurchase(money, memberTable_.at(static_cast<size_t>(GetMemberTab())), GetItem());
        if (check == PurchaseCheck::kAsk || check == PurchaseCheck::kHeld) {
          AskBuy();
        } else {
          // No money or an empty slot only plays the cancel sound and leaves the shop browsing.
          Refuse();
        }
      } else if (command == platform::kCommandZ) {
        SetState(ShopState::kLeaving);
        PlayEffect(SystemSound::kCancel);
      }
      break;
    case ShopState::kAsking:
      if (command == platform::kCommandX) {
        Buy();
      } else if (command == platform::kCommandZ) {
        CloseWindow();
      }
      break;
    case ShopState::kHeldNotice:
      // The held notice closes only with Z; X does nothing there.
      if (command == platform::kCommandZ) CloseWindow();
      break;
    default:
      break;
  }
}

void ShopScene::RepeatHeldDirection(int frameMs) {
  const int command = HeldDirection(
      frameMs, {platform::kCommandLeft, platform::kCommandRight, platform::kCommandUp, platform::kCommandDown});
  if (command >= 0) MoveBy(command);
}

ShopResult ShopScene::Run(int frameMs, bool /*firstRun*/) {
  graphics::Transition& transition = core::GetContext().GetTransition();
  switch (GetShopState()) {
    case ShopState::kOpening:
      // Shows the guide and starts the transition once, then waits in kWiping until the transition
      // is idle.
      operation_.GetNormalLook().PlayLabel("IN", nullptr);
      transition.Start(false, kWipeMs);
      SetState(ShopState::kWiping);
      break;
    case ShopState::kWiping:
      if (transition.GetState() == graphics::Transition::State::kIdle) SetState(ShopState::kBrowsing);
      break;
    case ShopState::kBrowsing:
      RepeatHeldDirection(frameMs);
      break;
    case ShopState::kLeaving:
      // The capture is requested one frame before kToCamp is returned, and that last frame returns
      // without drawing.
      transition.RequestCapture();
      SetState(ShopState::kLeft);
      break;
    case ShopState::kLeft:
      return ShopResult::kToCamp;
    default:
      break;
  }
  DrawWidgets();
  return ShopResult::kStay;
}

}  // namespace map
