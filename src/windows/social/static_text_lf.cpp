#include "windows/social/static_text_lf.h"

#include <algorithm>
#include <vector>

#include "ui/ui_surface.h"

UIStaticText_LF::~UIStaticText_LF() = default;

void UIStaticText_LF::SetText(const std::string& text) {
  m_text = text;
  std::vector<std::string> lines;
  SplitTextToLines(lines, m_text, m_w, m_fontFace, m_fontHeight, m_bold);
  const int n = std::max<int>(1, static_cast<int>(lines.size()));
  Resize(m_w, n * m_fontHeight + (n - 1) * m_lineGap);
  Invalidate();
}

void UIStaticText_LF::OnDraw() {
  ClearDC(kColorKey);
  std::vector<std::string> lines;
  SplitTextToLines(lines, m_text, m_w, m_fontFace, m_fontHeight, m_bold);
  int y = 0;
  for (const std::string& line : lines) {
    switch (m_alignment) {
      case kAlignRight:
        // Lines end at the control's right edge (at x 0 they would fall off it).
        TextOutRightAligned(m_w, y, line, 0, m_fontFace, m_fontHeight, m_colour, m_bold);
        break;
      case kAlignCentre:
        TextOutCentered(0, y, line, m_w, m_fontFace, m_fontHeight, m_colour, m_bold);
        break;
      default:
        TextOut(0, y, line, 0, m_fontFace, m_fontHeight, m_colour, m_bold);
        break;
    }
    y += m_fontHeight + m_lineGap;
  }
}

void UIStaticText_LF::OnLBtnDown(int x, int y) {
  if (m_parent) m_parent->OnLBtnDown(x, y);
}

void UIStaticText_LF::OnLBtnUp(int x, int y) {
  if (m_parent) m_parent->OnLBtnUp(x, y);
}

void UIStaticText_LF::OnWheel(int delta) {
  if (m_parent) m_parent->OnWheel(delta);
}
