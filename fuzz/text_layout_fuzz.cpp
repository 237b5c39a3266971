// Message text: the ruby markup, the cutting into display lines and the
// layout of the first page into the message window, with every later page.
#include "fuzz/fuzz_support.h"
#include "game/story/message_window.h"
#include "game/story/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::QuietBoxes();
  const utility::String text = utility::String::FromBytes(fuzzing::Text(data, size));
  story::RubyText ruby = story::ParseRuby(text);
  (void)story::SplitTextLines(ruby.shown, ruby.spans);

  story::MessageWindow window;
  if (!story::ShowText(window, text, "01_00.csv", 0)) return 0;
  story::TextPage page;
  // Each call takes up to three pending lines, so the text bounds the loop.
  for (size_t i = 0; i <= size && story::ShowPendingLines(window, page); ++i) {
  }
  return 0;
}
