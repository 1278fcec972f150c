#pragma once
// The saved place of a window that folds to its title row: the rectangle and
// the height to unfold to ("<NAME>.ORGHEIGHT"). A record whose rectangle
// lies off the screen, or whose heights are not positive, goes back to the
// window's default place (computed for the screen at hand). The fold toggle
// the status and equipment windows share lives here too. Main thread only.

#include <string>

#include "ui/window_layout.h"

class UIWindow;

class FoldingLayoutRecord : public UILayoutRecord {
 public:
  // The default place is (CenterToScreenWidth(185), ScaleToScreenHeight(300))
  // at w x h, worked out when the record is reset.
  FoldingLayoutRecord(std::string name, int w, int h);
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;
  // Back to the default place and size, unfolded.
  void ResetToDefault();

  int fullHeight = 0;
};

// Height 17 is the folded window (only its title row).
inline constexpr int kFoldedHeight = 17;

// Folded: back to fullHeight; otherwise fullHeight := the height and down to
// the title row. Then on top, and the docked windows below follow the height
// change.
void ToggleFold(UIWindow& wnd, int& fullHeight);
// The windows docked below follow the window's change of height from
// before (nothing when it did not change).
void FollowHeightChange(UIWindow& wnd, int before);
