// A whole scenario sheet played: its lines run through the tag commands, the
// expressions and the message text on a manual clock, with the player
// pressing "next" now and then, against the recording story host.
#include <memory>
#include <string_view>

#include "engine/platform/clock.h"
#include "engine/util/text_split.h"
#include "fuzz/fuzz_support.h"
#include "game/story/message_window.h"
#include "game/story/scenario_player.h"
#include "tests/game/story/fake_story_host.h"

namespace {

// Ten seconds of play at 60 frames a second: enough for the waits and
// transitions a short sheet asks for, short enough to stay fast.
constexpr int kFrames = 600;
constexpr int kFrameMs = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::QuietBoxes();
  static platform::ManualClock clock;
  platform::SetClock(&clock);
  story::testing::FakeStoryHost host;
  story::MessageWindow window;
  story::ScenarioPlayer player;
  player.SetMessageWindow(&window);
  player.SetStoryHost(&host);

  // As the game loads a sheet: the file's last byte gives way to the terminator.
  const std::string_view bytes = fuzzing::Text(data, size);
  const utility::String text = utility::String::FromBytes(bytes.substr(0, bytes.empty() ? 0 : bytes.size() - 1));
  // Only the first sheet comes from the input; a sheet a line jumps to is looked for on disk and is missing.
  player.Start("01_00.csv", [&text](const utility::String&, utility::CsvRows& rows) {
    utility::SplitCsvText(text, rows);
    return true;
  });
  // The low bits of the input's length say how often the player presses "next".
  const int pressEvery = 1 + static_cast<int>(size % 7);
  for (int frame = 0; frame < kFrames && player.GetLineState() != story::LineState::Idle; ++frame) {
    clock.AdvanceMs(kFrameMs);
    player.Update(kFrameMs);
    if (frame % pressEvery == 0) player.Proceed();
    host.calls.clear();
  }
  platform::SetClock(nullptr);
  return 0;
}
