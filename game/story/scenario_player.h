#pragma once
// The scenario player: plays the story one scenario line after another from
// the loaded sheet (ScenarioLines) and keeps the line state that says what
// it waits for between lines. It holds the script variables (the global ones
// are kept in "global.dat") and the animations the story has started. The
// Application owns the one player. Main thread only.
#include <array>
#include <functional>
#include <list>
#include <utility>
#include <vector>

#include "engine/util/string.h"
#include "engine/util/text_split.h"
#include "game/story/line_state.h"
#include "game/story/message_window.h"
#include "game/story/scenario_line.h"
#include "game/story/story_host.h"

namespace gui {
class AnimationGroupSet;
class ImageSprite;
}

namespace story {

// Fetches a sheet as split rows; false after it has reported the failure
// itself (platform::LoadCsvText in the game, an in-memory source in tests).
using SheetSource = std::function<bool(const utility::String& name, utility::CsvRows& rows)>;

// How far the current line has got with its tag column.
enum class TagPhase : int {
  NotParsed = 0,  // the column has not been parsed yet
  Queued = 1,     // parsed; its command runs (again) on the line's next execution
  Done = 2,       // the line is past its tag column
};

class ScenarioPlayer {
public:
  ScenarioPlayer();

  // ---- Sheets ----
  // Loads a sheet into ScenarioLines (emptied first) through the text pack or
  // "./text/". A missing file has been reported by the loader; a row with
  // fewer than thirty cells shows "ファイル項目が一致しません\n" + name and posts
  // a close request, keeping the lines read before it. False on either.
  bool LoadScript(const utility::String& name);
  bool LoadScript(const utility::String& name, const SheetSource& source);
  const utility::String& GetSheetFileName() const { return sheetFileName_; }
  int GetLineCount() const { return lineCount_; }
  static bool IsClearEntry(const utility::String& cell) { return story::IsClearEntry(cell); }

  // ---- Script variables ----
  // The first variable of the name (whole, case-sensitive) in the local list,
  // else in the global list; null when there is none. No operation of the
  // game adds a variable: the lists stay empty unless a test fills them, and
  // "global.dat" only sets the values of variables that exist.
  ScriptVariable* FindVariable(const utility::String& name);
  // Sets the value of the variable FindVariable finds: 0, or 1 (and nothing changes) when there is none.
  int SetVariable(const utility::String& name, double value);
  std::vector<ScriptVariable>& LocalVariables() { return localVariables_; }
  std::vector<ScriptVariable>& GlobalVariables() { return globalVariables_; }
  const std::vector<ScriptVariable>& GlobalVariables() const { return globalVariables_; }
  // Runs an expression column and stores its value into the variable it
  // assigns: 0. An interpreter error is logged as "line %u: " + message;
  // then, as for a name without a variable, the box "変数管理が不正です。%s\n"
  // with the text and a close request: 1.
  int EvaluateAssignment(const utility::String& text);

  // ---- The current line ----
  // The tag column of the current line, by tag phase: parses a column not yet
  // parsed, runs its command once, and is past the column afterwards. True
  // when the command blocks the line: the command has put the line index back
  // by one, so the line runs again later and then goes on past its tag.
  bool RunTagColumn(const utility::String& column);
  TagPhase GetTagPhase() const { return tagPhase_; }
  void SetTagPhase(TagPhase phase) { tagPhase_ = phase; }
  LineState GetLineState() const { return lineState_; }
  void SetLineState(LineState state) { lineState_ = state; }
  int GetLineIndex() const { return lineIndex_; }
  void SetLineIndex(int index) { lineIndex_ = index; }
  int GetWaitTime() const { return waitTime_; }
  void SetWaitTime(int ms) { waitTime_ = ms; }
  bool GetWaitForAnimations() const { return waitForAnimations_; }
  void SetWaitForAnimations(bool on) { waitForAnimations_ = on; }

  // ---- Animations (owned by the application's animation table) ----
  bool GetAnimWait() const { return animWait_; }
  void SetAnimWait(bool on) { animWait_ = on; }
  gui::AnimationGroupSet* GetBlockingAnimation() const { return blockingAnimation_; }
  void SetBlockingAnimation(gui::AnimationGroupSet* animation) { blockingAnimation_ = animation; }
  std::list<gui::AnimationGroupSet*>& GetAnimationList() { return animationList_; }
  // Layer animation 0 ("背景スクロール") or 1 ("2層背景画像1"); null for other indices or before binding.
  gui::AnimationGroupSet* GetLayerAnimation(int i) const;
  void SetLayerAnimation(int i, gui::AnimationGroupSet* animation);

  // ---- Playback ----
  // The message window the text goes to and the application's side
  // (borrowed; set before the first Start).
  void SetMessageWindow(MessageWindow* window) { window_ = window; }
  MessageWindow* GetMessageWindow() const { return window_; }
  void SetStoryHost(StoryHost* host) { host_ = host; }
  StoryHost* GetStoryHost() const { return host_; }
  // Loads the sheet and, when it loads, runs its lines from the first until one stops.
  void Start(const utility::String& name);
  void Start(const utility::String& name, const SheetSource& source);
  // The sheet the last Start was asked for.
  const utility::String& GetStartedScenario() const { return startedScenario_; }
  // Runs lines while they need nothing.
  void RunUntilBlocked();
  // Runs the next line; true when the caller goes straight on with the one after.
  bool ExecuteLine();
  // Lays the line's message text out into `window`; true when there was text.
  bool ShowText(MessageWindow& window, const ScenarioLine& line);
  // One frame of the line state's wait; `elapsedMs` is the frame's length.
  void Update(int elapsedMs);
  // Steps the line state on to the next state that waits, running lines at GoOn.
  void Advance();
  // The player's "next" key.
  void Proceed();
  // The game records no line as read.
  bool IsLineRead() const;
  // The waits of the line states.
  void WaitTimer(int elapsedMs);
  void WaitAnimation();
  void WaitSound();
  void UpdateText();
  void WaitPage();

  // ---- Layers and animations ----
  // Story layer i (0-7 backgrounds, 8-14 characters): the story scene's
  // sprites (borrowed); null before they are set and for any other index.
  gui::ImageSprite* GetLayer(int i) const;
  void SetLayer(int i, gui::ImageSprite* layer);
  // Finds the two layer animations in the animation table (after the animation file is loaded).
  void BindLayerAnimations();
  // Starts the named animation at the label: its groups become their
  // sprites' effects; it blocks the line (animwait) or runs in the
  // background. "エフェクト" at "トランシジョン" also starts the prepared wipe
  // (line state TransitionWait). A missing animation or label shows
  // "アニメーションデータがありません   " + label: false.
  bool PlayEffect(const utility::String& name, const utility::String& label);
  // The background layers of a line built elsewhere (the map's battle
  // background): crossfades and the animation, then the pictures of layers 0-7.
  void ApplyLineLayers(const ScenarioLine& line);
  // Image loader 1 has uploaded the staff roll: layer 13 slides up through the screen.
  static void StaffRollLoadedCallback(void* player);
  // Replaces the layers' picture loads and "<clear>" releases (tests): the
  // layer, the picture name ("<clear>" for a release), keep-previous, asynchronous.
  using PictureHook = std::function<void(int layer, const utility::String& picture, bool keep, bool async)>;
  void SetPictureHook(PictureHook hook) { pictureHook_ = std::move(hook); }

private:
  int waitTime_ = 0;  // ms left of a timed wait
  bool animWait_ = true;
  bool waitForAnimations_ = false;
  gui::AnimationGroupSet* blockingAnimation_ = nullptr;
  std::list<gui::AnimationGroupSet*> animationList_;
  std::array<gui::AnimationGroupSet*, 2> layerAnimations_{};
  std::vector<ScriptVariable> localVariables_;
  std::vector<ScriptVariable> globalVariables_;
  int lineCount_ = 0;
  int lineIndex_ = -1;
  LineState lineState_ = LineState::Idle;
  TagPhase tagPhase_ = TagPhase::NotParsed;
  utility::String sheetFileName_;

  bool SkipMode() const;
  // The message text of the current line; null before the first line.
  const utility::String* CurrentText() const;
  // Reveals the display lines whole: the page waits for the player.
  void CompletePage();
  // Shows the next three pending lines and pushes them to the backlog.
  void TurnPage();
  void EndStoryPart();
  // The effect and picture steps of a line.
  void PrepareCrossfades(const ScenarioLine& line);
  bool RunLineEffect(const ScenarioLine& line);
  void RunLinePictures(const ScenarioLine& line, int layerCount);
  void LoadLayer(int layer, const utility::String& picture, bool keepPrevious, bool asynchronous);
  void ReleaseLayer(int layer);
  // The crossfades of the previous line's layers end when the next line runs.
  void EndCrossfades();
  // Music, voice and sound effect of a line.
  void RunSoundColumns(const ScenarioLine& line);

  std::array<gui::ImageSprite*, ScenarioLine::kLayers> layers_{};
  std::array<bool, ScenarioLine::kBackgroundLayers> crossfadePrepared_{};
  PictureHook pictureHook_;

  utility::String startedScenario_;
  MessageWindow* window_ = nullptr;
  StoryHost* host_ = nullptr;
};

}  // namespace story
