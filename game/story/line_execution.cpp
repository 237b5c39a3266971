// One scenario line, column by column, and the end of a story part.
#include <algorithm>

#include "engine/gui/image_sprite.h"
#include "game/data/game_data.h"
#include "game/story/scenario_player.h"

namespace story {
namespace {

// Host stream channels: music, voice, and channel 2, which "<clear>" in the sound cell closes.
// Sound effects themselves play in effect slot 1.
constexpr int kMusicChannel = 0;
constexpr int kVoiceChannel = 1;
constexpr int kSoundChannel = 2;
constexpr int kSoundEffectSlot = 1;
// The step passed to FadeOutStream when a playing track is replaced outside skip mode.
constexpr int kMusicFadeOutStep = -600;
// From part 7 on, the story goes to the title. Ending part 6 marks the part as held before the
// next part.
constexpr int kLastPart = 7;
constexpr int kHeldPart = 6;

}  // namespace

// Before each line from the third on, this drops grid 1 of each crossfade layer's picture and
// deactivates piece 0 of any attached effect's saved scroll. Background layer 0 keeps its grid
// only when its attached effect has a saved scroll.
void ScenarioPlayer::EndCrossfades() {
  // Character layers 8-10 and background layer 0 keep a previous picture for a crossfade.
  for (int layer : {8, 9, 10, 0}) {
    gui::ImageSprite* sprite = GetLayer(layer);
    if (sprite == nullptr) continue;
    gui::Animation* effect = sprite->GetMotion().GetAttachedEffect();
    if (layer != 0 || effect == nullptr || !effect->HasSavedScroll()) sprite->GetPicture()->ReleaseGrid(1);
    if (effect != nullptr) effect->GetSavedScroll().SetPieceActive(0, false);
  }
}

// Runs the next line's columns in a fixed order: tag, expression, text, animation, pictures,
// sounds. It returns true only when the state is still GoOn, which lets RunUntilBlocked go
// straight on to the following line. It returns false at the sheet's end, when the tag column
// takes over, or when the line waits.
bool ScenarioPlayer::ExecuteLine() {
  if (lineIndex_ >= 1) EndCrossfades();
  ++lineIndex_;
  // The part ends at whichever comes first, lineCount_ or the loaded lines.
  if (lineIndex_ >= lineCount_ || static_cast<size_t>(lineIndex_) >= ScenarioLines.size()) {
    EndStoryPart();
    return false;
  }
  // Each column may lower the state from GoOn; only GoOn lets the next line run at once.
  lineState_ = LineState::GoOn;
  // A copy, so nothing the line calls can pull the sheet from under it.
  const ScenarioLine line = ScenarioLines[static_cast<size_t>(lineIndex_)];
  // A tag column that returns true takes over, and none of this line's other columns run.
  if (RunTagColumn(line.GetTag())) return false;
  if (!line.GetExpression().IsEmpty()) EvaluateAssignment(line.GetExpression());
  if (window_ != nullptr && ShowText(*window_, line)) lineState_ = LineState::RevealText;
  // A blocking effect only sets AnimationWait when no text is being revealed; text keeps the
  // RevealText state.
  if (!line.GetAnimationLabel().IsEmpty() && RunLineEffect(line) && lineState_ != LineState::RevealText) {
    lineState_ = LineState::AnimationWait;
  }
  RunLinePictures(line, ScenarioLine::kLayers);
  RunSoundColumns(line);
  // tagPhase_ is reset so the next line's tag is parsed afresh.
  if (lineState_ == LineState::GoOn) {
    tagPhase_ = TagPhase::NotParsed;
    return true;
  }
  if (lineState_ == LineState::RevealText && window_ != nullptr) {
    // The first character shows after three character delays.
    window_->StartWait();
    window_->ResumeTimer();
  }
  return false;
}

// Music: "<clear>" closes it. A track that is fading out is only switched. A playing track is
// faded out, then switched. Otherwise, and always in skip mode, the track is loaded and played
// with the flag true. Voice is played with false, but not in skip mode.
void ScenarioPlayer::RunSoundColumns(const ScenarioLine& line) {
  if (host_ == nullptr) return;
  const bool skip = host_->GetSkipMode();
  const utility::String& music = line.GetMusic();
  if (IsClearEntry(music)) {
    host_->CloseStream(kMusicChannel);
  } else if (!music.IsEmpty()) {
    if (!skip && host_->IsStreamFadingOut(kMusicChannel)) {
      host_->ChangeStream(kMusicChannel, music);
    } else if (!skip && host_->IsStreamPlaying(kMusicChannel)) {
      host_->FadeOutStream(kMusicChannel, kMusicFadeOutStep);
      host_->ChangeStream(kMusicChannel, music);
    } else {
      host_->LoadStream(kMusicChannel, music);
      host_->PlayStream(kMusicChannel, true);
    }
  }
  const utility::String& voice = line.GetVoice();
  if (IsClearEntry(voice)) {
    host_->CloseStream(kVoiceChannel);
  } else if (!voice.IsEmpty() && !skip) {
    host_->LoadStream(kVoiceChannel, voice);
    host_->PlayStream(kVoiceChannel, false);
  }
  const utility::String& sound = line.GetSoundEffect();
  if (sound.IsEmpty()) return;
  if (IsClearEntry(sound)) {
    // The effect itself plays in an effect slot; "<clear>" closes stream channel 2 all the same.
    host_->CloseStream(kSoundChannel);
  } else {
    host_->PlayEffectSound(kSoundEffectSlot, sound);
  }
  // The sound state is only taken when nothing else holds the line, so text reveal and animation
  // waits come first.
  if (lineState_ == LineState::GoOn) lineState_ = LineState::Sound;
}

// Clears the window lines and goes Idle. A debug start stops there and keeps pictures, backlog and
// game state. Otherwise it releases every layer picture, clears the backlog, leaves skip mode,
// requests the part end, and then chooses the next screen.
void ScenarioPlayer::EndStoryPart() {
  if (window_ != nullptr) {
    for (int i = 0; i < MessageWindow::kLines; ++i) window_->GetLine(i).Clear();
  }
  lineState_ = LineState::Idle;
  if (host_ == nullptr || host_->IsDebugStart()) return;
  for (int layer = 0; layer < ScenarioLine::kLayers; ++layer) {
    if (gui::ImageSprite* sprite = GetLayer(layer)) sprite->GetPicture()->Release();
  }
  if (window_ != nullptr) window_->GetBacklog().Clear();
  host_->SetSkipMode(false);
  host_->Request(StoryRequest::kEndPart);

  data::GameData& game = host_->GetGameData();
  if (game.GetBattleMode() != 0) {
    // A free battle or the shop spot's story: back to the camp, nothing saved.
    game.SetPartHeld(true);
    host_->Request(StoryRequest::kToCamp);
    return;
  }
  // Party, hours and the part increment happen only when the flag was not yet set. Example: part 3
  // unapplied becomes part 4 with the next-part request; part 7 requests the title without an
  // increment.
  const bool applied = game.IsStoryPartyApplied();
  if (!applied) {
    game.ApplyStoryParty();
    game.PassHours(data::GameData::kStoryPartHours);
  }
  const int part = game.GetPart();
  if (part >= kLastPart) {
    host_->Request(StoryRequest::kToTitle);
  } else {
    game.SetPartHeld(part == kHeldPart);
    if (!applied) game.SetPart(part + 1);
    host_->Request(StoryRequest::kToNextPart);
  }
  // The flag is cleared for the next part whichever way this part ended.
  game.SetStoryPartyApplied(false);
}

}  // namespace story
