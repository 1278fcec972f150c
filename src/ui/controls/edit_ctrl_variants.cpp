#include "ui/controls/edit_ctrl_variants.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "app/text_util.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/language.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kVkBack = 8;
constexpr int kVkDelete = 0x2E;
constexpr int kMarginXCustom = 3;

// Moves the focus on from F to the next editable child of F's parent, else the
// first editable one, else nowhere.
void FocusNextField() {
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* focus = mgr.GetFocus();
  if (!focus) return;
  UIWindow* next = nullptr;
  if (UIWindow* parent = focus->m_parent) {
    auto& children = parent->m_children;
    auto it = focus->IsEditable() ? std::find(children.begin(), children.end(), focus) : children.end();
    if (it != children.end()) {
      auto after = std::find_if(std::next(it), children.end(), [](UIWindow* w) { return w->IsEditable(); });
      if (after != children.end()) next = *after;
    }
    if (!next) {
      auto first = std::find_if(children.begin(), children.end(), [](UIWindow* w) { return w->IsEditable(); });
      if (first != children.end()) next = *first;
    }
  }
  mgr.SetFocus(next);
}

// _atoi64: leading blanks, an optional sign, digits; saturates.
int64_t ParseInt64(const std::string& digits) {
  if (digits.empty()) return 0;
  errno = 0;
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  return value;
}

}  // namespace

intptr_t UIEditCtrl2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgEnter) return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
  FocusNextField();
  // The window's own Enter: the parent hears it, and the edit control's Enter
  // (which clears the global text input) is skipped on purpose.
  return UIWindow::SendMsg(sender, kMsgEnter, a, b, c, d);
}

void UIEditCtrlVarId::OnKillFocus() {
  SyncFromInput();
  Invalidate();
  SendMsg(this, kMsgEnter, 0, 0, 0, 0);
}

void UIEditCtrlVarId::OnWheel(int delta) {
  if (m_parent) m_parent->OnWheel(delta);
}

intptr_t UIEditCtrlVarId::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != 0) return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
  if (m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, 0, 0, 0);
  return 0;
}

void UIEditCtrlVarId::SetText(const char* text) {
  UIEditCtrl::SetText(text);
  Invalidate();
}

void UIEditCtrlWheel::OnWheel(int delta) {
  if (m_parent) m_parent->OnWheel(delta);
}

void UIEditCtrl_Custom::LimitLength() {
  m_lastCut = CutPosition();
  if (m_lastCut < 0) return;
  m_text.resize(static_cast<size_t>(m_lastCut));
  // Typing past the limit is undone in the global text input itself, but only
  // by the control that owns it: another field must not replace the text the
  // player is typing elsewhere.
  if (CLanguage* lang = editctrl::Input(); lang && IsFocused()) {
    lang->ClearInput();
    lang->InsertText(m_text);
  }
  if (static_cast<int>(m_text.size()) < m_maxLength)
    m_text.append(static_cast<size_t>(m_maxLength) - m_text.size(), ' ');
}

void UIEditCtrl_Custom::DrawTextAt(int x, int y, const std::string& text) {
  if (m_secondTextColour == 0xFFFFFFFF) {
    TextOut(x, y, text, 0, 0, 12, m_textColour, m_bold != 0);
  } else {
    DrawTextTwoColors(*this, x, y, text, m_textColour, m_secondTextColour, 0, 0, 12, m_bold != 0);
  }
}

void UIEditCtrl_Custom::DrawText() {
  int x = m_offsetX + kMarginXCustom;
  const int y = m_textY + m_offsetY;
  CLanguage* lang = editctrl::Input();
  const bool focused = lang && IsFocused();
  std::string shown;
  int lo = 0, hi = 0;
  if (focused) {
    SyncFromInput();
    ShownTextAndRange(&shown, &lo, &hi);
  } else {
    shown = MaskedOrText();
  }
  const int shownWidth = GetTextWidth(shown, 0, 0, 12, m_bold != 0);
  if (m_align == kRight) {
    x = m_w - x - shownWidth;
  } else if (m_align == kCentre) {
    x = static_cast<int>(static_cast<float>(m_w) * 0.5f - static_cast<float>(shownWidth) * 0.5f);
  }
  if (!focused) {
    DrawTextAt(x, y, shown);
  } else {
    const int xLo = editctrl::Width(shown, static_cast<size_t>(lo));
    const int xHi = editctrl::Width(shown, static_cast<size_t>(hi));
    int anchor = 0, caret = 0;
    lang->GetSelection(&anchor, &caret);
    if (anchor != caret) {
      DrawSelection(x + xLo, xHi - xLo);
      DrawTextAt(x, y, shown);
    } else if (lang->GetCompositionLength() != 0) {
      PlaceCandidateWnd(xLo);
      PlaceKeyStrokeWnd(xHi);
      if (editctrl::BlinkOn()) DrawSelection(x + xLo, std::max(xHi - xLo, 2));
      DrawTextAt(x, y, shown);
    } else {
      DrawTextAt(x, y, shown);
      if (IsCaretDrawable() && editctrl::BlinkOn()) TextOut(x + xLo - 2, y, "|", 0, 0, 12, m_textColour, false);
    }
  }
  if (m_noScroll && m_parent) m_parent->Invalidate();
}

void UIEditCtrl_Currency::OnProcess() {
  if (static_cast<int>(m_text.size()) == m_lastFormattedLength) return;
  CLanguage* lang = editctrl::Input();
  // Only the focus owns the global text input; an unfocused amount field set by
  // its window formats its own copy.
  const bool focused = lang && IsFocused();
  int anchor = m_anchor, caret = m_caret;
  if (focused) lang->GetSelection(&anchor, &caret);
  int separators = 0;
  std::string digits;
  for (size_t i = 0; i < m_text.size(); ++i) {
    if (m_text[i] == ',' && static_cast<int>(i) < anchor) ++separators;
    if (m_text[i] >= '0' && m_text[i] <= '9') digits += m_text[i];
  }
  char buffer[260];
  m_text = FormatInt64WithCommas(ParseInt64(digits), buffer, sizeof buffer);
  LimitLength();
  const int n = static_cast<int>(m_text.size());
  int newAnchor = anchor + n / 4 - (n - anchor) / 4 - separators;
  int newCaret = caret + n / 4 - (n - caret) / 4 - separators;
  if (digits.empty()) newAnchor = newCaret = 1;
  if (focused) {
    lang->ClearInput();
    lang->InsertText(m_text);
    lang->SetSelection(newAnchor, newCaret);
    lang->GetSelection(&m_anchor, &m_caret);
  } else {
    m_anchor = std::clamp(newAnchor, 0, n);
    m_caret = std::clamp(newCaret, 0, n);
  }
  m_lastFormattedLength = n;
  Invalidate();
}

intptr_t UIEditCtrl_Currency::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  CLanguage* lang = editctrl::Input();
  if (message == kMsgKeyDown && lang && IsFocused()) {
    int anchor = 0, caret = 0;
    lang->GetSelection(&anchor, &caret);
    const std::string& t = m_text;
    const auto at = [&t](int i) { return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : '\0'; };
    if (anchor == caret) {
      const int pos = caret;
      if (a == kVkBack) {
        // Nothing stands before the caret at 0, so Backspace deletes nothing there.
        if (pos > 2 && at(pos - 1) == ',') {
          lang->SetSelection(pos - 1, pos - 1);
        } else if (pos >= 1 && pos <= 2 && at(1) == ',') {
          lang->SetSelection(0, 2);
        }
      } else if (a == kVkDelete) {
        if (pos != 0 && at(pos) == ',') {
          lang->SetSelection(pos + 1, pos + 1);
        } else if (pos == 0 && at(1) == ',') {
          lang->SetSelection(0, 2);
        }
      }
    }
  }
  return UIEditCtrl2::SendMsg(sender, message, a, b, c, d);
}

void UIBitmapEditCtrl::SetBitmap(const char* name) {
  m_bitmapName = name ? name : "";
  UIBitmapView bitmap;
  // The control and the surface it draws on both take the picture's size.
  if (GetUiBitmap(ResolveUiPath(m_bitmapName), &bitmap)) UIWindow::Resize(bitmap.width, bitmap.height);
}

void UIBitmapEditCtrl::OnDraw() {
  ClearDC(0xFFFFFFFF);
  UIBitmapView bitmap;
  if (GetUiBitmap(m_bitmapName, &bitmap)) DrawBitmap(0, 0, &bitmap, false);
  m_textY = 3;
  DrawText();
}

void DrawTextTwoColors(UIWindow& window, int x, int y, const std::string& text, uint32_t colour, uint32_t second,
                       int length, int face, int height, bool bold) {
  window.TextOut(x, y, text, length, face, height, colour, bold);
  window.TextOut(x - 1, y, text, length, face, height, second, bold);
}
