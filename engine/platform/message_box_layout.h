#pragma once
// The look and the layout of a message box drawn in the game's own window:
// a panel centred on the 640 x 480 picture and sized to its text, a title
// strip, the text wrapped to the panel (a text too long for the picture is
// cut, its last line ending in "…"), and the buttons in a row below. Pure:
// the glyph advances come from the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/geometry.h"
#include "engine/platform/message_box.h"

namespace platform {

// Sizes in pixels of the picture; colours as ARGB words.
struct MessageBoxLook {
  int fontHeight;       // cell height of the glyph font
  int lineGap;          // between two text lines
  int padding;          // panel edge to the text and the buttons
  int titleHeight;      // the title strip
  int minTextWidth;
  int maxTextWidth;
  int maxLines;         // lines beyond are cut
  int textToButtons;
  int buttonMinWidth;
  int buttonHeight;
  int buttonLabelPadding;
  int buttonGap;
  int border;           // panel and button outlines
  int dimPercent;       // brightness left to the frame under the box
  uint32_t panel;
  uint32_t panelBorder;
  uint32_t titleStrip;
  uint32_t titleText;
  uint32_t text;
  uint32_t button;
  uint32_t buttonFocused;
  uint32_t buttonBorder;
  uint32_t buttonText;
};
const MessageBoxLook& GetMessageBoxLook();

// A run of CP932 text and the top left of its first character cell.
struct MessageBoxLine {
  std::string text;
  Point origin;
};

struct MessageBoxButton {
  MessageBoxResult answer = MessageBoxResult::Ok;
  std::string label;  // CP932
  Rect rect;
};

struct MessageBoxLayout {
  Rect panel;
  Rect titleStrip;
  MessageBoxLine title;
  std::vector<MessageBoxLine> lines;
  std::vector<MessageBoxButton> buttons;  // left to right; the first is the default answer
  int cancelButton = 0;                   // the one Escape and the pad's cancel button choose
  // The button under a picture point, or -1.
  int ButtonAt(Point p) const;
  // The button that gives `answer`, or -1.
  int ButtonOf(MessageBoxResult answer) const;
};

// The advance in pixels of one character, given by its CP932 code (lead byte
// x 256 + trail byte for a double-byte character, else the byte).
using GlyphAdvance = std::function<int(uint32_t cp932Code)>;

// The characters of a CP932 text, as codes; a lead byte at the very end stands alone.
std::vector<uint32_t> Cp932Codes(std::string_view text);

MessageBoxLayout LayOutMessageBox(const MessageBoxRequest& request, const GlyphAdvance& advance,
                                  const MessageBoxLook& look = GetMessageBoxLook());

}  // namespace platform
