#pragma once
// A plain sprite that remembers the label its normal look plays, so that
// asking for the same label again does not restart it. The route select
// also keeps a picture name and a route label in it.
#include "engine/gui/sprite.h"

namespace gui {

class LabelSprite : public Sprite {
public:
  LabelSprite() = default;
  // A new label is stored and played on the normal look (no callback); the
  // current one again does nothing. A label the look lacks shows the
  // missing-label box (and is stored all the same).
  void SetLabel(const utility::String& label);
  const utility::String& GetLabel() const { return label_; }
  void SetRoute(const utility::String& pictureName, const utility::String& routeLabel) {
    pictureName_ = pictureName;
    routeLabel_ = routeLabel;
  }
  const utility::String& GetPictureName() const { return pictureName_; }
  const utility::String& GetRouteLabel() const { return routeLabel_; }

private:
  utility::String pictureName_;
  utility::String routeLabel_;
  utility::String label_;
};

}  // namespace gui
