/*
 * Loads a scenario sheet into ScenarioLines, looks up and assigns script variables, steps the
 * current line's tag column through its TagPhase, and keeps the two layer-animation slots.
 * LoadScript sets the lines and the line count before it checks the sheet result, so the lines
 * read before a bad row stay loaded. RunTagColumn only ever moves the phase to Queued or Done, so
 * a new line needs SetTagPhase(NotParsed) before its column is parsed.
 */
#include "game/story/scenario_player.h"

#include "engine/platform/csv_text.h"
#include "engine/platform/log.h"
#include "engine/util/sjis.h"
#include "game/data/data_errors.h"
#include "game/story/command_registry.h"
#include "game/story/expression.h"
#include "game/story/tag_commands.h"

namespace story {

ScenarioPlayer::ScenarioPlayer() = default;

// The game's overload reads through platform::LoadCsvText; the other overload takes any
// SheetSource.
bool ScenarioPlayer::LoadScript(const utility::String& name) { return LoadScript(name, platform::LoadCsvText); }

bool ScenarioPlayer::LoadScript(const utility::String& name, const SheetSource& source) {
  utility::CsvRows rows;
  // A failed fetch returns before anything changes, so the previous sheet name and lines stay.
  if (!source(name, rows)) return false;
  sheetFileName_ = name;
  // Clearing first keeps a partial read from mixing with the previous sheet's lines.
  ScenarioLines.clear();
  lineCount_ = 0;
  const ScenarioSheetResult result = ReadScenarioRows(rows, ScenarioLines);
  // The count is taken before the result is checked, so on failure it still matches the rows that
  // were kept.
  lineCount_ = static_cast<int>(ScenarioLines.size());
  if (!result.ok) {
    data::ReportFieldMismatch(name);
    return false;
  }
  return true;
}

ScriptVariable* ScenarioPlayer::FindVariable(const utility::String& name) {
  // Locals are searched before globals, so a local hides a global of the same name; within a list
  // the first match wins.
  for (auto* list : {&localVariables_, &globalVariables_}) {
    for (ScriptVariable& variable : *list) {
      if (variable.name == name) return &variable;
    }
  }
  return nullptr;
}

int ScenarioPlayer::SetVariable(const utility::String& name, double value) {
  ScriptVariable* variable = FindVariable(name);
  if (!variable) return 1;
  variable->value = value;
  return 0;
}

int ScenarioPlayer::EvaluateAssignment(const utility::String& text) {
  // GetName is the variable the text assigns to; names in the expression are looked up through
  // FindVariable.
  const ExprEvaluator evaluator(text.View(), [this](const utility::String& name) { return FindVariable(name); });
  // An evaluation error is logged first, then falls through to the same data error as a target
  // with no variable; both return 1.
  if (evaluator.GetResult().ok) {
    if (ScriptVariable* variable = FindVariable(evaluator.GetName())) {
      variable->value = evaluator.GetValue();
      return 0;
    }
  } else {
    platform::WriteLog(evaluator.GetResult().ErrorText().View());
  }
  data::ReportDataError(utility::FormatString(SJ("変数管理が不正です。%s\n").GetText(), text.GetText()));
  return 1;
}

bool ScenarioPlayer::RunTagColumn(const utility::String& column) {
  // An empty column is never parsed: the phase stays NotParsed and ExecuteNext alone decides the
  // result.
  if (tagPhase_ == TagPhase::NotParsed && !column.IsEmpty()) {
    ScriptCommands.Parse(column);
    tagPhase_ = TagPhase::Queued;
  }
  if (tagPhase_ != TagPhase::Done) {
    const ScopedTagCommandTarget running(*this);
    // Returning here leaves the phase Queued, so the line's next execution runs the queue again
    // without parsing the column again.
    if (ScriptCommands.ExecuteNext()) return true;
  }
  tagPhase_ = TagPhase::Done;
  return false;
}

gui::AnimationGroupSet* ScenarioPlayer::GetLayerAnimation(int i) const {
  // Indices other than 0 and 1 give null instead of reading outside the two slots.
  return (i == 0 || i == 1) ? layerAnimations_[static_cast<size_t>(i)] : nullptr;
}

void ScenarioPlayer::SetLayerAnimation(int i, gui::AnimationGroupSet* animation) {
  if (i == 0 || i == 1) layerAnimations_[static_cast<size_t>(i)] = animation;
}

}  // namespace story
