#pragma once
// Process-wide state that the frame loop, the window procedure, the input
// module and the scenes share (main thread only): who receives events, the
// exit-dialog protocol and the time of the last user activity.
#include <cstdint>

#include "engine/gui/scene.h"
#include "engine/util/string.h"

namespace gui {

// The receiver of window and input events and its copied handler table.
Scene** GetActiveScene();
SceneHandlerTable* GetActiveHandlers();
// Makes `scene` the receiver of events (Scene::Activate into the two above).
inline void MakeActive(Scene& scene) { scene.Activate(GetActiveScene(), GetActiveHandlers()); }
// The exit dialog while it is shown, and its table.
Scene** GetOverlayScene();
SceneHandlerTable* GetOverlayHandlers();

// ExitRequest: set by the Escape key, taken by the frame.
void RequestExitDialog(bool request);
bool GetExitRequest();

// ExitDialogState: kNone no dialog; kOpen dialog shown, events go to the
// overlay; kConfirmed exit confirmed, the window closes without asking again.
enum class ExitDialogState : int { kNone = 0, kOpen = 1, kConfirmed = 2 };
ExitDialogState GetExitDialogState();
void SetExitDialogState(ExitDialogState state);

// LastActivityTime: milliseconds of the clock service at the last user activity.
int GetLastActivityTime();
void SetLastActivityTime(int ms);
// Records activity now unless the application is busy (start-up, screen-mode switch). Returns 0.
int TouchActivity();
// The application's busy flag (true from start until start-up is complete).
void SetBusy(bool busy);
bool IsBusy();

// Four debug text lines (0 to 3) that the battle writes; nothing shows them.
utility::String GetDebugText(int index);
void SetDebugText(int index, const utility::String& text);

// Clears everything above to its start values (tests, and a second run in one process).
void ResetFrameState();

}  // namespace gui
