// The enemies' HP bars on the top bar: a hit shows the new length with a
// trail at the old one, the trail runs down, then the frames shrink and the
// guards' bars slide left to stay packed behind the leader's.
#include "game/battle/battle_screen.h"

namespace battle {
namespace {

// A bar's visible length is the width of piece 0's source rect, so shortening it crops the picture
// rather than scaling it.
void SetLength(gui::Animation& track, int length) {
  platform::Rect src = track.GetPieceRect(0);
  src.width = length;
  track.SetPieceRect(src);
}
int Length(const gui::Animation& track) { return track.GetPieceRect(0).width; }

void SetX(gui::Animation& track, int x) {
  platform::Rect dest = track.GetPieceDest(0);
  dest.x = x;
  track.SetPieceDest(dest);
}
int X(const gui::Animation& track) { return track.GetPieceDest(0).x; }

void SetAlpha(gui::Animation& track, int alpha) { track.GetColor().alpha = static_cast<uint8_t>(alpha); }

// The length `t` (0 … 1) of the way from `from` down to `to`.
int Between(int from, int to, double t) { return from - static_cast<int>((from - to) * t); }

// A zero or negative duration gives 1.0, so the step lands on its end value instead of dividing by
// zero; 250 of 1000 ms gives 0.25.
double Progress(int durationMs, int elapsedMs) {
  return durationMs > 0 ? static_cast<double>(elapsedMs) / durationMs : 1.0;
}

}  // namespace

// Every trail is hidden here. Bar, end cap and frame show only for enemies whose hp is above zero.
void BattleScreen::ShowEnemyBars() {
  for (int k = 0; k < kEnemies; ++k) {
    const bool standing = state_->enemy[static_cast<size_t>(k)].hp > 0;
    SetAlpha(TopBarTrack(BarTrack(k)), standing ? 255 : 0);
    SetAlpha(TopBarTrack(TrailTrack(k)), 0);
    SetAlpha(TopBarTrack(EndTrack(k)), standing ? 255 : 0);
    SetAlpha(TopBarTrack(FrameTrack(k)), standing ? 255 : 0);
  }
}

// An out-of-range index is ignored. The bar jumps to the new length while the trail stays at the
// old one; StepEnemyBarTrails later runs the trail down.
void BattleScreen::ShowEnemyHit(int enemy) {
  if (enemy < 0 || enemy >= kEnemies) return;
  const EnemyRecord& e = state_->enemy[static_cast<size_t>(enemy)];
  SetAlpha(TopBarTrack(BarTrack(enemy)), 255);
  SetAlpha(TopBarTrack(TrailTrack(enemy)), 255);
  SetLength(TopBarTrack(BarTrack(enemy)), e.barLength);
  SetLength(TopBarTrack(TrailTrack(enemy)), e.previousBarLength);
}

// Targets start two pixels past the leader's bar and are handed out from the last guard down to
// guard 1, each one advancing by its length plus one. With a leader of 60 the next guard goes to
// 62, and a 30-long guard pushes the following one to 93. Guards with hp 0 stop moving and take no
// room. A guard already at its target is not marked as moving.
void BattleScreen::PackEnemyBars() {
  int a = state_->enemy[0].barLength + 2;
  for (int k = kEnemies - 1; k >= 1; --k) {
    EnemyRecord& e = state_->enemy[static_cast<size_t>(k)];
    if (e.hp == 0) {
      e.barMoving = false;
      continue;
    }
    const int x = X(TopBarTrack(BarTrack(k)));
    if (x == a) {
      e.barMoving = false;
    } else {
      e.barStartX = x;
      e.barX = a;
      e.barMoving = true;
    }
    a += e.barLength + 1;
  }
}

// Only enemies marked barShrinking are stepped, and this phase leaves that flag set.
// StepEnemyBarFrames clears it when it finishes, so the trail phase has to run first or it would
// find nothing to step.
bool BattleScreen::StepEnemyBarTrails(int durationMs, int elapsedMs) {
  const bool done = elapsedMs >= durationMs;
  const double t = Progress(durationMs, elapsedMs);
  for (int k = 0; k < kEnemies; ++k) {
    const EnemyRecord& e = state_->enemy[static_cast<size_t>(k)];
    if (!e.barShrinking) continue;
    if (!done) {
      if (e.barLength != e.previousBarLength) {
        SetLength(TopBarTrack(BarTrack(k)), e.barLength);
        // The trail is interpolated from the old length toward the new one, while the bar already
        // shows the new length.
        SetLength(TopBarTrack(TrailTrack(k)), Between(e.previousBarLength, e.barLength, t));
      }
    } else {
      SetLength(TopBarTrack(BarTrack(k)), e.barLength);
      SetLength(TopBarTrack(TrailTrack(k)), e.barLength);
    }
  }
  return done;
}

// Frames of shrinking enemies move toward their new length, each end cap following its frame's
// right edge. Guards marked by PackEnemyBars then slide to their packed x. Once done, the
// barShrinking and barMoving flags are cleared.
bool BattleScreen::StepEnemyBarFrames(int durationMs, int elapsedMs) {
  const bool done = elapsedMs >= durationMs;
  const double t = Progress(durationMs, elapsedMs);
  for (int k = 0; k < kEnemies; ++k) {
    EnemyRecord& e = state_->enemy[static_cast<size_t>(k)];
    if (!e.barShrinking) continue;
    gui::Animation& frame = TopBarTrack(FrameTrack(k));
    if (done) {
      SetLength(frame, e.barLength);
      e.barShrinking = false;
    } else if (e.barLength != e.previousBarLength) {
      SetLength(frame, Between(e.previousBarLength, e.barLength, t));
    } else {
      // With an unchanged length and time still left, the end cap is not touched.
      continue;
    }
    SetX(TopBarTrack(EndTrack(k)), X(frame) + Length(frame));
  }
  // The leader's end cap is set on every call from its final length, overriding what the loop
  // above set for enemy 0.
  SetX(TopBarTrack(EndTrack(0)), state_->enemy[0].barLength + 1);
  for (int k = kEnemies - 1; k >= 1; --k) {
    EnemyRecord& e = state_->enemy[static_cast<size_t>(k)];
    if (!e.barMoving) continue;
    const int frameLength = Length(TopBarTrack(FrameTrack(k)));
    int x = e.barX;
    if (done) {
      e.barMoving = false;
    } else {
      // This is the same interpolation as the lengths: start 120, target 62 and t 0.5 give 120 −
      // 29 = 91.
      x = e.barStartX - static_cast<int>((e.barStartX - e.barX) * t);
    }
    // Bar, trail and frame share one x, so the guard's whole bar slides as a unit.
    for (int track : {BarTrack(k), TrailTrack(k), FrameTrack(k)}) SetX(TopBarTrack(track), x);
    SetX(TopBarTrack(EndTrack(k)), x + frameLength);
  }
  return done;
}

}  // namespace battle
