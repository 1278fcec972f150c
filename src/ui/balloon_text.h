#pragma once
// Balloon windows: a few lines of text in a box sized to fit them.
// UIBalloonText paints an opaque box; UITransBalloonText leaves its surface
// transparent and asks for a translucent backdrop behind the text (the
// tooltip of CMode::ShowBalloonText and the skill-aiming balloons).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_window.h"

class UIBalloonText : public UIWindow {
 public:
  // Breaks the text into lines of at most maxWidth bytes (whole characters)
  // and resizes the window to fit them.
  void SetText(std::string_view text, int maxWidth);
  void SetTextColor(uint32_t colour) {  // GDI order
    m_textColour = colour;
    Invalidate();
  }
  uint32_t GetTextColor() const { return m_textColour; }
  const std::vector<std::string>& GetLines() const { return m_lines; }
  void OnDraw() override;

  int m_tag = 0;  // the caller's own value (CMode::ShowBalloonText's last argument)

 protected:
  static constexpr int kFontHeight = 12;
  static constexpr int kMargin = 3;
  static constexpr int kLineGap = 2;
  virtual void PaintBackground();
  std::vector<std::string> m_lines;
  uint32_t m_textColour = 0xFFFFFF;
};

class UITransBalloonText : public UIBalloonText {
 public:
  UITransBalloonText() { m_backdropArgb = 0x88000000; }
  void SetBackdropColor(uint32_t argb) { m_backdropArgb = argb; }
  // The whole window, in screen coordinates.
  bool GetBackdropRect(UIRect* rect) override;

 protected:
  void PaintBackground() override;
};
