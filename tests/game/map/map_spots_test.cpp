/*
 * Checks the map's spot planning without a scene: looking up locations by name, which main and
 * free spots show for a part and hour, and the four free-battle offers. The offers are kept in the
 * game data together with the free-battle count at which they are drawn again. The map picture
 * name and the party check are covered as well. Game builds chapter 0 data at a chosen part and
 * hour, and Offers reads the four stored rows back so they can be compared with what UpdateOffers
 * returns.
 */
#include "game/map/map_spots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/util/sjis.h"

namespace map {
namespace {

// Chapter 0's main events: parts 1-7 at rows 6, 7, 8, 9, 10, 11, 1.
data::GameData Game(int part, int hours, int chapter = 0) {
  data::GameData game;
  game.SetChapter(chapter);
  game.SetPart(part);
  game.SetHours(hours);
  return game;
}

std::array<int, 4> Offers(const data::GameData& game) {
  return {game.GetFreeSpot1(), game.GetFreeSpot2(), game.GetFreeSpot3(), game.GetFreeSpot4()};
}

TEST(FindLocation, MatchesWholeNamesOfMapRowsOnly) {
  EXPECT_EQ(FindLocation(SJ("常夜庵")), 0);
  EXPECT_EQ(FindLocation(SJ("渓谷")), 9);
  EXPECT_EQ(FindLocation(SJ("霞峰神社")), 13);
  EXPECT_EQ(FindLocation(SJ("宇宙")), -1);  // row 14 has no spot
  // Part of a name does not match.
  EXPECT_EQ(FindLocation(SJ("渓")), -1);
  EXPECT_EQ(FindLocation(""), -1);
  // Rows and events outside the tables give an empty name.
  EXPECT_EQ(LocationName(14), "");
  EXPECT_EQ(EventLocationName(7, 1), "");
  EXPECT_EQ(EventLocationName(0, 0), "");
}

TEST(PlanSpots, AvailabilityByPartAndHour) {
  struct Case {
    int part, hours;
    bool main, free;
  };
  // Each row gives the part and hour, then whether the main and free spots show. For part 2, free
  // battles are open at hour 31 and closed at 32, and part 3's main spot shows from hour 20.
  const Case cases[] = {
      {0, 0, true, true},   {0, 15, true, true},  {0, 16, true, false}, {2, 31, true, true},
      {2, 32, true, false}, {3, 19, false, true}, {3, 20, true, true},  {3, 40, true, false},
      {4, 31, false, true}, {4, 32, true, true},  {5, 43, false, true}, {5, 44, true, true},
      {6, 0, true, true},   {6, 64, true, false}, {7, 71, false, true}, {7, 72, true, false},
      {1, 2147483647, true, false},  // hours no save holds: closed, not wrapped open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "part " << c.part << " hour " << c.hours);
    data::GameData game = Game(c.part, c.hours);
    utility::RandomGenerator random;
    SpotPlan plan = PlanSpots(game, random, 100);
    EXPECT_EQ(plan.mainShown, c.main);
    EXPECT_EQ(plan.freeShown, c.free);
    // The reroll mark is -1 only when the main spot shows and free battles are closed. Every other
    // row draws fresh offers and marks the next draw at count 1.
    if (c.main && !c.free) EXPECT_EQ(game.GetSpotRerollAt(), -1);
    else EXPECT_EQ(game.GetSpotRerollAt(), 1);
    // The cursor opens on the main spot when it shows, otherwise on the easy spot.
    const SpotKind lead = c.main ? SpotKind::kMain : SpotKind::kEasy;
    EXPECT_EQ(plan.spots[static_cast<size_t>(plan.cursor)].kind, lead);
  }
}

TEST(PlanSpots, ListRunsByLocationWithTheSideStoryLast) {
  data::GameData game = Game(1, 0);
  utility::RandomGenerator random;
  SpotPlan plan = PlanSpots(game, random, 7);
  // The first five spots rise strictly by location, and the side story follows them at index 5.
  for (size_t i = 0; i + 1 < 5; ++i) EXPECT_LT(plan.spots[i].location, plan.spots[i + 1].location);
  EXPECT_EQ(plan.spots[5].location, kSideStoryLocation);
  EXPECT_EQ(plan.spots[5].kind, SpotKind::kSideStory);
  EXPECT_EQ(plan.mainName, SJ("麓の里"));
  // Part 1's main event is at row 6, so the cursor opens there.
  EXPECT_EQ(plan.spots[static_cast<size_t>(plan.cursor)].location, 6);
  // Each difficulty sits at its own offer.
  for (const MapSpot& spot : plan.spots) {
    if (spot.kind >= SpotKind::kEasy && spot.kind <= SpotKind::kLunatic) {
      // Kinds kEasy to kLunatic use offers 0 to 3, one each.
      EXPECT_EQ(spot.location, plan.offers[static_cast<size_t>(spot.kind) - 1]);
    }
  }
}

TEST(UpdateOffers, DrawsFourDistinctRowsAwayFromLaterMainEvents) {
  for (int part = 1; part <= 7; ++part) {
    for (uint32_t seed : {1u, 99u, 123456u}) {
      data::GameData game = Game(part, 0);
      utility::RandomGenerator random;
      std::array<int, 4> offers = UpdateOffers(game, random, seed);
      EXPECT_EQ(Offers(game), offers);
      std::set<int> seen(offers.begin(), offers.end());
      EXPECT_EQ(seen.size(), 4u);
      for (int row : offers) {
        EXPECT_GE(row, 0);
        EXPECT_LT(row, kMapLocationCount);
        // No offer lands on the row of this part's main event or any later part's in chapter 0.
        for (int p = part; p <= 7; ++p) EXPECT_NE(row, FindLocation(EventLocationName(0, p))) << "part " << part;
      }
    }
  }
}

TEST(UpdateOffers, KeptUntilAFreeBattleThenDrawnAgain) {
  data::GameData game = Game(1, 0);
  utility::RandomGenerator random;
  const std::array<int, 4> first = UpdateOffers(game, random, 5);
  EXPECT_EQ(game.GetSpotRerollAt(), 1);
  // The free-battle count is still 0, below mark 1, so the stored offers come back unchanged
  // despite a new seed.
  EXPECT_EQ(UpdateOffers(game, random, 6), first);  // a later refresh keeps them

  // The same second gives the same draw for the same candidates.
  data::GameData twin = Game(1, 0);
  // Seed 5 with the same candidates repeats the first draw, even though random has already been
  // passed to earlier calls.
  EXPECT_EQ(UpdateOffers(twin, random, 5), first);

  game.SetFreeBattles(1);
  bool changed = false;
  // Each try works on a copy of game, so every seed starts from the same stored offers. At least
  // one of seeds 6 to 19 must give different rows, and each try marks the next draw at 2.
  for (uint32_t seed = 6; seed < 20 && !changed; ++seed) {
    data::GameData again = game;
    changed = UpdateOffers(again, random, seed) != first;
    EXPECT_EQ(again.GetSpotRerollAt(), 2);
  }
  EXPECT_TRUE(changed);
}

TEST(UpdateOffers, ACountAtTheTopOfIntMarksTheTopNotBelow) {
  data::GameData game = Game(1, 0);
  game.SetFreeBattles(2147483647);
  utility::RandomGenerator random;
  UpdateOffers(game, random, 5);
  // Count plus one would overflow here, so the mark stays at the largest int.
  EXPECT_EQ(game.GetSpotRerollAt(), 2147483647);
}

TEST(UpdateOffers, StoredRowsOutsideTheMapAreDrawnAgain) {
  for (int bad : {-1, 14, 15, 99, -7}) {
    data::GameData game = Game(1, 0);
    // Mark 5 is above the count of 0, so only the bad third row forces a new draw.
    game.SetSpotRerollAt(5);  // not due by the mark
    game.SetFreeSpot1(0);
    game.SetFreeSpot2(2);
    game.SetFreeSpot3(bad);
    game.SetFreeSpot4(3);
    utility::RandomGenerator random;
    for (int row : UpdateOffers(game, random, 3)) {
      EXPECT_GE(row, 0) << bad;
      EXPECT_LT(row, kMapLocationCount) << bad;
    }
    // A redraw caused by a bad row leaves the mark unchanged.
    EXPECT_EQ(game.GetSpotRerollAt(), 5);
  }
}

TEST(PlanSpots, ClosedFreeBattlesDrawAgainAtEveryRefresh) {
  data::GameData game = Game(2, 32);
  utility::RandomGenerator random;
  PlanSpots(game, random, 1);
  EXPECT_EQ(game.GetSpotRerollAt(), -1);
  // A count of 0 is not below mark -1, so the offers are drawn again and the mark is set to -1
  // again.
  PlanSpots(game, random, 2);  // mark -1 is not above the count: drawn again
  EXPECT_EQ(game.GetSpotRerollAt(), -1);
}

TEST(MapPictureName, FollowsChapterPartAndHour) {
  // Chapter 0 part 1 changes picture at hour 48.
  EXPECT_STREQ(MapPictureName(0, 1, 47), "cg101.png");
  EXPECT_STREQ(MapPictureName(0, 1, 48), "cg102.png");
  EXPECT_STREQ(MapPictureName(6, 5, 50), "cg102.png");
  EXPECT_STREQ(MapPictureName(6, 6, 0), "cg103.png");
  EXPECT_STREQ(MapPictureName(5, 7, 0), "cg101.png");
}

TEST(IsPartyComplete, NeedsSixMembersWithThreeCardsEach) {
  data::GameData game;
  // A default game has no complete party.
  EXPECT_FALSE(IsPartyComplete(game));
  for (int slot = 0; slot < 6; ++slot) {
    game.GetPartyMember(slot)->SetCharacter(slot + 1);
    for (int e = 0; e < 3; ++e) game.GetPartyMember(slot)->SetEquip(e, e);
  }
  EXPECT_TRUE(IsPartyComplete(game));
  // One missing equip, or one missing character, fails the check.
  game.GetPartyMember(5)->SetEquip(2, -1);
  EXPECT_FALSE(IsPartyComplete(game));
  game.GetPartyMember(5)->SetEquip(2, 0);
  game.GetPartyMember(3)->SetCharacter(-1);
  EXPECT_FALSE(IsPartyComplete(game));
}

}  // namespace
}  // namespace map
