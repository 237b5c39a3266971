// The game context as scenes use it: through the recording fake, and the
// rule that nothing reaches an application that is not there.
#include "game/core/game_context.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/game/core/probe_scene.h"
#include "tests/support/recording_context.h"

namespace core {
namespace {

using testsupport::RecordingContext;

TEST(GameContextTest, AProbeSceneReachesTheApplicationOnlyThroughTheContext) {
  RecordingContext context([](SceneSlot) { return std::make_unique<gui::Scene>(); });
  context.frameTime = 33;
  context.PutScene(SceneSlot::kMap, std::make_unique<gui::Scene>());
  coreprobe::ProbeScene probe;
  probe.Run();
  EXPECT_EQ(probe.SeenFrameTime(), 33);
  EXPECT_EQ(context.calls, (std::vector<std::string>{"SetGameState 14", "Recreate Camp", "Free Map"}));
  EXPECT_EQ(context.GetGameState(), GameState::kCamp);
  EXPECT_NE(context.GetScene(SceneSlot::kCamp), nullptr);
  EXPECT_EQ(context.GetScene(SceneSlot::kMap), nullptr);
}

TEST(GameContextTest, WithoutAContextScenesGetAnErrorNotACrash) {
  ASSERT_FALSE(HasContext());
  EXPECT_THROW(GetContext(), std::logic_error);
  {
    RecordingContext context;
    EXPECT_EQ(&GetContext(), &context);
  }
  EXPECT_FALSE(HasContext());  // the fake removes itself
}

}  // namespace
}  // namespace core
