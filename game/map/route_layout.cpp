// The route select screen. Motion keys place a sprite on the 640 x 480
// screen; look keys cut a source cell and draw it in its own size at the
// sprite's corner. Frames are 33 ms.
#include "game/map/route_layout.h"

#include <vector>

#include "engine/gui/layout_keys.h"
#include "engine/util/sjis.h"

namespace map {
namespace {

using namespace gui::layout;

// Every entry box is 105 × 105 at y 349; only x changes per route, and it comes from that route's
// row.
constexpr int kEntryY = 349;
constexpr int kEntrySize = 105;

// One row per route, in route order: its label, its box's x, and the sheet cells of its name
// plate, comment and face icon.
struct RouteRow {
  const char* label;
  int x;
  Rect nameSource;
  Rect commentSource;
  Rect iconSource;
};

// Indexed by route 0-6. EX shares x 5 with the first entry, so its face sits in the same box.
const std::array<RouteRow, kRouteCount> kRows{{
    {"紗央", 5, {0, 0, 230, 35}, {0, 80, 386, 72}, {0, 0, 105, 105}},
    {"琉那", 110, {240, 0, 230, 35}, {0, 160, 386, 72}, {128, 0, 105, 105}},
    {"柚葉", 215, {480, 0, 230, 35}, {0, 240, 386, 72}, {256, 0, 105, 105}},
    {"澪音", 320, {720, 48, 230, 35}, {0, 320, 386, 72}, {896, 0, 105, 105}},
    {"環樹", 425, {0, 144, 230, 35}, {0, 400, 386, 72}, {512, 128, 105, 105}},
    {"ラスト", 530, {720, 288, 230, 35}, {0, 480, 386, 72}, {384, 384, 105, 105}},
    {"EX", 5, {240, 96, 230, 35}, {0, 560, 386, 72}, {128, 128, 105, 105}},
}};

// The screen box of route `route`'s entry; .at throws for a route outside 0-6. Example: route 2
// gives {215, 349, 105, 105}.
Rect EntryBox(int route) { return {kRows.at(static_cast<size_t>(route)).x, kEntryY, kEntrySize, kEntrySize}; }

// One held key of 10 frames per route, labelled with the route.
template <class MakeKey>
std::vector<AnimationData> PerRoute(MakeKey make) {
  std::vector<AnimationData> keys;
  for (int r = 0; r < kRouteCount; ++r) {
    AnimationData key = make(r);
    // Key r is whatever `make(r)` returns, with its label overwritten. Callers place key r at
    // frame 10 × r, and the scene seeks a route by playing that route's label.
    key.label = RouteLabel(r);
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

// Files for pictures 0-4, in RoutePictures order; picture 5, the portrait, is loaded by the scene
// for the selected route.
const std::array<const char*, 5> kRoutePictureNames = {"edcg018.png", "black.png", "data020.png", "data910.png",
                                                      "data900.png"};

const utility::String& RouteLabel(int route) {
  // Built once, on the first call, from each row's UTF-8 label; later calls return references into
  // this static array.
  static const std::array<utility::String, kRouteCount> labels = [] {
    std::array<utility::String, kRouteCount> out;
    for (size_t r = 0; r < out.size(); ++r) out[r] = utility::FromUtf8(kRows[r].label);
    return out;
  }();
  return labels.at(static_cast<size_t>(route));
}

SpriteLayout RouteBlackLayout(const RoutePictures& pictures) {
  return Layout("m_sprBlack", pictures[1], ScreenMotion(), BlackStepsLook(), false);
}

SpriteLayout RouteCursorLayout(const RoutePictures& pictures) {
  // Seven 10-frame place keys fill a 70-frame track, so playing route r's label moves the cursor
  // onto that entry's box; route 3, for example, lands at x 320.
  TrackLayout motion{70, PerRoute([](int r) { return Place("", 10 * r, 10, EntryBox(r), kOpaque, kNot, kStop); })};
  return Layout("m_sprCursor", pictures[2], std::move(motion), CursorLook({400, 80, 105, 105}));
}

SpriteLayout RouteFaceLayout(int route, const RoutePictures& pictures) {
  static const std::array<const char*, kRouteCount> names = {"m_sprFace0", "m_sprFace1", "m_sprFace2", "m_sprFace3",
                                                             "m_sprFace4", "m_sprFace5", "m_sprFace6"};
  const Rect icon = kRows.at(static_cast<size_t>(route)).iconSource;
  // Three held 10-frame keys cut the same icon: ON opaque, OFF clear, END with its own colour
  // value. They draw from the icon sheet (picture 4), not the parts sheet, and the scene picks one
  // by the entry's state label.
  std::vector<AnimationData> face{Cut("ON", 0, 10, icon, kOpaque, kNot, kStop),
                                  Cut("OFF", 10, 10, icon, kClear, kNot, kStop),
                                  Cut("END", 20, 10, icon, {255, 128, 128, 128}, kNot, kStop)};
  for (AnimationData& key : face) key.picture = pictures[4];
  // A second 30-frame track holds one cut from the parts sheet over the same box.
  LookLayout look{{{30, std::move(face)}, {30, {Cut("", 0, 30, {400, 192, 105, 105})}}}, 30};
  // The last argument is false only for EX, route 6.
  return Layout(names.at(static_cast<size_t>(route)), pictures[2], {0, {Place("", 0, 0, EntryBox(route))}},
                std::move(look), route != 6);
}

SpriteLayout RouteNameLayout(const RoutePictures& pictures) {
  // The name plate's 70-frame look holds one 10-frame key per route, and SelectRoute seeks it by
  // route label.
  return Layout("m_sprName", pictures[3], FadeMotion({3, 3, 230, 35}, "START", kOpaque),
                OneTrack(70, PerRoute([](int r) {
                  return Cut("", 10 * r, 10, kRows[static_cast<size_t>(r)].nameSource, kOpaque, kNot, kStop);
                })));
}

SpriteLayout RouteCommentLayout(const RoutePictures& pictures) {
  return Layout("m_sprComment", pictures[2], FadeMotion({236, 3, 385, 72}, "START", kOpaque),
                OneTrack(70, PerRoute([](int r) {
                  AnimationData key = Cut("", 10 * r, 10, kRows[static_cast<size_t>(r)].commentSource, kOpaque, kNot, kStop);
                  key.imgPos.width = 385;  // the cell is one pixel wider than the box
                  return key;
                })));
}

// The clear and start plates share one box; the scene shows one at a time by playing IN and OUT on
// its motion.
SpriteLayout RouteClearLayout(const RoutePictures& pictures) {
  return Layout("m_sprClear", pictures[2], FadeMotion({421, 77, 200, 65}, "", kClear),
                OneTrack(0, {Cut("", 0, 0, {512, 80, 200, 65})}));
}

SpriteLayout RouteStartLayout(const RoutePictures& pictures) {
  return Layout("m_sprStart", pictures[2], FadeMotion({421, 77, 200, 65}, "", kClear),
                OneTrack(0, {Cut("", 0, 0, {720, 80, 200, 65})}));
}

SpriteLayout RouteOperationLayout(const RoutePictures& pictures) {
  const Rect box{3, 454, 634, 26};
  const Rect choosing{390, 303, 634, 26};
  // SELECT_2 runs frames 10-16 from an opaque key to the clear key at 17, and SELECT_3 runs back
  // to the opaque key at 25. ShowPlate and HidePlate play these, and the scene takes no keys while
  // they run.
  std::vector<AnimationData> top{Cut("SELECT_1", 0, 10, choosing, kOpaque, kNot, kStop),
                                 Cut("SELECT_2", 10, 7, choosing, kOpaque, kAnim),
                                 Cut("", 17, 1, choosing, kClear, kNot, kStop),
                                 Cut("SELECT_3", 18, 7, choosing, kClear, kAnim),
                                 Cut("", 25, 1, choosing, kOpaque, kNot, kStop),
                                 Cut("SELECT_4", 26, 9, {390, 355, 634, 26}, kOpaque, kNot, kStop)};
  LookLayout look{{{35, std::move(top)}, {35, {Cut("", 0, 35, {390, 329, 634, 26})}}}, 35};
  return Layout("m_sprOperation", pictures[2],
                {8, {Place("START", 0, 7, box, kOpaque, kAnim), Place("", 7, 1, box, kOpaque, kNot, kStop)}},
                std::move(look));
}

SpriteLayout RouteCharLayout(const RoutePictures& pictures) {
  // The portrait's box starts left of and above the screen's corner, so its left and top edges
  // fall off screen.
  const Rect box{-42, -11, 320, 360};
  TrackLayout motion = FadeMotion(box, "START", kOpaque);
  // One held key ahead of "START", at the same frame.
  motion.keys.insert(motion.keys.begin(), Place("", 0, 0, box));
  return Layout("m_sprChar", pictures[5], std::move(motion), OneTrack(0, {Cut("", 0, 0, {0, 0, 320, 360})}));
}

SpriteLayout RouteBackGroundLayout(const RoutePictures& pictures) {
  const Rect screen{0, 0, 640, 480};
  // STEP_0 holds for 5 frames, then STEP_1 runs 44 frames (about 1.45 s at 33 ms) into the last
  // key's colour value at frame 49.
  return Layout("m_sprBackGround", pictures[0], ScreenMotion(),
                OneTrack(50, {Cut("STEP_0", 0, 5, screen, kOpaque, kNot, kStop),
                              Cut("STEP_1", 5, 44, screen, kOpaque, kAnim),
                              Cut("", 49, 1, screen, {255, 160, 160, 160}, kNot, kStop)}));
}

}  // namespace map
