// The map screen. Motion keys place a sprite on the 640 x 480 screen; look
// keys cut a cell of the camp's parts sheet and draw it in its own size at
// the sprite's corner. Frames are 33 ms.
#include "game/map/map_layout.h"

#include <array>
#include <vector>

#include "engine/gui/layout_keys.h"
#include "game/map/map_spots.h"

namespace map {
namespace {

using namespace gui::layout;

// Where each map location's spot stands (80 x 64), by location row.
constexpr std::array<platform::Point, kMapLocationCount> kSpotPlaces{{
    {16, 272}, {32, 352}, {112, 320}, {144, 400}, {160, 256}, {176, 192}, {256, 304},
    {304, 256}, {352, 208}, {448, 160}, {512, 128}, {544, 80}, {496, 240}, {432, 336},
}};

// One held key per location, then "IN" and "OUT", which fade the colour only.
TrackLayout SpotMotion() {
  // The track ends at frame 156: fourteen 10-frame location keys fill frames 0-139, and the two
  // colour fades with their held ends fill frames 140-155.
  TrackLayout motion{156, {}};
  for (int row = 0; row < kMapLocationCount; ++row) {
    const platform::Point at = kSpotPlaces[static_cast<size_t>(row)];
    // Each key is held, so showing a location's label parks the spot at that place; row 3, for
    // example, holds frames 30-39 at (144, 400).
    AnimationData key = Place("", 10 * row, 10, {at.x, at.y, 80, 64}, kOpaque, kNot, kStop);
    key.label = LocationName(row);
    motion.keys.push_back(key);
  }
  const Rect first{16, 272, 80, 64};
  // IN runs at row 0's place from the clear key at frame 140 to the opaque key at 147; OUT mirrors
  // it from 148 to the clear key at 155.
  motion.keys.push_back(Place("IN", 140, 7, first, kClear, kColor));
  motion.keys.push_back(Place("", 147, 1, first, kOpaque, kColor, kStop));
  motion.keys.push_back(Place("OUT", 148, 7, first, kOpaque, kColor));
  motion.keys.push_back(Place("", 155, 1, first, kClear, kColor, kStop));
  return motion;
}

}  // namespace

SpriteLayout MapSpotLayout(int mode, const MapPictures& pictures) {
  struct Spot {
    const char* name;
    const char* label;
    int sourceX;
  };
  // The cells sit on row 304 of the sheet, 96 pixels apart starting at x 192; the Akariya cell
  // continues the run at 672.
  static constexpr std::array<Spot, 5> kSpots{{{"m_sprMainScenario", "MainScenario", 192},
                                               {"m_sprEasy", "Easy", 288},
                                               {"m_sprNormal", "Normal", 384},
                                               {"m_sprHard", "Hard", 480},
                                               {"m_sprLunatic", "Lunatic", 576}}};
  // at() throws for any mode outside 0-4.
  const Spot& spot = kSpots.at(static_cast<size_t>(mode));
  return Layout(spot.name, pictures.sheet, SpotMotion(),
                OneTrack(10, {Cut(spot.label, 0, 10, {spot.sourceX, 304, 80, 64}, kOpaque, kNot, kStop)}));
}

SpriteLayout MapBlackLayout(const MapPictures& pictures) {
  return Layout("m_sprBlack", pictures.black, {0, {Place("START", 0, 0, kScreen, kOpaque, kNot, kStop)}},
                BlackStepsLook(), false);
}

SpriteLayout MapOperationLayout(const MapPictures& pictures) {
  const Rect box{3, 454, 634, 26};
  const Rect choosing{144, 192, 634, 26};
  // SELECT_2 fades the guide out over frames 10-16 and holds it clear at 17; SELECT_3 fades it
  // back in over frames 18-24 and holds it opaque at 25.
  std::vector<AnimationData> top{Cut("SELECT_1", 0, 10, choosing, kOpaque, kNot, kStop),
                                 Cut("SELECT_2", 10, 7, choosing, kOpaque, kAnim),
                                 Cut("", 17, 1, choosing, kClear, kNot, kStop),
                                 Cut("SELECT_3", 18, 7, choosing, kClear, kAnim),
                                 Cut("", 25, 1, choosing, kOpaque, kNot, kStop)};
  LookLayout look{{{26, std::move(top)}, {26, {Cut("", 0, 26, {0, 368, 634, 26})}}}, 26};
  // Both motion keys hold the same box, so START moves nothing; it only gives an 8-frame motion
  // that OnButton waits out before it takes X.
  return Layout("m_sprOperation", pictures.sheet,
                {8, {Place("START", 0, 7, box, kOpaque, kAnim), Place("", 7, 1, box, kOpaque, kNot, kStop)}},
                std::move(look));
}

SpriteLayout MapCommentLayout(const MapPictures& pictures) {
  const Rect box{437, 387, 200, 65};
  // IN (frames 1-7) fades the box in from clear and OUT (frames 9-15) fades it out to clear; the
  // held keys keep it still in between.
  TrackLayout motion{17,
                     {Place("START", 0, 1, box, kOpaque, kNot, kStop), Place("IN", 1, 7, box, kClear, kAnim),
                      Place("", 8, 1, box, kOpaque, kNot, kStop), Place("OUT", 9, 7, box, kOpaque, kAnim),
                      Place("", 16, 1, box, kClear, kNot, kStop)}};
  return Layout("m_sprComment", pictures.sheet, std::move(motion),
                OneTrack(20, {Cut("START", 0, 10, {144, 224, 200, 65}, kOpaque, kNot, kStop),
                              Cut("NG", 10, 10, {352, 224, 200, 65}, kOpaque, kNot, kStop)}),
                false);
}

SpriteLayout MapCursorLayout(const MapPictures& pictures) {
  // Row 0's spot at (16, 272) plus the scene's cursor offset (-13, 23) gives this starting corner
  // (3, 295).
  TrackLayout motion{0, {Place("", 0, 0, {3, 295, 32, 32}, kOpaque, kNot, kStop)}};
  motion.keys[0].label = LocationName(0);
  return Layout("m_sprCursor", pictures.sheet, std::move(motion), CursorLook({144, 304, 32, 32}, 180, 128));
}

SpriteLayout MapAkariyaLayout(const MapPictures& pictures) {
  return Layout("m_sprAkariya", pictures.sheet, {0, {Place("", 0, 0, {411, 265, 80, 64}, kOpaque, kNot, kStop)}},
                OneTrack(10, {Cut("Akariya", 0, 10, {672, 304, 80, 64}, kOpaque, kNot, kStop)}));
}

SpriteLayout MapBackGroundLayout(const MapPictures& pictures) {
  const Rect screen{0, 0, 640, 480};
  // STEP_1 shades the picture over 44 frames, from opaque white to the grey tint held at frame 49.
  return Layout("m_sprBackGround", pictures.background, {0, {Place("START", 0, 0, screen, kOpaque, kAnim)}},
                OneTrack(50, {Cut("STEP_0", 0, 5, screen, kOpaque, kNot, kStop),
                              Cut("STEP_1", 5, 44, screen, kOpaque, kAnim),
                              Cut("", 49, 1, screen, {255, 160, 160, 160}, kNot, kStop)}));
}

}  // namespace map
