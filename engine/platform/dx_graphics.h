#pragma once
// The graphics singleton: the main window with its drawing device, the
// sprite batch every picture is drawn through, the device limits, the
// screen mode and the glyph font. One instance for the process; main thread
// only.
#include <memory>
#include <string>

#include "engine/platform/glyph_font.h"
#include "engine/platform/main_window.h"
#include "engine/platform/render_device.h"
#include "engine/util/string.h"

namespace platform {

struct SoundInfo;

class DXGraphics {
public:
  DXGraphics() = default;
  ~DXGraphics();
  DXGraphics(const DXGraphics&) = delete;
  DXGraphics& operator=(const DXGraphics&) = delete;

  // Opens the main window (640 x 480, titled `title`, CP932) with its device
  // and installs the device. 0 on success; -1 when the window or the device
  // could not be made (logged as "InitDXGraphics <reason>"), or no Japanese
  // font is installed (logged, told on standard error and in a box).
  int InitDXGraphics(const utility::String& title);

  SpriteBatch* GetSprite();
  // The font the message text's glyphs are drawn with (23 pixels high); null before InitDXGraphics.
  GlyphFont* GetGlyphFont() { return glyphFont_.get(); }
  MainWindow* GetWindow() { return window_.get(); }
  int GetMaxTextureWidth() const { return maxTextureWidth_; }
  int GetMaxTextureHeight() const { return maxTextureHeight_; }
  bool CanUseNonPow2Textures() const { return nonPow2_; }
  bool CanUseDynamicTextures() const { return false; }
  int GetOsMajorVersion() const { return osMajorVersion_; }
  void SetOsMajorVersion(int version) { osMajorVersion_ = version; }
  void SetTextureLimits(int maxWidth, int maxHeight, bool nonPow2);

  // Switches between window and full screen; returns the new ScreenMode (true: windowed).
  bool ToggleFullScreen();
  // Writes the system survey to the log and records the OS version and the
  // device limits it finds. `sound`: the mixer's figures (null: none).
  void SurveySystem(const SoundInfo* sound = nullptr);
  void SuspendDeviceObjects() {}
  // Closes the window and gives up the device (idempotent).
  void ReleaseResources();

private:
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<GlyphFont> glyphFont_;
  int osMajorVersion_ = 0;
  int maxTextureWidth_ = 0;
  int maxTextureHeight_ = 0;
  bool nonPow2_ = false;
};

// Without a face for the message text nothing can be shown: tells the player
// which font is missing and where one comes from, on standard error and in a
// box over `window` cleared to black and shown (before its first frame a
// window shows whatever lay there). The box is the desktop's own, and on
// such a machine its Japanese may not be readable: its first lines, and the
// standard error line up to the face's name, are plain ASCII.
void ReportMissingFont(MainWindow& window);

DXGraphics& GetDXGraphics();
// The device in use (the main window's, or a test's); null when there is none.
RenderDevice* GetD3DDevice();
// The current frame's length in milliseconds (stored by the frame loop).
int GetFrameTime();
void SetFrameTime(int ms);
// True windowed, false full screen; saved in the settings file.
bool GetScreenMode();
void SetScreenMode(bool windowed);

}  // namespace platform
