/*
 * Runs the encyclopedia screen. It has tabs, each tab has topics, each topic has pages, and every
 * page is a picture named by tab, topic and page. Run steps a small state machine: entry, the
 * guide's IN fade, browsing, and after Z the OUT fade back to the camp. While the guide fades, its
 * alpha is copied onto the other sprites. Button presses and held directions both go through Act,
 * which moves the three cursor indices and reloads the page picture. The shared key-repeat delay
 * is reset in Init and set on every direction press.
 */
#include "game/camp/book_scene.h"

#include <array>

#include "engine/gui/frame_state.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "game/camp/book_layout.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"

namespace camp {
using namespace core::scene_kit;

namespace {

// Pixel steps between tab cursor positions along x and topic cursor rows along y, counted from the
// cursors' first positions.
constexpr int kTabStep = 130;
constexpr int kTopicStep = 37;
constexpr int kTabCursorX = 205;
constexpr int kTopicCursorY = 48;

// The last page index of each topic, by tab.
constexpr std::array<int, 9> kTab0Pages = {1, 1, 4, 6, 1, 1, 0, 6, 0};
constexpr std::array<int, 9> kTab1Pages = {1, 4, 3, 2, 1, 1, 5, 3, 3};
constexpr std::array<int, 6> kTab2Pages = {2, 2, 5, 0, 1, 1};

}  // namespace

// Any tab other than 0 and 1 uses the third table, so tab 2 has six topics, last index 5.
int BookLastTopic(int tab) {
  if (tab == 0) return static_cast<int>(kTab0Pages.size()) - 1;
  if (tab == 1) return static_cast<int>(kTab1Pages.size()) - 1;
  return static_cast<int>(kTab2Pages.size()) - 1;
}

int BookLastPage(int tab, int topic) {
  // A topic outside the table gives last page 0, that is, a single page.
  auto at = [topic](const auto& table) {
    return topic >= 0 && topic < static_cast<int>(table.size()) ? table[static_cast<size_t>(topic)] : 0;
  };
  if (tab == 0) return at(kTab0Pages);
  if (tab == 1) return at(kTab1Pages);
  return at(kTab2Pages);
}

utility::String BookPageName(int tab, int topic, int page) {
  // Indices are 0-based but names are 1-based: tab 1, topic 2, page 0 loads help2_3_1.png.
  return utility::FormatString("help%d_%d_%d.png", tab + 1, topic + 1, page + 1);
}

BookScene::BookScene() = default;
BookScene::~BookScene() = default;

void BookScene::SetupSprites() {
  sheet_.Load("help_data.png", false, true, false);
  SetButtonDownHandler(gui::OwnHandler<&BookScene::OnButton>);
  // Shared: the camp's background and party formation's sheet.
  core::SharedPictures& shared = core::GetContext().GetSharedPictures();
  // The page sprite draws from page_, so LoadPage can swap its picture without rebuilding the
  // layout.
  const BookPictures pictures{&sheet_, &page_, &shared.background, &shared.partySheet};
  SetupSprite(cursor2_, BookTabCursorLayout(pictures));
  SetupSprite(cursor_, BookTopicCursorLayout(pictures));
  SetupSprite(operation_, BookOperationLayout(pictures));
  SetupSprite(panel_, BookPageLayout(pictures));
  SetupSprite(item1_, BookTabsLayout(pictures));
  SetupSprite(item0_, BookTopicsLayout(pictures));
  SetupSprite(background_, BookBackGroundLayout(pictures));
}

void BookScene::Init() {
  sheet_.Load("help_data.png", false, true, false);
  // Clears the shared key-repeat delay that OnButton sets on each direction press.
  platform::KeyRepeatDelay = 0;
  SetState(BookState::kEntry);
  // Tab 0 cascades to topic 0 and page 0, and loads that first page.
  SelectTab(0);
}

void BookScene::Release() {
  sheet_.Release();
  page_.Release();
}

void BookScene::SelectTab(int tab) {
  SetCursor2(tab);
  gui::Animation& motion = cursor2_.GetMotion().GetAnimation();
  platform::Rect place = motion.GetPieceDest(0);
  // Tab 2 puts the cursor at x = 2 × 130 + 205 = 465.
  place.x = tab * kTabStep + kTabCursorX;
  motion.SetPieceDest(place);
  item0_.GetNormalLook().ShowLabel(utility::FormatString("%d", tab + 1));
  SelectTopic(0);
}

void BookScene::SelectTopic(int topic) {
  SetCursor(topic);
  // A newly selected topic always starts at its first page.
  SetCursor3(0);
  gui::Animation& motion = cursor_.GetMotion().GetAnimation();
  platform::Rect place = motion.GetPieceDest(0);
  // Topic 3 puts the cursor at y = 3 × 37 + 48 = 159.
  place.y = topic * kTopicStep + kTopicCursorY;
  motion.SetPieceDest(place);
  LoadPage();
}

void BookScene::SelectPage(int page) {
  SetCursor3(page);
  LoadPage();
}

void BookScene::LoadPage() {
  pageName_ = BookPageName(GetCursor2(), GetCursor(), GetCursor3());
  // The old page is released before the new one loads into the same texture.
  page_.Release();
  page_.Load(pageName_, false, true, false);
}

void BookScene::CopyFadeAlpha() {
  const auto& tracks = operation_.GetNormalLook().GetTracks();
  if (tracks.empty()) return;
  // The guide's first-track alpha drives the fade. The guide itself and the background are not in
  // the copy list.
  const uint8_t alpha = tracks[0].GetColor().alpha;
  for (gui::Sprite* sprite : {&panel_, &item0_, &item1_, &cursor_, &cursor2_}) {
    sprite->GetMotion().GetAnimation().GetColor().alpha = alpha;
  }
}

BookResult BookScene::Run(int frameMs, bool firstRun) {
  switch (static_cast<BookState>(GetState())) {
    case BookState::kEntry:
      operation_.GetNormalLook().ShowLabel("START");
      CopyFadeAlpha();
      // While firstRun is true the state stays at entry, showing START.
      if (!firstRun) SetState(BookState::kFadeIn);
      break;
    case BookState::kFadeIn:
      operation_.GetNormalLook().PlayLabel("IN", nullptr);
      CopyFadeAlpha();
      SetState(BookState::kFadingIn);
      break;
    case BookState::kFadingIn:
      CopyFadeAlpha();
      // OnButton acts only while browsing, so presses are ignored until IN has stopped playing.
      if (!LookPlaying(operation_)) SetState(BookState::kBrowsing);
      break;
    case BookState::kBrowsing:
      RepeatHeldDirection(frameMs);
      break;
    case BookState::kLeaving:
      CopyFadeAlpha();
      // Once OUT ends, the camp is returned to without drawing this frame.
      if (!LookPlaying(operation_)) return BookResult::kToCamp;
      break;
    default:
      break;
  }
  DrawWidgets();
  return BookResult::kStay;
}

void BookScene::RepeatHeldDirection(int frameMs) {
  const int command = HeldDirection(
      frameMs, {platform::kCommandLeft, platform::kCommandRight, platform::kCommandUp, platform::kCommandDown});
  if (command >= 0) Act(command);
}

void BookScene::OnButton(const platform::ButtonEvent& event) {
  if (GetState() != static_cast<int>(BookState::kBrowsing)) return;
  const int command = event.command;
  if (command == platform::kCommandLeft || command == platform::kCommandRight || command == platform::kCommandUp ||
      command == platform::kCommandDown) {
    // A direction press sets the repeat delay, so a key held from here repeats only after that
    // delay.
    platform::KeyRepeatDelay = kRepeatDelayMs;
  }
  Act(command);
}

void BookScene::Act(int command) {
  const int tab = GetCursor2();
  const int topic = GetCursor();
  switch (command) {
    case platform::kCommandLeft:
      // Left and right stop silently at the first and last tab, while up and down wrap around the
      // topic list.
      if (tab > 0) {
        SelectTab(tab - 1);
        PlayEffect(SystemSound::kCursor);
      }
      break;
    case platform::kCommandRight:
      if (tab < kBookTabCount - 1) {
        SelectTab(tab + 1);
        PlayEffect(SystemSound::kCursor);
      }
      break;
    case platform::kCommandUp:
      SelectTopic(topic > 0 ? topic - 1 : GetLastTopic());
      PlayEffect(SystemSound::kCursor);
      break;
    case platform::kCommandDown:
      SelectTopic(topic < GetLastTopic() ? topic + 1 : 0);
      PlayEffect(SystemSound::kCursor);
      break;
    case platform::kCommandX:
      if (GetLastPage() >= 1) {
        // X steps through the pages and wraps back to the first. With last page 4 the order is 0,
        // 1, 2, 3, 4, 0. A one-page topic ignores X silently.
        SelectPage(GetCursor3() < GetLastPage() ? GetCursor3() + 1 : 0);
        PlayEffect(SystemSound::kCursor);
      }
      break;
    case platform::kCommandZ:
      // Z starts the OUT fade; Run returns to the camp once it has played.
      SetState(BookState::kLeaving);
      operation_.GetNormalLook().PlayLabel("OUT", nullptr);
      PlayEffect(SystemSound::kCancel);
      break;
    default:
      break;
  }
}

}  // namespace camp
