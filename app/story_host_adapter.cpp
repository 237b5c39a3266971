#include "app/story_host_adapter.h"

#include "app/application.h"

namespace app {

bool ApplicationStoryHost::GetSkipMode() const { return application_.GetSkipMode(); }
void ApplicationStoryHost::SetSkipMode(bool on) { application_.SetSkipMode(on); }
bool ApplicationStoryHost::GetSkipUnread() const { return application_.GetSkipUnread(); }
int ApplicationStoryHost::GetGameState() const { return application_.GetGameState(); }
bool ApplicationStoryHost::IsStreamPlaying(int channel) const {
  return application_.GetSoundPlayer().IsStreamPlaying(channel);
}
void ApplicationStoryHost::CloseStream(int channel) { application_.GetSoundPlayer().CloseStream(channel); }
int ApplicationStoryHost::GetTransitionState() const { return application_.GetTransition().GetState(); }

}  // namespace app
