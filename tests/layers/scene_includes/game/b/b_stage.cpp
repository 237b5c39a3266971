#include "engine/gui/exit_confirm_dialog.h"
#include "game/a/a_scene.h"
