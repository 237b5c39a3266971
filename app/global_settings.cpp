#include "app/global_settings.h"

#include <algorithm>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/util/sjis.h"
#include "engine/util/text_split.h"

namespace app {
namespace {

void AddLine(std::string& text, const utility::String& line) {
  text += line.Bytes();
  text += '\n';
}

// Only pad buttons 0 to 8 give events: a binding outside them would disable
// its game button for good, so such a value keeps the binding as it was.
void SetPadButton(std::optional<int>& binding, int value) {
  if (value >= 0 && value <= 8) binding = value;
}

// The range the settings scene sets, in hundredths of a decibel: silence to
// full. A value outside it would overflow the mixer's arithmetic.
int StreamVolume(const utility::String& value) { return std::clamp(value.ToInt(), -9600, 0); }

}  // namespace

const utility::String& GlobalSettingsWriteFailure() { return SJ("global.dat の書き込みに失敗しました。"); }

std::string FormatGlobalSettings(const GlobalSettings& s) {
  using utility::FormatString;
  std::string text;
  AddLine(text, "1.00");
  for (const auto& v : s.variables) AddLine(text, v.name + FormatString("=%f", v.value));
  AddLine(text, "variable end");
  AddLine(text, FormatString("screenmode=%d", s.screenMode));
  AddLine(text, FormatString("volumeBGM=%d", s.volumeBgm));
  AddLine(text, FormatString("volumeVoice=%d", s.volumeVoice));
  AddLine(text, FormatString("volumeSE=%d", s.volumeSe));
  AddLine(text, FormatString("textspeed=%f", s.textSpeed));
  AddLine(text, FormatString("nextconfig=%d", s.nextConfig));
  AddLine(text, FormatString("HandlingType=%d", s.handlingType));
  AddLine(text, FormatString("keyA=%d", s.padButtons[0]));
  AddLine(text, FormatString("keyS=%d", s.padButtons[1]));
  AddLine(text, FormatString("keyZ=%d", s.padButtons[2]));
  AddLine(text, FormatString("keyX=%d", s.padButtons[3]));
  AddLine(text, FormatString("effectcut=%d", s.effectCut));
  AddLine(text, FormatString("unread=%d", s.unread));
  AddLine(text, FormatString("lastsaveno=%d", s.lastSaveNo));
  AddLine(text, "startsheet=" + s.startSheet);
  return platform::ToCrLf(text);
}

bool SaveGlobalSettings(const GlobalSettings& settings) {
  if (platform::WriteFileReplacing(kGlobalSettingsFile, FormatGlobalSettings(settings))) return true;
  platform::WriteLog(GlobalSettingsWriteFailure().View());
  return false;
}

bool ParseGlobalSettings(std::string_view bytes, GlobalSettingsUpdate& update) {
  // Text mode: CR LF arrives as LF; lines come in reads of at most 255 bytes.
  const auto reads = utility::SplitTextReads(platform::FromCrLf(bytes));
  if (reads.empty() || reads[0].reachedEnd) return false;
  update.presetsApplied = true;  // the first line itself is not interpreted

  bool inVariables = true;
  utility::String key;
  utility::String value;
  for (size_t i = 1; i < reads.size(); ++i) {
    utility::SplitKeyValue(reads[i].text, key, value);
    if (inVariables) {
      if (key == "variable end") {
        inVariables = false;
      } else {
        update.variables.push_back({key, value.ToDouble()});
      }
      continue;
    }
    const std::string& k = key.Bytes();
    if (k == "screenmode") {
      update.windowedSetting = value.ToInt() != 0;
    } else if (k == "volumeBGM") {
      update.streamVolumes[0] = StreamVolume(value);
    } else if (k == "volumeVoice") {
      update.streamVolumes[1] = StreamVolume(value);
    } else if (k == "volumeSE") {
      update.streamVolumes[2] = StreamVolume(value);
      update.streamVolumes[3] = update.streamVolumes[2];
    } else if (k == "nextconfig") {
      update.nextConfig = value.ToInt() != 0;
    } else if (k == "HandlingType") {
      update.handlingType = value.ToInt();
    } else if (k == "keyA") {
      SetPadButton(update.padButtons[0], value.ToInt());
    } else if (k == "keyS") {
      SetPadButton(update.padButtons[1], value.ToInt());
    } else if (k == "keyZ") {
      SetPadButton(update.padButtons[2], value.ToInt());
    } else if (k == "keyX") {
      SetPadButton(update.padButtons[3], value.ToInt());
    } else if (k == "lastsaveno") {
      update.lastSaveNo = value.ToInt();
    } else if (k == "startsheet") {
      update.startSheet = value;
    }
    // Any other key ("textspeed", "effectcut", "unread" among them) is ignored.
  }
  return true;
}

bool LoadGlobalSettings(GlobalSettingsUpdate& update) {
  auto bytes = platform::ReadWholeFile(kGlobalSettingsFile);
  if (!bytes) return false;
  return ParseGlobalSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), update);
}

}  // namespace app
