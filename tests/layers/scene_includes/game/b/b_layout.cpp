#include "game/a/a_scene_layout.h"
