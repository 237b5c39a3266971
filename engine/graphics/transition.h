#pragma once
// The screen transition: a still picture of the old screen (or plain black)
// laid over the live new scene, whose pixels turn transparent in the order
// of a mask's grey levels (low levels first) with a soft edge. The
// application owns one; scenes prepare and start it, the frame loop draws it
// after the game state and captures the back buffer for it at the end of a
// frame. A wipe is over when the state is back to kIdle. Main thread only.
//
// Preparing a wipe: from black: Fill(0), LoadMask, SetSoftness, Start(false,
// ms). From the last screen: LoadMask, SetSoftness, SetDefaultDuration,
// RequestCapture; wait for kCaptured; Start(false, 0).
#include <cstdint>
#include <vector>

#include "engine/graphics/tile_grid.h"
#include "engine/platform/render_device.h"
#include "engine/util/random.h"
#include "engine/util/string.h"

namespace graphics {

class Transition {
public:
  enum class State : int {
    kIdle = 0,
    kCaptureRequested = 1,
    kCaptured = 2,
    kStartRequested = 3,
    kRunning = 4,
  };

  // Softness 64, default duration 400 ms, no back texture, no mask; random
  // masks come from a generator of its own, seeded from the clock, until
  // SetRandomSource names the game's.
  Transition();
  ~Transition();
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  // CreateBackTexture; called once after the game has started.
  bool Initialize();
  // The 640 x 480 start picture's tiles on the current device; false (logged) when they cannot be made.
  bool CreateBackTexture();
  // Loads a 640 x 480 grey mask: "./img/" + name when the img pack has no
  // file name, else the pack's entry. 0 on success, 1 on failure (no mask:
  // a wipe then runs its time without drawing).
  int LoadMask(const utility::String& name);
  void SetSoftness(float softness) { softness_ = softness; }
  // Used by a start without a positive duration.
  void SetDefaultDuration(int ms) { defaultDuration_ = ms; }
  // Sets every byte of the start picture (colour and alpha) to `value`; 1 when a tile cannot be locked.
  int Fill(uint8_t value);
  // kCaptureRequested: the frame captures the back buffer when it ends.
  void RequestCapture() { state_ = State::kCaptureRequested; }
  // The frame's end: CaptureFromDevice with the current device (nothing without one).
  int CaptureBackBuffer();
  // In kCaptureRequested only: copies the device's back buffer into the start
  // picture, then kCaptured. A failure is logged and leaves kCaptureRequested
  // (tried again next frame).
  int CaptureFromDevice(platform::RenderDevice& device);
  // kStartRequested; `random` picks a mask from the table at the next step. A
  // duration of 0 or less takes the default duration.
  void Start(bool random, int durationMs);
  // Once per frame after the game state: Update while a wipe is requested or running.
  void Draw(platform::SpriteBatch& sprite, int frameMs);
  // One step of the wipe and its drawing (see the wipe arithmetic in wipe.h).
  int Update(platform::SpriteBatch& sprite, int frameMs);
  // Frees the start picture's tiles and the mask (shutdown).
  void ReleaseTextures();

  State GetState() const { return state_; }
  int GetElapsed() const { return elapsed_; }
  int GetDuration() const { return duration_; }
  float GetSoftness() const { return softness_; }
  int GetDefaultDuration() const { return defaultDuration_; }
  const utility::String& GetMaskName() const { return maskName_; }
  bool HasMask() const { return !mask_.empty(); }
  const TileGrid& GetBackTexture() const { return back_; }

  // Where skip mode comes from (the story's skip, which quadruples a wipe's
  // speed); null: never skipping.
  using SkipModeQuery = bool (*)();
  void SetSkipModeQuery(SkipModeQuery query) { skipMode_ = query; }
  // The generator a random start draws its mask from (borrowed); null: its own.
  void SetRandomSource(utility::RandomGenerator* generator) { randomSource_ = generator; }

private:
  int LoadLooseMask(const utility::String& name);
  int LoadPackMask(const utility::String& name);

  State state_ = State::kIdle;
  bool random_ = false;
  utility::RandomGenerator ownRandom_;
  utility::RandomGenerator* randomSource_ = nullptr;
  utility::String maskName_;
  int duration_ = 0;
  int elapsed_ = 0;
  float softness_ = 64.0f;
  int defaultDuration_ = 400;
  TileGrid back_;
  std::vector<uint8_t> mask_;  // 640 x 480 grey levels, rows of 640; empty: no mask
  bool firstFrame_ = true;
  SkipModeQuery skipMode_ = nullptr;
};

}  // namespace graphics
