/*
 * Sets up the process's one graphics object and the frame-time and screen-mode values the rest of
 * the game reads. InitDXGraphics makes the main window and publishes it and its device as the
 * process-wide main window and render device, then loads the message font. If no font is found, it
 * puts a black frame on screen and reports the problem. ReleaseResources clears those process-wide
 * pointers only while they still point at this object's window, then drops the font and the
 * window. frameTime and screenMode are plain file-level values behind free getters and setters;
 * InitDXGraphics and ToggleFullScreen also write screenMode.
 */
#include "engine/platform/dx_graphics.h"

#include <cstdio>

#include "engine/platform/codepage.h"
#include "engine/platform/log.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/system_survey.h"

namespace platform {
namespace {

// Cell height in pixels handed to CreateStoryFont, which scales the face so that its ascent and
// descent add up to exactly this.
constexpr int kGlyphHeight = 23;

int frameTime = 0;
// True (windowed) until InitDXGraphics reads the real mode from the window.
bool screenMode = true;

}  // namespace

void ReportMissingFont(MainWindow& window) {
  // The window has shown nothing yet: black under the box, not whatever lay there before.
  window.Device().Clear(0xFF000000u);
  // Forced so that Present shows the cleared frame before the box appears over it.
  window.Device().ForceNextPresent();
  window.Present();
  std::fputs("InitDXGraphics: no Japanese font is installed (setup.sh installs fonts-ipafont-gothic): "
             "neither \"HG創英ﾌﾟﾚｾﾞﾝｽEB\" nor any face with Japanese characters was found\n",
             stderr);
  ShowMessageBox(SJ("No Japanese font is installed: the game cannot show its text.\n"
                    "Install the Debian package fonts-ipafont-gothic (setup.sh does).\n"
                    "Looked for \"HG創英ﾌﾟﾚｾﾞﾝｽEB\", then any face with Japanese characters.\n\n"
                    "日本語フォントが見つかりません。\n"
                    "「HG創英ﾌﾟﾚｾﾞﾝｽEB」も、日本語を表示できるほかのフォントも\n"
                    "インストールされていません。\n"
                    "setup.sh がインストールする fonts-ipafont-gothic を入れてください。")
                     .View(),
                 SJ("エラーでございます").View());
}

DXGraphics::~DXGraphics() { ReleaseResources(); }

int DXGraphics::InitDXGraphics(const utility::String& title) {
  std::string error;
  window_ = MainWindow::Create(title.View(), error);
  // MainWindow::Create left the reason in `error`; nothing has been published yet, so there is
  // nothing to undo.
  if (!window_) {
    SayAndLog("InitDXGraphics " + error);
    return -1;
  }
  // ReleaseResources later checks these two pointers against window_ before clearing them, so the
  // order here need not be mirrored there.
  SetMainWindow(window_.get());
  SetRenderDevice(&window_->Device());
  screenMode = window_->IsWindowed();
  // The glyph font of the message text: the named face, else any Japanese face.
  glyphFont_ = GlyphFont::CreateStoryFont(kGlyphHeight);
  // The window stays open and published after this failure; the destructor or ReleaseResources
  // closes it.
  if (!glyphFont_) {
    WriteLog(SJ("InitDXGraphics フォントエラー").View());
    ReportMissingFont(*window_);
    return -1;
  }
  return 0;
}

SpriteBatch* DXGraphics::GetSprite() {
  RenderDevice* device = GetRenderDevice();
  // Takes the sprite batch from whichever device is installed, which may be a test's rather than
  // window_'s.
  return device ? &device->Sprite() : nullptr;
}

void DXGraphics::SetTextureLimits(int maxWidth, int maxHeight, bool nonPow2) {
  maxTextureWidth_ = maxWidth;
  maxTextureHeight_ = maxHeight;
  nonPow2_ = nonPow2;
}

bool DXGraphics::ToggleFullScreen() {
  // Without a window the stored mode is returned unchanged.
  if (window_) screenMode = window_->ToggleFullScreen();
  return screenMode;
}

void DXGraphics::SurveySystem(const SoundInfo* sound) {
  RenderDevice* device = GetRenderDevice();
  // With no device installed the survey gets default-constructed limits.
  DeviceLimits limits = device ? device->Limits() : DeviceLimits{};
  SurveyResult result = platform::SurveySystem(MainSdlRenderer(), limits, sound);
  osMajorVersion_ = result.osMajorVersion;
  SetTextureLimits(result.maxTextureWidth, result.maxTextureHeight, result.nonPow2Textures);
}

void DXGraphics::ReleaseResources() {
  if (!window_) return;
  // Checked first so that a device or window installed by someone else is left in place.
  if (GetRenderDevice() == &window_->Device()) SetRenderDevice(nullptr);
  if (GetMainWindow() == window_.get()) SetMainWindow(nullptr);
  glyphFont_.reset();
  window_.reset();
}

DXGraphics& GetDXGraphics() {
  // Built on first call and destroyed at exit, when its destructor runs ReleaseResources.
  static DXGraphics graphics;
  return graphics;
}

RenderDevice* GetD3DDevice() { return GetRenderDevice(); }
int GetFrameTime() { return frameTime; }
void SetFrameTime(int ms) { frameTime = ms; }
bool GetScreenMode() { return screenMode; }
void SetScreenMode(bool windowed) { screenMode = windowed; }

}  // namespace platform
