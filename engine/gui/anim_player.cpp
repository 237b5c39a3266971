/*
 * Drives AnimPlayer's frame clock. Elapsed milliseconds build up in remainder_ and become whole 33
 * ms frames, and each advance walks through the segment list acting on pass modes until the clock
 * rests before a segment, stops, or runs out of hops. currentSegment_ is the index of the next
 * segment ahead, and SegmentOrEnd maps bad jump indices to the segment count, meaning none ahead.
 * In the code shown, the end callback is called only from Stop, and only while a play is running.
 * An unknown pass mode shows a fatal error box.
 */
#include "engine/gui/anim_player.h"

#include "engine/platform/saturate.h"

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace gui {

namespace {

void ReportFrameError() {
  platform::ShowFatalError(SJ("再生フレームエラー").View(), SJ("エラーでございます").View());
}

}  // namespace

void ReportPassModeError() {
  platform::ShowFatalError(SJ("PASSMODEエラー").View(), SJ("エラーでございます").View());
}

int AnimPlayer::SegmentOrEnd(int index) const {
  const int count = static_cast<int>(segments_.size());
  // E.g. with 3 segments, -1 and 4 both give 3, and 3 itself stays 3.
  return index < 0 || index > count ? count : index;
}

bool AnimPlayer::Start(int frame, AnimEndCallback callback) {
  remainder_ = 0;
  endCallback_ = nullptr;
  // No timeline (last frame 0) or a frame past the end: the clock stops at frame -1.
  if (lastFrame_ == 0 || frame > lastFrame_) {
    playing_ = false;
    currentFrame_ = -1;
    return false;
  }
  currentSegment_ = 0;
  // Only a segment at frame 0 acts at once, whatever frame was asked for; it sets the clock to 0,
  // or to its jump frame for JUMPSTOP.
  if (!segments_.empty() && segments_[0].frame == 0) {
    const AnimSegment& seg = segments_[0];
    switch (seg.passMode) {
      // STOP at frame 0 stores no callback, since the play never runs.
      case PassMode::PASSMODE_STOP:
        currentFrame_ = 0;
        playing_ = false;
        return true;
      case PassMode::PASSMODE_JUMPPLAY:
        currentSegment_ = SegmentOrEnd(seg.jumpSegment);
        currentFrame_ = 0;
        playing_ = true;
        endCallback_ = callback;
        return true;
      case PassMode::PASSMODE_JUMPSTOP:
        currentFrame_ = seg.jumpFrame;
        currentSegment_ = SegmentOrEnd(seg.jumpSegment);
        playing_ = false;
        return true;
      default:
        ReportPassModeError();
        return false;
    }
  }
  // currentSegment_ stays 0 here, so the next Advance first checks segment 0 whatever frame was
  // asked for.
  endCallback_ = callback;
  playing_ = true;
  currentFrame_ = frame;
  return false;
}

bool AnimPlayer::PlayFrom(int frame, AnimEndCallback callback) {
  // A callback left from an earlier play is dropped without being called.
  endCallback_ = nullptr;
  if (frame > lastFrame_) {
    playing_ = false;
    currentFrame_ = -1;
    return false;
  }
  endCallback_ = callback;
  // FindSegment gives the first segment at or after the frame, so a segment exactly at the frame
  // acts on the next Advance, even one of 0 frames.
  currentSegment_ = SegmentOrEnd(FindSegment(frame));
  currentFrame_ = frame;
  playing_ = true;
  remainder_ = 0;
  return true;
}

bool AnimPlayer::ShowFrame(int frame) {
  if (frame > lastFrame_) {
    Stop();
    currentFrame_ = -1;
    return false;
  }
  currentSegment_ = SegmentOrEnd(FindSegment(frame));
  currentFrame_ = frame;
  // Stop runs after the frame is set, so a running play ends and fires its callback with the clock
  // already at the new frame.
  Stop();
  remainder_ = 0;
  return true;
}

bool AnimPlayer::Advance(int ms) {
  // A pending restart discards this call's time but still adds the carry, e.g. a carry of 20 gives
  // ms = 20.
  if (restart_) {
    restart_ = false;
    ms = 0;
  }
  ms += remainder_;
  // A gap of 501 ms or more, carry included, moves nothing and leaves remainder_ as it was.
  if (ms >= kMaxAdvanceMs) return false;
  // E.g. 70 ms with a carry of 10: 80 ms is 2 frames with 14 ms carried.
  remainder_ = ms % kFrameMs;
  const int frames = ms / kFrameMs;
  // remainder_ is updated before this check, so a stopped clock still keeps its millisecond carry.
  if (!playing_) return false;
  const int count = static_cast<int>(segments_.size());
  // With no segment ahead on entry the clock does not move; the hold-at-end case below arises only
  // after a jump in this call.
  if (currentSegment_ < 0 || currentSegment_ >= count) return false;

  // 64-bit frame arithmetic: frames from a data file may lie anywhere in int range.
  int64_t left = frames;
  int64_t target = int64_t{currentFrame_} + left;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    if (currentSegment_ >= count) {
      // A jump led past every segment: nothing stops the clock any more, so it holds at the end.
      currentFrame_ = platform::SaturateInt(target > lastFrame_ ? lastFrame_ : target);
      return true;
    }
    const AnimSegment& seg = segments_[static_cast<size_t>(currentSegment_)];
    // E.g. frame 10 plus 3 frames with the next segment at 20 gives frame 13.
    if (seg.frame > target) {
      currentFrame_ = platform::SaturateInt(target);
      return true;
    }
    switch (seg.passMode) {
      case PassMode::PASSMODE_STOP:
        // STOP lands exactly on the segment frame, dropping any frames beyond it, and Stop fires
        // the callback.
        currentFrame_ = seg.frame;
        Stop();
        return true;
      case PassMode::PASSMODE_JUMPPLAY:
        // The frames left after reaching the segment carry on from the jump frame.
        left -= int64_t{seg.frame} - currentFrame_;
        currentFrame_ = seg.jumpFrame;
        currentSegment_ = SegmentOrEnd(seg.jumpSegment);
        // E.g. frame 10 plus 15 frames, with JUMPPLAY at 20 to frame 5: 5 frames are left, the
        // target is 10, and the loop checks the jump's segment next.
        target = int64_t{seg.jumpFrame} + left;
        break;
      case PassMode::PASSMODE_JUMPSTOP:
        currentFrame_ = seg.jumpFrame;
        currentSegment_ = SegmentOrEnd(seg.jumpSegment);
        Stop();
        return true;
      default:
        ReportPassModeError();
        return false;
    }
  }
  // After kMaxHops jumps without coming to rest, false is returned with the clock at the last jump
  // frame.
  return false;
}

void AnimPlayer::Stop() {
  // A clock that is not playing ends silently, so one running play fires its callback at most
  // once.
  if (!playing_) return;
  playing_ = false;
  if (endCallback_ != nullptr && owner_ != nullptr) endCallback_(owner_);
}

int AnimPlayer::FindSegment(int frame) const {
  for (size_t i = 0; i < segments_.size(); ++i) {
    // Segments are kept sorted by frame, so this is the next segment at or ahead of the frame.
    if (segments_[i].frame >= frame) return static_cast<int>(i);
  }
  return -1;
}

int AnimPlayer::GetStopFrame() const {
  const int count = static_cast<int>(segments_.size());
  // Follows JUMPPLAY links from the current segment: STOP yields its frame, JUMPSTOP its jump
  // frame; leaving the table or using up kMaxHops shows the frame error box.
  int index = currentSegment_;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    if (index < 0 || index >= count) break;
    const AnimSegment& seg = segments_[static_cast<size_t>(index)];
    switch (seg.passMode) {
      case PassMode::PASSMODE_STOP:
        return seg.frame;
      case PassMode::PASSMODE_JUMPSTOP:
        return seg.jumpFrame;
      case PassMode::PASSMODE_JUMPPLAY:
        index = seg.jumpSegment;
        break;
      default:
        ReportPassModeError();
        return 0;
    }
  }
  ReportFrameError();
  return 0;
}

void AnimPlayer::CopyTimeline(const AnimPlayer& other) {
  // Clock, owner and callback are left as they are.
  lastFrame_ = other.lastFrame_;
  labels_ = other.labels_;
  segments_ = other.segments_;
}

const AnimLabel* AnimPlayer::FindLabel(const utility::String& name) const {
  for (const AnimLabel& label : labels_) {
    if (label.name == name) return &label;
  }
  return nullptr;
}

}  // namespace gui
