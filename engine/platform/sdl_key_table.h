#pragma once
// SDL scancodes and the game's key numbers (key_codes.h), both ways
// (internal to engine/platform: the keyboard and the box in the window read it).

namespace platform {

// The key number of an SDL scancode; 0 for a key without one.
int ScancodeToKey(int sdlScancode);
// The first SDL scancode of key number `key`; 0 (SDL_SCANCODE_UNKNOWN) for none.
int KeyToScancode(int key);

}  // namespace platform
