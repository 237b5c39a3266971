#pragma once
// The battle's state timer: the shared key-repeat countdown, which the timed
// battle states restart at 0 and count up in milliseconds.
#include "engine/platform/buttons.h"

namespace battle {

inline int& Timer() { return platform::KeyRepeatDelay; }

// Adds the frame to the timer; once it is above `boundMs` the timer restarts
// at 0 and the answer is true.
inline bool TimerPassed(int frameMs, int boundMs) {
  Timer() += frameMs;
  if (Timer() <= boundMs) return false;
  Timer() = 0;
  return true;
}

}  // namespace battle
