/*
 * Reading reports failure every time; writing builds global.dat from a few live application values
 * and fixed lines, with CR LF line ends, and replaces the file.
 */
#include "app/global_settings_standin.h"

#include "app/application.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/files.h"

namespace app {

bool LoadGlobalSettings() { return false; }

void SaveGlobalSettings() {
  Application* application = GetApplication();
  // Without an application nothing is written.
  if (!application) return;
  utility::String text = "1.00\nvariable end\n";
  text += utility::FormatString("screenmode=%d\n", platform::GetScreenMode() ? 1 : 0);
  // Volumes, text speed, next-config and, below, the key lines are written as fixed values,
  // whatever the application holds.
  text += "volumeBGM=0\nvolumeVoice=0\nvolumeSE=0\ntextspeed=0.010000\nnextconfig=0\n";
  text += utility::FormatString("HandlingType=%d\n", application->GetDirectInput().GetHandlingType());
  text += "keyA=3\nkeyS=0\nkeyZ=2\nkeyX=1\n";
  text += utility::FormatString("effectcut=%d\nunread=%d\nlastsaveno=%d\n", application->GetEffectCut() ? 1 : 0,
                                application->GetSkipUnread() ? 1 : 0, application->GetLastSaveNo());
  text += "startsheet=" + application->GetStartSheet() + "\n";
  platform::WriteFileReplacing("global.dat", platform::ToCrLf(text.View()));
}

}  // namespace app
