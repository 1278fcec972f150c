#include "ui/controls/static_text.h"

#include <cstdio>
#include <string_view>

#include "platform/codepage.h"
#include "ui/controls/ui_bitmap_draw.h"

namespace {

constexpr const char* kEllipsis = "...";

// UTF-8 to code points and back, for the wide-character shortening.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    size_t j = 1;
    for (; j <= static_cast<size_t>(extra) && i + j < s.size(); ++j) c = c << 6 | (s[i + j] & 0x3F);
    out.push_back(c);
    i += j;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  for (const char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

UIStaticText::UIStaticText() { Invalidate(); }
UIStaticText::~UIStaticText() = default;

void UIStaticText::SetPlain(const char* text) {
  m_text = text ? text : "";
  m_fullText = m_text;
  m_truncated = 0;
}

void UIStaticText::SetText(const char* text, int outline) {
  SetPlain(text);
  m_outline = outline;
  Invalidate();
}

void UIStaticText::SetTextEllipsis(const char* text) {
  SetPlain(text);
  if (!m_surface || GetTextWidth(m_fullText, 0, m_fontFace, m_fontHeight, false) <= m_w) {
    Invalidate();
    return;
  }
  m_truncated = 1;
  // Whole characters go, never half of one: trail bytes can be ASCII letters,
  // so only the code page's own stepping finds where the last one starts. A
  // single byte is the least that stays; a double-byte first character goes
  // too, leaving the bare "...".
  const int codePage = plat::GetServiceCodePage();
  std::string copy = m_fullText;
  while (GetTextWidth(m_text, 0, m_fontFace, m_fontHeight, false) > m_w) {
    if (copy.size() <= 1) {
      m_text = copy + kEllipsis;
      break;
    }
    copy.resize(plat::PrevCharPos(codePage, copy, copy.size()));
    m_text = copy + kEllipsis;
  }
  Invalidate();
}

void UIStaticText::SetTextEllipsisWide(const char* text) {
  SetPlain(text);
  if (!m_surface || GetTextWidth(m_fullText, 0, m_fontFace, m_fontHeight, false) <= m_w) {
    Invalidate();
    return;
  }
  m_truncated = 1;
  const int codePage = plat::GetServiceCodePage();
  std::u32string wide = DecodeUtf8(plat::ToUtf8(m_fullText, codePage));
  while (GetTextWidth(m_text, 0, m_fontFace, m_fontHeight, false) > m_w) {
    if (wide.size() < 2) {
      m_text = plat::FromUtf8(EncodeUtf8(wide), codePage) + kEllipsis;
      break;
    }
    const size_t n = wide.size();
    const bool pair = (wide[n - 1] & 0xFF) >= 0x80 && (wide[n - 2] & 0xFF) >= 0x80;
    wide.resize(n - (pair ? 2 : 1));
    m_text = plat::FromUtf8(EncodeUtf8(wide), codePage) + kEllipsis;
  }
  Invalidate();
}

void UIStaticText::SetTextFit(const char* text, int outline) {
  SetPlain(text);
  m_outline = outline;
  const int width = GetTextWidth(m_fullText, 0, 0, 12, false);
  if (width > m_w) {
    const std::string full = m_fullText;
    SetTextEllipsis(full.c_str());
  } else {
    Resize(width, m_h);
  }
  Invalidate();
}

void UIStaticText::SetTextAutoWidth(const char* text) {
  SetPlain(text);
  Invalidate();
  Resize(GetTextWidth(m_text, 0, m_fontFace, m_fontHeight, m_bold != 0) + 2, m_h);
}

void UIStaticText::SetNumber(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  SetPlain(text);
  Invalidate();
}

void UIStaticText::SetTextColor(int red, int green, int blue) {
  m_red = red;
  m_green = green;
  m_blue = blue;
  Invalidate();
}

void UIStaticText::SetFont(int face, int height, bool bold) {
  m_fontFace = face;
  m_fontHeight = height;
  m_bold = bold ? 1 : 0;
}

void UIStaticText::OnDraw() {
  ClearDC(m_bgColour);
  if (m_shadow) TextOut(1, 1, m_text, 0, m_fontFace, m_fontHeight, 0xFFFFFF, false);
  if (m_outline) {
    TextOut(-1, 0, m_text, 0, m_fontFace, m_fontHeight, m_outlineColour, false);
    TextOut(1, 0, m_text, 0, m_fontFace, m_fontHeight, m_outlineColour, false);
    TextOut(0, 1, m_text, 0, m_fontFace, m_fontHeight, m_outlineColour, false);
  }
  const uint32_t colour = static_cast<uint32_t>((m_red & 0xFF) | (m_green & 0xFF) << 8 | (m_blue & 0xFF) << 16);
  TextOut(0, 0, m_text, 0, m_fontFace, m_fontHeight, colour, m_bold != 0);
}

void UIStaticText::OnMouseHover(int x, int y) {
  if (m_truncated) ShowToolTipAt(*this, -6, -4, m_fullText);
}

// A label is part of the window behind it: events go to the parent.
void UIStaticText::OnLBtnDown(int x, int y) { ForwardToParent(*this, UIForwardedEvent::LBtnDown, x, y); }
void UIStaticText::OnLBtnDblClk(int x, int y) { ForwardToParent(*this, UIForwardedEvent::LBtnDblClk, x, y); }
void UIStaticText::OnMouseMove(int x, int y) {
  OnMouseHover(x, y);
  ForwardToParent(*this, UIForwardedEvent::MouseMove, x, y);
}
void UIStaticText::OnMouseShape(int x, int y) { ForwardToParent(*this, UIForwardedEvent::MouseShape, x, y); }
void UIStaticText::OnLBtnUp(int x, int y) { ForwardToParent(*this, UIForwardedEvent::LBtnUp, x, y); }
void UIStaticText::OnRBtnDown(int x, int y) { ForwardToParent(*this, UIForwardedEvent::RBtnDown, x, y); }
void UIStaticText::OnRBtnUp(int x, int y) { ForwardToParent(*this, UIForwardedEvent::RBtnUp, x, y); }
void UIStaticText::OnWheel(int delta) {
  if (m_parent) m_parent->OnWheel(delta);
}
