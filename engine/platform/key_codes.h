#pragma once
// Keyboard key numbers as the game reads them: the DirectInput key codes
// (PC scan codes; extended keys have 0x80 added). Only the keys the game
// names are listed here; the platform maps the rest of the keyboard too.
namespace platform::dik {

constexpr int kEscape = 1;
constexpr int kY = 21;
constexpr int kEnter = 28;
constexpr int kA = 30;
constexpr int kS = 31;
constexpr int kZ = 44;
constexpr int kX = 45;
constexpr int kN = 49;
constexpr int kNumpadEnter = 156;
constexpr int kUp = 200;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kDown = 208;

}  // namespace platform::dik
