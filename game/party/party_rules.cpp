/*
 * Pure rules of the party formation screen, kept apart from any sprite. They split the reserve
 * into six-cell pages after the party page and map a page and cell to a party or reserve record.
 * They also turn a member's hour counter into stats, a marker position, a label and
 * hidden-or-shown digits, and look up profile pages and replacement portraits. An exchange takes
 * two calls in order: TryExchange either swaps two party slots at once or stores a party/reserve
 * pair in a PendingExchange, and ConfirmExchange carries out that pair and clears it.
 */
#include "game/party/party_rules.h"

#include <algorithm>
#include <array>

#include "engine/platform/saturate.h"
#include "engine/util/string.h"
#include "game/battle/battle_formulas.h"

namespace party {
namespace {

// Each condition step is 4 hours, and the marker stops at step 6, which is 24 hours.
constexpr int kHoursPerStep = 4;
constexpr int kLastStep = 6;
constexpr int kFullHours = kLastStep * kHoursPerStep;  // 24

struct PagedPortrait {
  int character;
  int page;
  int portrait;  // chr_NN_01.png
};
// Maps a character and profile page to a replacement portrait number; ProfilePortrait formats that
// number as chr_NN_01.png.
constexpr std::array<PagedPortrait, 11> kPagedPortraits = {{
    {11, 2, 35}, {12, 1, 36}, {12, 2, 37}, {13, 2, 38}, {18, 1, 39}, {24, 1, 40},
    {25, 2, 41}, {26, 1, 42}, {26, 2, 43}, {28, 2, 44}, {34, 1, 45},
}};
constexpr std::array<int, 6> kFourPageCharacters = {11, 12, 13, 25, 26, 28};

}  // namespace

// This is a ceiling division: a size of 7 gives 2 pages, 6 gives 1, and 0 or less gives 0.
int PageCount(int size) { return size <= 0 ? 0 : (size + kCells - 1) / kCells; }

// The ring has pageCount + 1 entries because page 0 is the party. With pageCount 2, going −1 from
// 0 gives 2 and going +1 from 2 gives 0.
int StepPage(int page, int step, int pageCount) {
  const int next = page + step;
  if (next < 0) return pageCount;
  if (next > pageCount) return 0;
  return next;
}

// Reserve pages start at 1, so page 2, cell 3 reads reserve index 9. Negative pages and indexes
// past the reserve return null.
data::PartyMember* CellRecord(data::GameData& game, int page, int cell) {
  if (cell < 0 || cell >= kCells) return nullptr;
  if (page == 0) return game.GetPartyMember(cell);
  const int index = kCells * (page - 1) + cell;
  if (page < 0 || index >= static_cast<int>(game.GetReserve().size())) return nullptr;
  return game.GetReserveMember(index);
}

bool IsOccupied(const data::PartyMember* member) { return member && member->GetCharacter() != -1; }

MemberStats StatsAt(const data::CharacterParams& params, int hours) {
  const std::array<int, 3> v = battle::ConditionValues(params, hours);
  return {v[0], v[1], v[2]};
}

// Hours are capped at 24, then divided by 4 with truncation toward zero, and each step moves the
// marker 56 pixels from x 277. For example, 10 hours gives 389, 30 hours gives 613 and −16 hours
// gives 53.
int ConditionBarX(int hours) {
  return platform::SaturatingAdd(277, platform::SaturatingMul(56, std::min(hours, kFullHours) / kHoursPerStep));
}

// Only exact multiples of −4 from −4 to −16 select a sleep label; −10 or any positive value falls
// back to STANDBY.
const char* ConditionLabel(int hours) {
  switch (std::min(hours, kFullHours)) {
    case -16: return "SLEEP16H";
    case -12: return "SLEEP12H";
    case -8: return "SLEEP8H";
    case -4: return "SLEEP4H";
    default: return "STANDBY";
  }
}

// Leading zeros stay at −1 so that their sprites are hidden. For example, 7 gives only ones = 7,
// 40 gives tens 4 and ones 0, and 105 gives 1, 0, 5. Values outside 0–999 are clamped first.
DigitPlaces SplitDigits(int value) {
  value = std::clamp(value, 0, 999);
  DigitPlaces places;
  const int hundreds = value / 100;
  const int tens = value % 100 / 10;
  places.ones = value % 10;
  if (hundreds != 0) places.hundreds = hundreds;
  if (tens != 0 || hundreds != 0) places.tens = tens;
  return places;
}

bool IsReadyReserve(const data::PartyMember* member) {
  // Awake means the hour counter is exactly 0.
  return IsOccupied(member) && member->GetHourCounter() == 0;
}

// Only three cases act: both picks on page 0, reserve then party, or party then reserve. Two
// reserve picks fall through to kRefused. When the first pick is on a reserve page, pick.index is
// read directly as a reserve index.
ExchangeResult TryExchange(data::GameData& game, const ExchangePick& pick, int page, int cursor,
                           PendingExchange& pending) {
  if (cursor < 0 || cursor >= kCells) return ExchangeResult::kRefused;
  const int reserveSize = static_cast<int>(game.GetReserve().size());
  if (pick.page == 0 && page == 0) {
    if (pick.index == cursor || pick.index < 0 || pick.index >= kCells) return ExchangeResult::kRefused;
    // held is a temporary copy so the two slots can trade whole records with Assign(…, true).
    data::PartyMember held;
    held.Assign(*game.GetPartyMember(cursor), true);
    game.GetPartyMember(cursor)->Assign(*game.GetPartyMember(pick.index), true);
    game.GetPartyMember(pick.index)->Assign(held, true);
    return ExchangeResult::kPartySwapped;
  }
  if (pick.page != 0 && page == 0) {
    if (pick.index < 0 || pick.index >= reserveSize) return ExchangeResult::kRefused;
    data::PartyMember* reserve = game.GetReserveMember(pick.index);
    if (!IsReadyReserve(reserve)) return ExchangeResult::kRefused;
    pending = {game.GetPartyMember(cursor), reserve};
    return ExchangeResult::kNeedsConfirm;
  }
  if (pick.page == 0 && page != 0) {
    data::PartyMember* reserve = CellRecord(game, page, cursor);
    if (!IsReadyReserve(reserve) || pick.index < 0 || pick.index >= kCells) return ExchangeResult::kRefused;
    pending = {game.GetPartyMember(pick.index), reserve};
    return ExchangeResult::kNeedsConfirm;
  }
  return ExchangeResult::kRefused;
}

void ConfirmExchange(PendingExchange& pending) {
  if (!pending.party || !pending.reserve) return;
  // The counter is set before the swap, so −16 travels with the leaving record into the reserve
  // slot.
  pending.party->SetHourCounter(kLeaverHours);
  data::PartyMember held;
  held.Assign(*pending.party, false);
  pending.party->Assign(*pending.reserve, false);
  pending.reserve->Assign(held, false);
  // Clearing pending makes any second call return at the null check.
  pending = {};
}

// Returns 3 for the six characters listed in kFourPageCharacters and 2 for every other character.
int ProfileLastPage(int character) {
  return std::find(kFourPageCharacters.begin(), kFourPageCharacters.end(), character) != kFourPageCharacters.end()
             ? 3
             : 2;
}

// For example, character 11 goes from page 3 to page 0, and any unlisted character goes from page
// 2 to page 0.
int NextProfilePage(int character, int page) {
  const int next = page + 1;
  return next > ProfileLastPage(character) ? 0 : next;
}

bool HasPagedPortraits(int character) {
  return std::any_of(kPagedPortraits.begin(), kPagedPortraits.end(),
                     [character](const PagedPortrait& row) { return row.character == character; });
}

utility::String OwnPortrait(int character) { return utility::FormatString("chr_%02d_01.png", character); }

// For example, character 12 on page 1 gives chr_36_01.png, while character 12 on page 0 has no row
// and gives chr_12_01.png.
utility::String ProfilePortrait(int character, int page) {
  for (const PagedPortrait& row : kPagedPortraits) {
    if (row.character == character && row.page == page) return OwnPortrait(row.portrait);
  }
  return OwnPortrait(character);
}

}  // namespace party
