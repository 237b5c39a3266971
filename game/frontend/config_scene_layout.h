#pragma once
// The settings scene's layout records (config_scene_layout.cpp). Every
// widget draws from the settings sheet; `sheet` is borrowed.
#include "engine/gui/layout_kit.h"
#include "engine/util/string.h"

namespace frontend {

// The two pictures the scene loads.
const utility::String& ConfigSheetName();       // every widget's picture
const utility::String& ConfigBackgroundName();  // 640 x 480, drawn under the widgets

// The key binding panel (rows by key_row: A, S, Z, X).
gui::SpriteLayout OkMarkerLayout(graphics::TiledTexture* sheet);
gui::SpriteLayout CancelMarkerLayout(graphics::TiledTexture* sheet);
gui::SpriteLayout KeyDigitLayout(graphics::TiledTexture* sheet, int row);
gui::SpriteLayout KeyLabelLayout(graphics::TiledTexture* sheet, int row);
gui::SpriteLayout KeyIconLayout(graphics::TiledTexture* sheet, int row, bool large);
gui::SpriteLayout HighlightBarLayout(graphics::TiledTexture* sheet);
// The highlight bar's motion label of a row: "STARTA" … "STARTX".
const utility::String& HighlightLabel(int row);

// The settings rows.
gui::CheckBoxLayout FullScreenBoxLayout(graphics::TiledTexture* sheet);
gui::CheckBoxLayout WindowBoxLayout(graphics::TiledTexture* sheet);
gui::SpriteLayout ScreenModeRowLayout(graphics::TiledTexture* sheet);
gui::CheckBoxLayout KeyboardBoxLayout(graphics::TiledTexture* sheet);
gui::CheckBoxLayout ControllerBoxLayout(graphics::TiledTexture* sheet);
gui::SpriteLayout ControlRowLayout(graphics::TiledTexture* sheet);
gui::SpriteLayout ControllerStripLayout(graphics::TiledTexture* sheet);
gui::SliderLayout BgmSliderLayout(graphics::TiledTexture* sheet);
gui::SliderLayout SeSliderLayout(graphics::TiledTexture* sheet);
gui::CheckBoxLayout NextBoxLayout(graphics::TiledTexture* sheet);
gui::ButtonLayout StartButtonLayout(graphics::TiledTexture* sheet);

}  // namespace frontend
