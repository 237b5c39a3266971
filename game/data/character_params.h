#pragma once
// The 技量, 魔力 and 霊感 of one character at the seven condition steps.
#include <array>

namespace data {

class CharacterParams {
public:
  static constexpr int kSteps = 7;

  // `step` is 0 … 6; anything else throws std::out_of_range.
  int GetSkill(int step) const { return rows_.at(0).at(step); }
  int GetMagic(int step) const { return rows_.at(1).at(step); }
  int GetSpirit(int step) const { return rows_.at(2).at(step); }
  void SetSkill(int step, int value) { rows_.at(0).at(step) = value; }
  void SetMagic(int step, int value) { rows_.at(1).at(step) = value; }
  void SetSpirit(int step, int value) { rows_.at(2).at(step) = value; }

  // Row kind 0 技量, 1 魔力, 2 霊感 (the order of the parameter file).
  void Set(int kind, int step, int value) { rows_.at(kind).at(step) = value; }
  void Clear() { rows_ = {}; }

private:
  std::array<std::array<int, kSteps>, 3> rows_{};
};

}  // namespace data
