#pragma once
// The rules of the party formation that touch no sprite: pages of the
// reserve, the condition of a member, the member exchange and the paging of
// the character profiles. The scene calls them; tests drive them directly.
#include "game/data/game_data.h"
#include "game/data/party_member.h"

namespace party {

inline constexpr int kCells = 6;
// The hour counter a member gets when an exchange takes it out of the party.
inline constexpr int kLeaverHours = -16;

// Reserve pages for a reserve of `size` members: ⌈size ÷ 6⌉.
int PageCount(int size);
// The page after `page` in direction `step` (±1) on the ring 0 … pageCount.
int StepPage(int page, int step, int pageCount);
// The record of cell `cell` on `page`: party slot on page 0, reserve entry
// 6(page − 1) + cell otherwise; null past the end of the reserve.
data::PartyMember* CellRecord(data::GameData& game, int page, int cell);
// A cell is occupied when it holds a record with a character.
bool IsOccupied(const data::PartyMember* member);

// The three stats shown for a party member, as a battle starts them
// (battle::ConditionValues).
struct MemberStats {
  int skill = 0;
  int magic = 0;
  int spirit = 0;
};
MemberStats StatsAt(const data::CharacterParams& params, int hours);
// Screen x of the condition marker.
int ConditionBarX(int hours);
// "STANDBY", or "SLEEP4H" … "SLEEP16H" for a sleeping reserve member.
const char* ConditionLabel(int hours);
// Digits of a value 0 … 999 for three digit sprites: each −1 when hidden.
struct DigitPlaces {
  int hundreds = -1;
  int tens = -1;
  int ones = 0;
};
DigitPlaces SplitDigits(int value);

// The two picks of an exchange and what the second pick resolves to.
struct ExchangePick {
  int page = 0;   // page of the first pick
  int index = 0;  // party slot on page 0, else reserve index
};
enum class ExchangeResult : int { kRefused = 0, kPartySwapped = 1, kNeedsConfirm = 2 };
struct PendingExchange {
  data::PartyMember* party = nullptr;
  data::PartyMember* reserve = nullptr;
};
// Resolves the second pick (cell `cursor` on `page`). Two party slots trade
// whole records at once; a party slot and a ready reserve member are paired in
// `pending` for confirmation; anything else is refused and changes nothing.
ExchangeResult TryExchange(data::GameData& game, const ExchangePick& pick, int page, int cursor,
                           PendingExchange& pending);
// Carries out a confirmed exchange: the leaver sleeps (−16), both lose their
// shop items, the equipped cards stay with the slot.
void ConfirmExchange(PendingExchange& pending);
// A reserve member can be picked when it exists, has a character and is awake.
bool IsReadyReserve(const data::PartyMember* member);

// The last profile page of a character (2 or 3).
int ProfileLastPage(int character);
// The page after `page` of a character's profile, wrapping to 0.
int NextProfilePage(int character, int page);
// Whether the character's portrait changes with the profile page.
bool HasPagedPortraits(int character);
// The portrait shown on a profile page: a replacement, or the character's own.
utility::String ProfilePortrait(int character, int page);
// "chr_%02d_01.png"
utility::String OwnPortrait(int character);

}  // namespace party
