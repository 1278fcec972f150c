#include "ui/controls/text_button.h"

#include <cstring>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

UITextButton::UITextButton() = default;
UITextButton::~UITextButton() = default;

void UITextButton::SetText(const char* text, int colour, int fontFace, int fontHeight, bool outline, bool underline) {
  m_caption = text ? text : "";
  m_shownText = m_caption;
  m_normalColour = m_overColour = m_currentColour = static_cast<uint32_t>(colour);
  m_fontFace = fontFace;
  m_fontHeight = fontHeight;
  m_outline = outline;
  m_underline = underline;
  const int width = static_cast<int>(m_caption.size()) * fontHeight / 2 + 12 + (outline ? 4 : 0);
  const int height = fontHeight + 2;
  Resize(width, height);
  OnCreate(width, height);
  OnCreate2(width, height);
}

void UITextButton::FitToText() {
  if (m_caption.empty()) return;
  m_shownText = m_caption;
  const int width = GetTextWidth(m_caption, 0, m_fontFace, m_fontHeight, m_outline != 0);
  Resize(width + 2, m_fontHeight + 2);
}

void UITextButton::SetWidthEllipsis(int width, int height) {
  if (m_caption.empty()) return;
  FitToText();
  if (width >= m_w) return;
  m_shownText = ShortenText(m_caption, width, m_fontFace, m_fontHeight, m_outline != 0);
  Resize(width, height);
}

void UITextButton::SetCurrentColor(uint32_t colour) {
  m_currentColour = colour;
  Invalidate();
}

void UITextButton::MoveCentered(int w, int h) {
  Move(static_cast<int>((w - m_w) * 0.5 + m_x), static_cast<int>((h - m_h) * 0.5 + m_y));
}

void UITextButton::OnDraw() {
  ClearDC(kColorKey);
  if (m_parent) m_parent->Invalidate();  // a parent drawn from its own surface picks the change up
  if (m_outline) {
    TextOutWithOutline(1, 1, m_shownText, 0, m_currentColour, m_outlineColour, m_fontFace, m_fontHeight, true);
  } else {
    TextOut(1, 1, m_shownText, 0, m_fontFace, m_fontHeight, m_currentColour, false);
  }
  if (m_underline) FillRect(0, m_h - 1, m_w, 1, m_currentColour);
}

void UITextButton::OnMouseMove(int x, int y) {
  if (m_disabled) return;
  int state = 0;
  if (IsInside(x, y)) {
    m_currentColour = m_overColour;
    state = HoldsCapture() ? 2 : 1;
  } else {
    m_currentColour = m_normalColour;
  }
  if (state != m_state) {
    m_state = state;
    Invalidate();
  }
}

void UITextButton::OnMouseHover(int x, int y) {
  if (m_parent) m_parent->OnMouseHover(x + m_x, y + m_y);
  UIButton::OnMouseHover(x, y);
}

void UITextButton::Release(int x, int y, int message) {
  if (m_disabled || !HoldsCapture()) return;
  if (BeginRelease(x, y) && m_parent) m_parent->SendMsg(this, message, m_id, m_textDataValue, 0, 0);
  EndPress();
}

void UITextButton::OnLBtnUp(int x, int y) { Release(x, y, kMsgTextButtonClick); }
void UITextButton::OnRBtnUp(int x, int y) { Release(x, y, kMsgTextButtonRightClick); }

void UITextButton::OnRBtnDown(int x, int y) {
  if (m_disabled) return;
  if (m_parent) m_parent->SendMsg(this, kMsgTextButtonRightClick, m_id, m_textDataValue, 0, 0);
  Invalidate();
}

UITVTextButton::~UITVTextButton() = default;

void UITVTextButton::SetText(const std::string& text) {
  m_caption = text;
  FitToText();
}

void UITVTextButton::FitToText() {
  if (m_caption.empty()) return;
  m_shownText = m_caption;
  const int tw = GetTextWidth(m_caption, 0, m_fontFace, m_fontHeight, m_outline != 0);
  const int th = m_fontHeight;
  if (m_frame) {
    Resize(tw + 4, th + 4);
  } else {
    Resize(tw + 2, th + 2);
  }
}

void UITVTextButton::SetWidth(int w, int h) {
  if (w == m_w || m_caption.empty()) return;
  m_shownText = m_caption;
  int extra = 4;
  if (w < m_w) {
    m_shownText = ShortenText(m_caption, w - 2, m_fontFace, m_fontHeight, m_outline != 0);
    extra = 2;
  } else {
    w = GetTextWidth(m_caption, 0, m_fontFace, m_fontHeight, m_outline != 0);
  }
  Resize(m_frame ? w + extra : w + extra - 2, h);
}

void UITVTextButton::SetHighlight(bool on, int colour) {
  m_highlight = on;
  m_highlightColour = static_cast<uint32_t>(colour);
  Invalidate();
}

void UITVTextButton::OnDraw() {
  ClearDC(kColorKey);
  if (m_parent) m_parent->Invalidate();
  if (m_background) {
    if (m_frame) DrawRoundBox(0, 0, m_w, m_h, m_frameColour);
    if (m_fill) {
      if (m_frame) {
        FillRect(1, 1, m_w - 2, m_h - 2, m_fillColour);
      } else {
        FillRect(0, 1, m_w, m_h - 2, m_fillColour);
      }
    }
  }
  const int x = m_frame ? 2 : 1;
  const uint32_t colour = m_highlight ? m_highlightColour : m_textColour;
  if (m_outline) {
    TextOutWithOutline(x, 2, m_shownText, 0, colour, m_outlineColour, m_fontFace, m_fontHeight, true);
  } else {
    TextOut(x, 2, m_shownText, 0, m_fontFace, m_fontHeight, colour, false);
  }
}

void UITVTextButton::OnLBtnDown(int x, int y) {
  if (m_disabled) return;
  m_state = 2;
  Invalidate();
  if (m_parent) {
    m_parent->SendMsg(this, kMsgNodePress, Node(), 0, 0, 0);
    m_pressNotified = 1;
  }
}

void UITVTextButton::OnLBtnDblClk(int x, int y) {
  if (m_disabled) return;
  m_state = 1;
  if (m_parent) m_parent->SendMsg(this, kMsgNodeDblClk, Node(), x, y, 0);
  Invalidate();
}

void UITVTextButton::OnMouseMove(int x, int y) {
  if (m_disabled) return;
  if (IsInside(x, y)) {
    if (m_state != 1) {
      m_state = 1;
      if (!m_pressNotified && m_parent) m_parent->SendMsg(this, kMsgNodeHover, Node(), 0, 0, 0);
    }
  } else if (m_state != 0) {
    m_state = 0;
    Invalidate();
    m_background = 0;
    m_highlight = 0;
  }
}

void UITVTextButton::OnMouseShape(int x, int y) { UIWindow::OnMouseShape(x, y); }

void UITVTextButton::OnLBtnUp(int x, int y) {
  if (m_disabled) return;
  if (m_parent) {
    if (m_pressNotified) {
      m_parent->SendMsg(this, kMsgTextButtonClick, Node(), x, y, 0);
    } else {
      m_parent->SendMsg(this, kMsgNodeReleaseElsewhere, Node(), 0, 0, 0);
    }
  }
  m_pressNotified = 0;
  Invalidate();
}

void UITVTextButton::OnRBtnDown(int x, int y) {
  if (m_disabled) return;
  if (m_parent) m_parent->SendMsg(this, kMsgTextButtonRightClick, Node(), x, y, 0);
  Invalidate();
}

void UITVTextButton::OnRBtnUp(int x, int y) { OnRBtnDown(x, y); }

UITVBitmapButton::~UITVBitmapButton() = default;

void UITVBitmapButton::Release(int x, int y, int message) {
  if (m_disabled || !HoldsCapture()) return;
  if (BeginRelease(x, y) && m_parent) m_parent->SendMsg(this, message, reinterpret_cast<intptr_t>(m_node), 0, 0, 0);
  EndPress();
}

void UITVBitmapButton::OnLBtnUp(int x, int y) { Release(x, y, kMsgBitmapButton2Click); }
void UITVBitmapButton::OnRBtnUp(int x, int y) { Release(x, y, kMsgBitmapButton2Right); }

void UITVBitmapButton::OnRBtnDown(int x, int y) {
  if (m_disabled) return;
  if (m_parent) m_parent->SendMsg(this, kMsgBitmapButton2Right, reinterpret_cast<intptr_t>(m_node), 0, 0, 0);
  Invalidate();
}
