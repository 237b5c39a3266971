#include "app/application.h"

#include <ctime>
#include <optional>

#include "app/flow/debug_start.h"
#include "app/flow/handlers.h"
#include "app/frame.h"
#include "app/scene_registry.h"
#include "app/scene_slots.h"
#include "app/settings_file.h"
#include "app/window_proc.h"
#include "engine/graphics/image_loader.h"
#include "engine/graphics/texture_error.h"
#include "engine/gui/frame_state.h"
#include "engine/gui/lao_reader.h"
#include "engine/gui/picture_drawing.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/clock.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/files.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/log.h"
#include "engine/platform/message_box.h"
#include "engine/platform/system_survey.h"
#include "engine/platform/pack_config.h"
#include "engine/platform/run_watch.h"
#include "engine/util/sjis.h"

namespace app {
namespace {

Application* currentApplication = nullptr;

void Log(const utility::String& text) { platform::WriteLog(text.View()); }

}  // namespace

Application* GetApplication() { return currentApplication; }
void SetApplication(Application* application) {
  currentApplication = application;
  core::SetContext(application);
}

utility::String& CommandLine() {
  static utility::String commandLine;
  return commandLine;
}

const utility::String& WindowTitle() { return SJ("翠嶺奇譚　～宵霞夢譚～"); }

Application::Application()
    : packs_(platform::MakeDefaultPackSet()),
      random_(static_cast<uint32_t>(std::time(nullptr))) {
  SetStartSheet(SJ("スタート.csv"));
  input_.SetButtonSink(&buttonRouting_);
  transition_.SetRandomSource(&random_);
  scenarioPlayer_.SetStoryHost(&storyHost_);
  transition_.SetSkipModeQuery([] { return currentApplication != nullptr && currentApplication->GetSkipMode(); });
  gui::InstallPictureDrawing();
  // A texture that cannot be made ends the run without the close question.
  graphics::SetExitConfirmedHook([] { gui::SetExitDialogState(gui::ExitDialogState::kConfirmed); });
  gui::SetBusy(true);
}

Application::~Application() {
  graphics::SetExitConfirmedHook(nullptr);
  graphics::DestroyImageLoaders();
  if (&platform::GetPacks() == &packs_) platform::SetPacks(nullptr);
}

int Application::Run() {
  endBegun_ = false;
  endWriteCopy_.reset();
  platform::ClearEndWrite();
  platform::OpenLog("system.log");
  Log(SJ("ファイルバージョン 1.0.0.1"));
  // Nothing to initialise in place of COM; the line stays for the log's readers.
  Log(SJ("COMの初期化に成功しました。"));
  MakeStoryScene(*this);
  LoadGlobalSettings();
  KeepEndWrite();

  platform::DXGraphics& graphics = platform::GetDXGraphics();
  if (graphics.InitDXGraphics(WindowTitle()) != 0) {
    // No window or device: nothing can run. The reason is in the log.
    platform::BeginEnding(1);
    Shutdown();
    graphics.ReleaseResources();
    platform::CloseLog();
    return 1;
  }
  Log(SJ("Direct3Dの初期化に成功しました。"));
  const platform::SoundInfo mixer = platform::DescribeMixer();
  graphics.SurveySystem(&mixer);

  platform::SetPacks(&packs_);
  platform::LoadPackConfig(packs_);
  platform::CreateImagingFactory();

  if (input_.InitDInput()) {
    Log(SJ("DirectInputの初期化に成功しました。"));
  } else {
    Log("DirectInput.InitDInput");
    platform::ShowMessageBox(SJ("DirectInputの初期化に失敗").View(), SJ("エラーでございます").View());
  }
  gui::SetLastActivityTime(static_cast<int>(platform::TimeGetTime()));
  graphics::CreateImageLoaders();
  if (soundPlayer_.Initialize()) {
    Log(SJ("DirectSoundの初期化に成功しました。"));
  } else {
    Log("sound::SoundPlayer.Initialize");
  }

  StartGame();
  transition_.Initialize();
  gui::SetBusy(false);
  RecreateExitConfirmDialog();
  app::Get<gui::ExitConfirmDialog>(*this)->Init();
  KeepEndWrite();

  // From here the main loop takes termination requests and notices a lost
  // display, which ends the run on the spot with the settings a normal end
  // writes. Set only now: the hook reads the application, which start-up
  // builds while the watch's thread may end the run.
  platform::FinishStartup();
  platform::SetDisplayLostHook([] { SaveGlobalSettings(); });

  WindowProc windowProc;
  int exitCode = platform::RunMainLoop(*graphics.GetWindow(), windowProc, [this](double elapsedSeconds) {
    HandleFrameRender(elapsedSeconds);
    KeepEndWrite();
  });

  BeginEnd();  // begun already where the window was closed
  Shutdown();
  graphics.ReleaseResources();
  platform::CloseLog();
  return exitCode;
}

void Application::BeginEnd() {
  if (endBegun_) return;
  endBegun_ = true;
  SaveGlobalSettings();
  platform::SetDisplayLostHook(nullptr);  // written: a display lost from here has nothing more to write
  platform::BeginEnding(0);  // the main loop's exit code
}

void Application::KeepEndWrite() {
  GatherGlobalSettings(gathered_);
  if (endWriteCopy_ == gathered_) return;
  endWriteCopy_ = gathered_;
  // The file's bytes, made here: the watch's thread must not read the
  // application, nor make anything, while it ends the run.
  platform::SetEndWrite(kGlobalSettingsFile, FormatGlobalSettings(gathered_), GlobalSettingsWriteFailure().Bytes());
}

void Application::StartGame() {
  story::AdvScene& adv = OpenStoryScene(*this, storyHost_);
  // Parents in the file resolve against the story scene's sprites.
  gui::LoadAnimationFile(SJ("アニメーション.lao"), animationMap_, gui::ResolveFromSprites(adv.GetSprites()));
  scenarioPlayer_.BindLayerAnimations();
  gameData_.LoadAllTables();

  std::optional<DeveloperStart> developerStart;
  if (auto bytes = platform::ReadWholeFile("debug.ini")) {
    utility::String scenario = ScenarioNameFromDebugFile(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    utility::String sheet = CommandLine().IsEmpty() ? scenario : CommandLine();
    developerStart = DeveloperStart{std::move(scenario), std::move(sheet)};
  }
  platform::RemoveFile("debug.ini");

  if (developerStart) {
    // The settings screen is passed over: the input runs as it would have left it.
    SetDebugStart(true);
    input_.SetPollingMode(input_.GetHandlingType() == 0 ? 0 : 1);
    input_.SetKeyTranslation(true);
  }
  StartFirstScreen(*this, developerStart);
}

void Application::Shutdown() {
  soundPlayer_.CloseAllStreams();
  transition_.ReleaseTextures();
  platform::ReleaseImagingFactory();
  FreeExitConfirmDialog();
  FreeAllScenes(*this);
}

void Application::ToggleFullScreen(bool windowed) {
  // Only a change toggles: asking twice for the same mode must not flip it back.
  if (platform::GetScreenMode() == windowed) return;
  gui::SetBusy(true);
  platform::GetDXGraphics().ToggleFullScreen();
  gui::SetBusy(false);
}

void Application::UpdateStoryBackground(int frameMs) {
  if (story::AdvScene* adv = app::Get<story::AdvScene>(*this)) adv->UpdateBackgroundLayers(frameMs);
}

gui::Scene* Application::GetScene(core::SceneSlot slot) {
  const auto index = static_cast<size_t>(slot);
  return index < scenes_.size() ? scenes_[index].get() : nullptr;
}

void Application::RecreateScene(core::SceneSlot slot) {
  const auto index = static_cast<size_t>(slot);
  if (index >= scenes_.size()) return;
  scenes_[index].reset();  // the old scene goes before the new one is built
  scenes_[index] = MakeScene(slot);
}

void Application::FreeScene(core::SceneSlot slot) {
  const auto index = static_cast<size_t>(slot);
  if (index < scenes_.size()) scenes_[index].reset();
}

graphics::ImageLoader* Application::GetImageLoader(int index) { return graphics::GetImageLoader(index); }

int Application::GetFrameTime() const { return platform::GetFrameTime(); }

}  // namespace app
