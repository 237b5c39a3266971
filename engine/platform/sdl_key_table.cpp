/*
 * Maps SDL scancodes to the game's key numbers through one table with an entry for every scancode.
 * The letter rows, digits and F1 to F10 are filled by position, then the listed keys are added.
 * Lookups in the scancode direction index the table, and those in the key direction search it.
 */
#include "engine/platform/sdl_key_table.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "engine/platform/key_codes.h"

namespace platform {
namespace {

struct KeyMapping {
  SDL_Scancode scancode;
  int key;
};

// The keys outside the letter, digit and function-key rows.
constexpr KeyMapping kKeyMappings[] = {
    {SDL_SCANCODE_ESCAPE, dik::kEscape},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, dik::kEnter},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, dik::kNumpadEnter},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, dik::kUp},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, dik::kLeft},
    {SDL_SCANCODE_RIGHT, dik::kRight},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, dik::kDown},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

// An unmapped scancode, including SDL_SCANCODE_UNKNOWN, holds 0, and every lookup reads 0 as no
// key.
struct KeyTable {
  uint8_t keys[SDL_NUM_SCANCODES] = {};

  KeyTable() {
    // Traced: Q is 16 and P is 25, A is 30 and L is 38, Z is 44 and M is 50.
    RowOf("QWERTYUIOP", 16);
    RowOf("ASDFGHJKL", 30);
    RowOf("ZXCVBNM", 44);
    // Traced: scancodes 1 to 9 give 2 to 10, and 0 gives 11 after them.
    for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(2 + i);
    keys[SDL_SCANCODE_0] = 11;
    // Traced: F1 to F10 give 59 to 68; F11 and F12 come from the list.
    for (int i = 0; i < 10; ++i) keys[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(59 + i);
    // The list is applied last, so any entry in it replaces a row's value for the same scancode.
    for (const KeyMapping& m : kKeyMappings) keys[m.scancode] = static_cast<uint8_t>(m.key);
  }

  // Letters by their position on the keyboard: scancodes A to Z are in alphabet order.
  void RowOf(std::string_view letters, int first) {
    for (char c : letters) keys[SDL_SCANCODE_A + (c - 'A')] = static_cast<uint8_t>(first++);
  }
};

// As a function-local static, the table is built once on first use, and that first use may come
// from the event watch on any thread.
const KeyTable& Table() {
  static const KeyTable table;
  return table;
}

}  // namespace

int ScancodeToKey(int sdlScancode) {
  // Out-of-range scancodes give 0 instead of reading past the table.
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return Table().keys[sdlScancode];
}

int KeyToScancode(int key) {
  // Key 0 is refused up front, because every unmapped scancode holds 0 and would match it.
  if (key == 0) return 0;
  // The search is linear, and the lowest scancode holding the key wins.
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (Table().keys[scancode] == key) return scancode;
  }
  return 0;
}

}  // namespace platform
