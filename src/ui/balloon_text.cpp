#include "ui/balloon_text.h"

#include <algorithm>

#include "ui/markup.h"
#include "ui/ui_surface.h"

void UIBalloonText::SetText(std::string_view text, int maxWidth) {
  m_lines.clear();
  SplitTextLines(text, m_lines, std::max(maxWidth, 1));
  int width = 0;
  for (const std::string& line : m_lines) width = std::max(width, GetTextWidth(line, 0, 0, kFontHeight, false));
  const int lineCount = static_cast<int>(m_lines.size());
  const int height = lineCount * kFontHeight + std::max(lineCount - 1, 0) * kLineGap;
  Resize(width + 2 * kMargin, height + 2 * kMargin);
}

void UIBalloonText::PaintBackground() {
  ClearDC(0xFFFFFFFF);
  DrawBox(0, 0, m_w, m_h, 0xFF000000);
}

void UIBalloonText::OnDraw() {
  PaintBackground();
  int y = kMargin;
  for (const std::string& line : m_lines) {
    TextOut(kMargin, y, line, 0, 0, kFontHeight, m_textColour, false);
    y += kFontHeight + kLineGap;
  }
}

bool UITransBalloonText::GetBackdropRect(UIRect* rect) {
  if (!rect) return false;
  int x = 0, y = 0;
  LocalToScreen(&x, &y);
  *rect = UIRect{x, y, x + m_w, y + m_h};
  return true;
}

void UITransBalloonText::PaintBackground() { ClearDC(kColorKey); }
