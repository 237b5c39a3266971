#include "game/a/a_scene.h"
