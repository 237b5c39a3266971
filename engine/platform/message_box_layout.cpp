/*
 * Lays out a box by plain arithmetic on the picture. The text is split into CP932 codes, wrapped
 * into runs by the caller's glyph advances, and cut to maxLines with an ellipsis. The widest of
 * the runs, the minimum text width and the button row set the panel's width. The panel is centred
 * on the screen size, and the title, lines and buttons are placed from its top left. Runs are
 * joined back into CP932 bytes, so every line keeps the game's encoding.
 */
#include "engine/platform/message_box_layout.h"

#include <algorithm>

#include "engine/platform/render_device.h"
#include "engine/util/sjis.h"
#include "engine/util/text_split.h"

namespace platform {
namespace {

constexpr MessageBoxLook kLook{
    .fontHeight = 18,
    .lineGap = 5,
    .padding = 20,
    .titleHeight = 30,
    .minTextWidth = 240,
    .maxTextWidth = 520,
    .maxLines = 12,
    .textToButtons = 20,
    .buttonMinWidth = 96,
    .buttonHeight = 30,
    .buttonLabelPadding = 16,
    .buttonGap = 16,
    .border = 2,
    .dimPercent = 45,
    .panel = 0xFF1C2333u,
    .panelBorder = 0xFFB8C4E0u,
    .titleStrip = 0xFF34436Au,
    .titleText = 0xFFFFFFFFu,
    .text = 0xFFFFFFFFu,
    .button = 0xFF2A3450u,
    .buttonFocused = 0xFF5B7BC0u,
    .buttonBorder = 0xFF8E9CC0u,
    .buttonText = 0xFFFFFFFFu,
};

constexpr uint32_t kEllipsis = 0x8163;  // "…"

// The inverse of Cp932Codes: a code above 0xFF becomes its lead byte then its trail byte, any
// other a single byte; e.g. 0x82A0 gives 0x82, 0xA0.
std::string CodeBytes(uint32_t code) {
  std::string bytes;
  if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
  bytes.push_back(static_cast<char>(code & 0xFF));
  return bytes;
}

// width is the sum of the advances of codes; Wrap and EndWithEllipsis keep the two in step.
struct Run {
  std::vector<uint32_t> codes;
  int width = 0;
};

// Breaks the text at its line feeds and wherever a line would grow past `maxWidth`.
std::vector<Run> Wrap(std::string_view text, const GlyphAdvance& advance, int maxWidth) {
  // Starts with one empty run, so an empty text still gives one line; a text ending in a line feed
  // ends in an empty line.
  std::vector<Run> runs(1);
  for (uint32_t code : Cp932Codes(text)) {
    if (code == '\r') continue;
    if (code == '\n') {
      runs.emplace_back();
      continue;
    }
    if (code == '\t') code = ' ';
    const int w = advance(code);
    // Breaks before the character that would overflow, but never leaves a run empty: a character
    // wider than maxWidth gets a run of its own, wider than the limit. E.g. limit 520, run 510,
    // next advance 18: 528 > 520, so a new run starts.
    if (runs.back().width + w > maxWidth && !runs.back().codes.empty()) runs.emplace_back();
    runs.back().codes.push_back(code);
    runs.back().width += w;
  }
  return runs;
}

// Cuts the run so that it and the ellipsis after it fit `maxWidth`.
void EndWithEllipsis(Run& run, const GlyphAdvance& advance, int maxWidth) {
  const int ellipsis = advance(kEllipsis);
  // If even the ellipsis alone is wider than maxWidth, the run ends up as the ellipsis only.
  while (!run.codes.empty() && run.width + ellipsis > maxWidth) {
    run.width -= advance(run.codes.back());
    run.codes.pop_back();
  }
  run.codes.push_back(kEllipsis);
  run.width += ellipsis;
}

std::string Join(const Run& run) {
  std::string out;
  for (uint32_t code : run.codes) out += CodeBytes(code);
  return out;
}

int Width(std::string_view text, const GlyphAdvance& advance) {
  int width = 0;
  for (uint32_t code : Cp932Codes(text)) width += advance(code);
  return width;
}

std::vector<MessageBoxButton> ButtonsOf(MessageBoxButtons buttons) {
  using R = MessageBoxResult;
  switch (buttons) {
    case MessageBoxButtons::OkCancel:
      // LayOutMessageBox makes the last button of each list the cancel button, so Cancel and No
      // must come second.
      return {{R::Ok, "OK", {}}, {R::Cancel, std::string(SJ("キャンセル").View()), {}}};
    case MessageBoxButtons::YesNo:
      return {{R::Yes, std::string(SJ("はい").View()), {}}, {R::No, std::string(SJ("いいえ").View()), {}}};
    case MessageBoxButtons::Ok:
      break;
  }
  return {{R::Ok, "OK", {}}};
}

}  // namespace

const MessageBoxLook& GetMessageBoxLook() { return kLook; }

int MessageBoxLayout::ButtonAt(Point p) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].rect.Contains(p.x, p.y)) return static_cast<int>(i);
  }
  return -1;
}

int MessageBoxLayout::ButtonOf(MessageBoxResult answer) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].answer == answer) return static_cast<int>(i);
  }
  return -1;
}

std::vector<uint32_t> Cp932Codes(std::string_view text) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead byte at the text's very end has no trail byte and falls to the single-byte branch.
    if (utility::IsCp932LeadByte(lead) && i + 1 < text.size()) {
      codes.push_back(uint32_t{lead} << 8 | static_cast<unsigned char>(text[++i]));
    } else {
      codes.push_back(lead);
    }
  }
  return codes;
}

MessageBoxLayout LayOutMessageBox(const MessageBoxRequest& request, const GlyphAdvance& advance,
                                  const MessageBoxLook& look) {
  MessageBoxLayout layout;
  std::vector<Run> runs = Wrap(request.text, advance, look.maxTextWidth);
  // E.g. with 12 as the limit, a text wrapping to 15 runs keeps the first 12, the twelfth ending
  // in the ellipsis.
  if (static_cast<int>(runs.size()) > look.maxLines) {
    runs.resize(static_cast<size_t>(look.maxLines));
    EndWithEllipsis(runs.back(), advance, look.maxTextWidth);
  }
  int textWidth = look.minTextWidth;
  for (const Run& run : runs) textWidth = std::max(textWidth, run.width);

  layout.buttons = ButtonsOf(request.buttons);
  // With a lone OK button, that button is also the cancel button.
  layout.cancelButton = static_cast<int>(layout.buttons.size()) - 1;
  // Starts at minus one gap, so n buttons add n widths and n - 1 gaps; e.g. two buttons 96 wide:
  // -16 + 112 + 112 = 208.
  int rowWidth = -look.buttonGap;
  for (MessageBoxButton& b : layout.buttons) {
    b.rect.width = std::max(look.buttonMinWidth, Width(b.label, advance) + 2 * look.buttonLabelPadding);
    b.rect.height = look.buttonHeight;
    rowWidth += b.rect.width + look.buttonGap;
  }
  textWidth = std::max(textWidth, rowWidth);

  const int lineStep = look.fontHeight + look.lineGap;
  // n lines take n steps less the gap after the last; e.g. 3 lines: 3 * 23 - 5 = 64.
  const int textHeight = static_cast<int>(runs.size()) * lineStep - look.lineGap;
  Rect& panel = layout.panel;
  panel.width = textWidth + 2 * look.padding;
  // With kLook, one line gives 30 + 20 + 18 + 20 + 30 + 20 = 138 high; the minimum text width
  // gives a panel 280 wide, placed at x = (640 - 280) / 2 = 180.
  panel.height = look.titleHeight + look.padding + textHeight + look.textToButtons + look.buttonHeight + look.padding;
  panel.x = (kScreenWidth - panel.width) / 2;
  panel.y = (kScreenHeight - panel.height) / 2;

  layout.titleStrip = {panel.x, panel.y, panel.width, look.titleHeight};
  // Only the title's first run is kept; when the whole title measures wider (it wrapped or holds a
  // line feed), that run is cut to end in the ellipsis.
  Run title = Wrap(request.title, advance, textWidth).front();
  if (Width(request.title, advance) > title.width) EndWithEllipsis(title, advance, textWidth);
  layout.title = {Join(title), {panel.x + look.padding, panel.y + (look.titleHeight - look.fontHeight) / 2}};

  const int textTop = panel.y + look.titleHeight + look.padding;
  for (size_t i = 0; i < runs.size(); ++i) {
    layout.lines.push_back({Join(runs[i]), {panel.x + look.padding, textTop + static_cast<int>(i) * lineStep}});
  }
  // Since textWidth is at least rowWidth, the centred row never starts closer than the padding to
  // the panel's left edge.
  int x = panel.x + (panel.width - rowWidth) / 2;
  const int buttonTop = panel.GetBottom() - look.padding - look.buttonHeight;
  for (MessageBoxButton& b : layout.buttons) {
    b.rect.x = x;
    b.rect.y = buttonTop;
    x += b.rect.width + look.buttonGap;
  }
  return layout;
}

}  // namespace platform
