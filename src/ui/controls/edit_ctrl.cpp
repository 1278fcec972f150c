#include "ui/controls/edit_ctrl.h"

#include <algorithm>
#include <cstdlib>

#include "app/globals.h"
#include "app/mode.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/text_input.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/navi_link_button.h"
#include "ui/ime_windows.h"
#include "ui/language.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kNaviLinkColour = 0x9E68F0;
constexpr int kMarginX = 3;
constexpr int kScrollSlack = 12;
constexpr int kVkCtrlV = 'V';
constexpr std::string_view kNaviOpen = "<NAVIL>";
constexpr std::string_view kNaviClose = "</NAVIL>";

bool g_chatInputActive = false;

int CodePage() {
  if (CLanguage* lang = g_currentLanguage; lang && lang->GetCodePage()) return lang->GetCodePage();
  const int service = plat::GetServiceCodePage();
  return service ? service : 1252;
}

bool Contains(const UIWindow* root, const UIWindow* window) {
  if (!root || !window) return false;
  for (const UIWindow* w = window; w; w = w->m_parent) {
    if (w == root) return true;
  }
  return false;
}

// A link button leaves while its owner draws, and the frame's draw list may
// still name it: it goes at the next frame, unlinked now.
void DestroyLinkChild(UIWindow* owner, UIWindow* child) {
  WindowMgr().PostDeleteWindow(child);
  if (child->m_parent == owner) owner->RemoveChild(child, true);  // not the manager's: delete now
}

std::string NaviTag(const UIEditCtrl& edit, std::string_view link) {
  return edit.MakeLinkTag(MakeNaviLinkText(link, false));
}

}  // namespace

namespace editctrl {

CLanguage* Input() { return g_currentLanguage; }

size_t NextChar(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (CLanguage* lang = Input()) return lang->NextCharPos(text, pos);
  return plat::NextCharPos(CodePage(), text, pos);
}

size_t BoundaryAtOrBefore(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  size_t boundary = 0;
  for (size_t p = 0; p <= pos && p < text.size(); p = NextChar(text, p)) boundary = p;
  return boundary;
}

int Width(std::string_view text, size_t bytes, bool bold) {
  bytes = std::min(bytes, text.size());
  if (bytes == 0) return 0;
  return UIWindow::GetTextWidth(text.substr(0, bytes), 0, 0, 12, bold);
}

bool BlinkOn() { return (plat::GetTickMs() / 500) % 2 == 0; }

bool MailComposeBlocksSnapping() {
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* mail = mgr.GetWindow(kWndMailCompose);
  return mail && !Contains(mail, mgr.GetFocus());
}

}  // namespace editctrl

using editctrl::Input;
using editctrl::MailComposeBlocksSnapping;
using editctrl::Width;

bool IsCaretDrawable() { return !(WindowMgr().IsChatInputFocused() && !g_chatInputActive); }
void SetChatInputActive(bool active) { g_chatInputActive = active; }
bool IsChatInputActive() { return g_chatInputActive; }

UIEditCtrl::UIEditCtrl() { m_text.reserve(255); }

UIEditCtrl::~UIEditCtrl() = default;  // the link buttons go with the other children

bool UIEditCtrl::IsFocused() const { return WindowMgr().GetFocus() == this; }

int UIEditCtrl::CutPosition() const {
  const int max = std::max(m_maxLength, 0);
  if (static_cast<int>(m_text.size()) <= max) return -1;
  return static_cast<int>(editctrl::BoundaryAtOrBefore(m_text, static_cast<size_t>(max)));
}

void UIEditCtrl::LimitLength() {
  m_lastCut = CutPosition();
  if (m_lastCut < 0) return;
  m_text.resize(static_cast<size_t>(m_lastCut));
  // A character cut in half leaves a blank in its place.
  if (static_cast<int>(m_text.size()) < m_maxLength)
    m_text.append(static_cast<size_t>(m_maxLength) - m_text.size(), ' ');
}

void UIEditCtrl::SyncFromInput() {
  CLanguage* lang = Input();
  if (!lang || !IsFocused()) return;
  const int oldCaret = m_caret;
  lang->GetText(&m_text);
  lang->GetSelection(&m_anchor, &m_caret);
  m_lastCut = -1;
  LimitLength();
  // After a cut the caret goes to the end of the last whole character kept, not
  // onto the padding: the global text still holds the characters beyond.
  const int limit = m_lastCut >= 0 ? m_lastCut : static_cast<int>(m_text.size());
  bool clamped = false;
  if (m_caret > limit || m_anchor > limit) {
    m_caret = std::min(m_caret, limit);
    m_anchor = std::min(m_anchor, limit);
    lang->SetSelection(m_anchor, m_caret);
    lang->GetSelection(&m_anchor, &m_caret);
    clamped = true;
  }
  const int length = static_cast<int>(m_text.size());
  const int usable = m_w - kScrollSlack;
  if (m_caret == 0) {
    m_firstVisible = 0;
    return;
  }
  int globalAnchor = 0, globalCaret = 0;
  lang->GetSelection(&globalAnchor, &globalCaret);
  if (std::abs(globalCaret - globalAnchor) >= length) m_firstVisible = 0;
  if (m_caret > oldCaret || clamped) {
    const int x0 = m_firstVisible ? Width(m_text, static_cast<size_t>(m_firstVisible)) : 0;
    const int x1 = Width(m_text, static_cast<size_t>(m_caret));
    if (x1 - x0 + 3 > usable) {
      size_t tail = editctrl::NextChar(m_text, 0);
      while (tail < m_text.size() && Width(std::string_view(m_text).substr(tail), m_text.size() - tail) + 3 > usable)
        tail = editctrl::NextChar(m_text, tail);
      const auto t = static_cast<unsigned>(m_text.size() - tail);
      const auto moved = static_cast<unsigned>(m_firstVisible + (m_caret - oldCaret));
      const auto fit = static_cast<unsigned>(m_caret) - t;
      m_firstVisible = static_cast<int>(std::min(moved, fit));
    }
  } else if (m_caret < oldCaret) {
    if (Width(m_text, static_cast<size_t>(m_caret)) + 3 < usable && m_firstVisible > m_caret)
      m_firstVisible -= oldCaret - m_caret;
    // A caret walked back past the left edge takes the view along: it is
    // never left out of sight in the middle of a long text.
    m_firstVisible = std::clamp(m_firstVisible, 0, m_caret);
  }
  // Never start the shown text inside a double-byte character.
  m_firstVisible = std::clamp(m_firstVisible, 0, length);
  m_firstVisible = static_cast<int>(editctrl::BoundaryAtOrBefore(m_text, static_cast<size_t>(m_firstVisible)));
}

const char* UIEditCtrl::GetText() {
  if (IsFocused()) SyncFromInput();
  return m_text.c_str();
}

int UIEditCtrl::GetTextLength() const {
  CLanguage* lang = Input();
  if (lang && IsFocused()) return static_cast<int>(lang->GetInputText().size());
  return static_cast<int>(m_text.size());
}

void UIEditCtrl::SetText(const char* text) {
  m_text = text ? text : "";
  LimitLength();
  CLanguage* lang = Input();
  if (lang && IsFocused()) {
    lang->ClearInput();
    lang->InsertText(m_text);
    lang->SetSelection(0, static_cast<int>(lang->GetInputText().size()));
    lang->GetSelection(&m_anchor, &m_caret);
  } else {
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
    // All of it selected, as a focused field would have it: shown from the
    // first byte, not at the scroll of a longer text it had before.
    m_firstVisible = 0;
  }
  // The field shows the new text at the next frame, focused or not.
  Invalidate();
  if (m_parent) m_parent->Invalidate();
}

void UIEditCtrl::SetCaret(int pos) {
  if (static_cast<unsigned>(pos) > m_text.size()) pos = static_cast<int>(m_text.size());
  pos = static_cast<int>(editctrl::BoundaryAtOrBefore(m_text, static_cast<size_t>(pos)));
  m_caret = m_anchor = pos;
  // Only the focus owns the global text input: another field's caret is its own.
  if (CLanguage* lang = Input(); lang && IsFocused()) lang->SetSelection(pos, pos);
}

void UIEditCtrl::MoveCaretToEnd() {
  CLanguage* lang = Input();
  if (lang && IsFocused()) {
    const int n = static_cast<int>(lang->GetInputText().size());
    lang->SetSelection(n, n);
  } else {
    m_caret = m_anchor = static_cast<int>(m_text.size());
  }
}

void UIEditCtrl::SelectAll() {
  CLanguage* lang = Input();
  if (lang && IsFocused()) {
    lang->SetSelection(0, static_cast<int>(lang->GetInputText().size()));
  } else {
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
  }
}

void UIEditCtrl::SetBackColor(int r, int g, int b) {
  m_backRed = r, m_backGreen = g, m_backBlue = b;
  Invalidate();
}

void UIEditCtrl::SetFrameColor(int r, int g, int b) { m_frameRed = r, m_frameGreen = g, m_frameBlue = b; }

void UIEditCtrl::SetTextColor(int r, int g, int b, uint32_t second) {
  m_textColour = static_cast<uint32_t>((r & 0xFF) + ((g & 0xFF) << 8) + ((b & 0xFF) << 16));
  m_secondTextColour = second;
  Invalidate();
}

void UIEditCtrl::OnSetFocus() {
  CLanguage* lang = Input();
  if (!lang || !IsFocused()) {
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
    return;
  }
  lang->ClearInput();
  lang->InsertText(m_text);
  lang->SetPasswordMode(m_maskChar != 0);
  lang->SetSelection(0, static_cast<int>(lang->GetInputText().size()));
}

void UIEditCtrl::OnKillFocus() {
  SyncFromInput();
  Invalidate();
}

void UIEditCtrl::OnLBtnDown(int x, int y) {
  if (m_disabled) return;
  WindowMgr().SetFocus(this);
}

void UIEditCtrl::OnMouseHover(int x, int y) {
  if (m_disabled) return;
  OnMouseMove(x, y);
  if (m_toolTip.empty()) return;
  int sx = 10, sy = -20;
  LocalToScreen(&sx, &sy);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(m_toolTip, sx, sy, 0xFFFFFFFF, 0);
}

void UIEditCtrl::OnDraw() {
  int r = m_backRed, g = m_backGreen, b = m_backBlue;
  if (m_disabled) {
    if (r > 30) r -= 30;
    if (g > 30) g -= 30;
    if (b > 30) b -= 30;
  }
  const uint32_t back = static_cast<uint32_t>((r & 0xFF) + ((g & 0xFF) << 8) + ((b & 0xFF) << 16));
  if (m_noFrame) {
    ClearDC(back);
  } else {
    const uint32_t frame =
        static_cast<uint32_t>((m_frameRed & 0xFF) + ((m_frameGreen & 0xFF) << 8) + ((m_frameBlue & 0xFF) << 16));
    ClearDCRect(frame, 0, 0, m_w, m_h);
    ClearDCRect(back, 1, 1, m_w - 1, m_h - 1);
  }
  m_textY = m_textYOffset + 2;
  DrawText();
}

std::string UIEditCtrl::MaskedOrText() const {
  if (m_maskChar) return std::string(m_text.size(), static_cast<char>(m_maskChar & 0xFF));
  return m_text;
}

void UIEditCtrl::ShownTextAndRange(std::string* shown, int* lo, int* hi) const {
  CLanguage* lang = Input();
  const int composition = lang ? lang->GetCompositionLength() : 0;
  if (m_maskChar) {
    *shown = MaskedOrText();
    *lo = std::min(m_anchor, m_caret);
    *hi = std::max(m_anchor, m_caret);
  } else {
    const std::string marker = lang ? lang->GetCharsetMarker(0) : std::string();
    *shown = marker + m_text;
    *lo = std::min(m_anchor, m_caret) + static_cast<int>(marker.size());
    *hi = std::max(m_anchor, m_caret) + static_cast<int>(marker.size()) + composition;
  }
  // A composition cut by the length limit is highlighted only as far as it shows.
  const int length = static_cast<int>(shown->size());
  *lo = std::clamp(*lo, 0, length);
  *hi = std::clamp(*hi, *lo, length);
}

void UIEditCtrl::DrawShownText(int x, int y, const std::string& shown) {
  if (m_secondTextColour == 0xFFFFFFFF) {
    TextOut(x, y, shown, 0, 0, 12, m_textColour, false);
  } else {
    TextOut(x, y, shown, 0, 0, 12, m_textColour, false);
    TextOut(x - 1, y, shown, 0, 0, 12, m_secondTextColour, false);
  }
}

void UIEditCtrl::DrawText() {
  int x = kMarginX;
  if (!m_noScroll && m_firstVisible != 0) x = kMarginX - Width(m_text, static_cast<size_t>(m_firstVisible));
  CLanguage* lang = Input();
  if (!IsFocused() || !lang) {
    DrawShownText(x, m_textY, MaskedOrText());
    if (m_noScroll && m_parent) m_parent->Invalidate();
    UpdateLinkChildren();
    return;
  }
  SyncFromInput();
  // The start follows the scroll the synchronisation just made: measured
  // before it, the text and the caret would stand a frame behind, the caret
  // past the right edge for that frame.
  x = kMarginX;
  if (!m_noScroll && m_firstVisible != 0) x = kMarginX - Width(m_text, static_cast<size_t>(m_firstVisible));
  std::string shown;
  int lo = 0, hi = 0;
  ShownTextAndRange(&shown, &lo, &hi);
  const int xLo = Width(shown, static_cast<size_t>(lo));
  const int xHi = Width(shown, static_cast<size_t>(hi));
  int globalAnchor = 0, globalCaret = 0;
  lang->GetSelection(&globalAnchor, &globalCaret);
  if (globalCaret != globalAnchor) {
    DrawSelection(x + xLo, xHi - xLo);
    DrawShownText(x, m_textY, shown);
  } else if (lang->GetCompositionLength() != 0) {
    PlaceCandidateWnd(xLo);
    PlaceKeyStrokeWnd(xHi);
    if (editctrl::BlinkOn()) DrawSelection(x + xLo, std::max(xHi - xLo, 2));
    DrawShownText(x, m_textY, shown);
  } else {
    DrawShownText(x, m_textY, shown);
    if (editctrl::BlinkOn() && IsCaretDrawable()) TextOut(x + xLo - 2, m_textY, "|", 0, 0, 12, m_textColour, false);
    if (m_noScroll && m_parent) m_parent->Invalidate();
  }
  UpdateLinkChildren();
}

void UIEditCtrl::DrawSelection(int x, int w) {
  if (x < kMarginX) {
    w -= kMarginX - x;
    x = kMarginX;
  }
  if (x < m_w && w > 0) {
    w = std::min(w, m_w - x);
    FillRect(x, 0, w, m_h, GetColorChip(6, 2));
  }
}

void UIEditCtrl::DrawSelectionAt(int x, int y, int w) {
  if (x < kMarginX) {
    w -= kMarginX - x;
    x = kMarginX;
  }
  if (x < m_w && w > 0) {
    w = std::min(w, m_w - x);
    FillRect(x, y, w, 14, GetColorChip(6, 2));
  }
}

namespace {
void PlaceImeWindow(UIEditCtrl& edit, int windowId, int x) {
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* window = mgr.GetWindow(windowId);
  if (!window) return;
  int px = x, py = edit.m_h + 6;
  edit.LocalToScreen(&px, &py);
  if (px + window->m_w > mgr.GetScreenWidth()) px = mgr.GetScreenWidth() - window->m_w;
  if (py + window->m_h > mgr.GetScreenHeight()) py = py - 12 - edit.m_h - window->m_h;
  window->Move(px, py);
}
}  // namespace

void UIEditCtrl::PlaceCandidateWnd(int x) { PlaceImeWindow(*this, kWndCandidate, x); }
void UIEditCtrl::PlaceKeyStrokeWnd(int x) { PlaceImeWindow(*this, kWndKeyStroke, x); }

void UIEditCtrl::GetShortenedText(std::string& out, std::string_view text, int width) {
  out = UIWindow::ShortenText(text, width, 0, 12, false);
}

std::string UIEditCtrl::MakeLinkTag(std::string_view text) const {
  std::string shortened;
  GetShortenedText(shortened, text, m_w / 2);
  return "<" + shortened + ">";
}

bool UIEditCtrl::PasteSingleLine() {
  CLanguage* lang = Input();
  if (!lang || !IsFocused() || lang->GetCompositionLength() != 0) return false;
  // Characters the code page cannot hold are dropped by the conversion. One
  // line is kept: a pasted text of several lines gives only what stands
  // before its first line break, not the lines run together; tabs and other
  // control bytes left in that line have no place in it either.
  std::string pasted = plat::FromUtf8(plat::GetClipboardText(), CodePage());
  if (const size_t lineEnd = pasted.find_first_of("\r\n"); lineEnd != std::string::npos) pasted.resize(lineEnd);
  std::erase_if(pasted, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (!pasted.empty()) lang->InsertText(pasted);
  return true;
}

intptr_t UIEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgEnter: {
      UIWindow::SendMsg(sender, kMsgEnter, a, b, c, d);
      // The parent has the text by now; an emptied field starts anew. With the
      // keep flag the text simply stays (one Enter is one message 0).
      if (!m_keepTextOnEnter) {
        if (CLanguage* lang = Input(); lang && IsFocused()) lang->ClearInput();
      }
      return 0;
    }
    case kMsgItemLinkClicked:
      ShowItemLink(c, d);
      UIWindow::SendMsg(sender, message, a, b, c, d);
      return 0;
    case kMsgInsertNaviLink:
      InsertNaviLink(reinterpret_cast<const char*>(a));
      return 0;
    case kMsgKeyDown:
      if (a == kVkCtrlV && plat::IsModifierDown(plat::kVkControl) && PasteSingleLine()) return kKeyHandled;
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

void UIEditCtrl::ShowItemLink(intptr_t item, intptr_t flag, bool closeRefusedCompare) {
  UIWindowMgr& mgr = WindowMgr();
  if (!item) return;
  if (UIWindow* info = mgr.MakeWindow(kWndItemInfo)) info->SendMsg(nullptr, kMsgShowItem, item, 0, 0, 0);
  const UIControlsHost& host = GetUIControlsHost();
  const CItemData* worn =
      host.findEquipSlotRecord ? host.findEquipSlotRecord(reinterpret_cast<const CItemData*>(item)) : nullptr;
  if (host.isItemCompareOn && host.isItemCompareOn() && worn && flag == 0) {
    if (UIWindow* compare = mgr.MakeWindow(kWndItemCompare)) {
      compare->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(worn), 1, 0, 0);
    } else if (closeRefusedCompare) {
      mgr.DeleteWindow(kWndItemCompare);
    }
  }
}

void UIEditCtrl::InsertNaviLink(const char* link) {
  const std::string a = link ? link : "";
  const std::string tag = NaviTag(*this, a);
  // At most one link survives: the old one's tag is where the new one goes.
  std::string text = GetText();
  bool found = false;
  size_t foundPos = 0, foundLength = 0;
  for (auto it = m_linkChildren.begin(); it != m_linkChildren.end();) {
    UIWindow* child = *it;
    if (child->m_id != kNaviLinkControlId) {
      ++it;
      continue;
    }
    const std::string oldTag = NaviTag(*this, static_cast<UINaviLinkButton*>(child)->m_payload);
    if (const size_t pos = text.find(oldTag); pos != std::string::npos) {
      found = true;
      foundPos = pos;
      foundLength = oldTag.size();
    }
    it = m_linkChildren.erase(it);
    DestroyLinkChild(this, child);
  }
  if (m_linkChildren.empty()) m_sendText.clear();
  if (a.find(kNaviOpen) == std::string::npos && a.find(kNaviClose) == std::string::npos) {
    SetText(a.c_str());
    return;
  }
  if (text.size() + ExpandNaviLinks(a).size() > static_cast<size_t>(std::max(m_maxLength, 0))) return;
  if (found) {
    text = text.substr(0, foundPos) + tag + text.substr(foundPos + foundLength);
  } else {
    text += tag;
  }
  SetText(text.c_str());
  const int n = static_cast<int>(m_text.size());
  m_caret = m_anchor = n;
  if (CLanguage* lang = Input(); lang && IsFocused()) lang->SetSelection(n, n);
  auto* button = new UINaviLinkButton();
  button->SetText(tag.c_str(), static_cast<int>(kNaviLinkColour), 0, 12, false, false);
  button->m_id = kNaviLinkControlId;
  button->m_payload = ExtractNaviLink(a);
  AddChild(button);
  m_linkChildren.push_back(button);
}

void UIEditCtrl::RemoveAllLinkChildren() {
  std::list<UIWindow*> children;
  children.swap(m_linkChildren);
  for (UIWindow* child : children) DestroyLinkChild(this, child);
  m_sendText.clear();
}

bool UIEditCtrl::CheckLinkChild(int kind, std::list<UIWindow*>::iterator& it) {
  UIWindow* child = *it;
  const std::string display =
      kind == kNaviLinkControlId ? MakeNaviLinkText(static_cast<UINaviLinkButton*>(child)->m_payload, false) : "";
  if (display.empty()) return true;
  std::string shortened;
  GetShortenedText(shortened, display, m_w / 2);
  const size_t length = shortened.size();
  const auto drop = [&] {
    it = m_linkChildren.erase(it);
    DestroyLinkChild(this, child);
  };
  if (m_text.find(shortened) == std::string::npos) {
    drop();
    return true;
  }
  CLanguage* lang = Input();
  const bool focused = lang && IsFocused();
  int caret = m_caret;
  if (focused) lang->GetSelection(nullptr, &caret);
  const bool blocked = MailComposeBlocksSnapping();
  for (size_t p = m_text.find(shortened); p != std::string::npos; p = m_text.find(shortened, p + 1)) {
    const bool open = p > 0 && m_text[p - 1] == '<';
    const bool close = p + length < m_text.size() && m_text[p + length] == '>';
    if (open && close) return false;
    if (!open && !close) continue;
    const size_t caretAt = open ? p + length : p;
    if (blocked || caret != static_cast<int>(caretAt)) continue;
    // One bracket was deleted at the caret: the whole tag goes with its button.
    const std::string before = m_text.substr(0, open ? p - 1 : p);
    const size_t afterPos = std::min(m_text.size(), close ? p + length + 1 : p + length);
    const std::string rebuilt = before + m_text.substr(afterPos);
    if (focused) {
      lang->ClearInput();
      lang->InsertText(rebuilt);
      lang->GetSelection(&m_anchor, &m_caret);
    } else {
      m_caret = m_anchor = static_cast<int>(rebuilt.size());
    }
    m_text = rebuilt;
    drop();
    return true;
  }
  return true;
}

void UIEditCtrl::UpdateLinkChildren() {
  const bool any = std::any_of(m_linkChildren.begin(), m_linkChildren.end(),
                               [](const UIWindow* w) { return w->m_id == kNaviLinkControlId; });
  if (!any) return;
  CLanguage* lang = Input();
  const bool focused = lang && IsFocused();
  std::string send, before, rest = m_text;
  for (auto it = m_linkChildren.begin(); it != m_linkChildren.end();) {
    if (CheckLinkChild(kNaviLinkControlId, it)) {
      rest = focused ? lang->GetInputText() : m_text;
      break;
    }
    auto* button = static_cast<UINaviLinkButton*>(*it);
    const std::string display = MakeNaviLinkText(button->m_payload, false);
    std::string shortened;
    GetShortenedText(shortened, display, m_w / 2);
    const std::string tag = "<" + shortened + ">";
    const size_t at = rest.find(tag);
    if (at == std::string::npos) {
      ++it;
      continue;
    }
    const std::string s = rest.substr(0, at);
    before += s;
    if (m_firstVisible != 0 && m_firstVisible >= static_cast<int>(before.size())) {
      button->Move(1000, m_textY - 1);
    } else {
      const std::string shownBefore = before.substr(std::min(before.size(), static_cast<size_t>(m_firstVisible)));
      button->Move(Width(shownBefore, shownBefore.size()) + 2, m_textY - 1);
    }
    if (focused && !MailComposeBlocksSnapping()) {
      const int n = static_cast<int>(before.size());
      const int l = static_cast<int>(shortened.size());
      int caret = 0;
      lang->GetSelection(nullptr, &caret);
      if (n < caret && caret < n + l + 2) {
        const int m = caret < n + l / 2 + 1 ? n + l + 2 : n;
        lang->SetSelection(m, m);
      }
    }
    send += s + button->m_payload;
    rest = rest.substr(at + tag.size());
    before += tag;
    ++it;
  }
  send += rest;
  // With the last link gone the typed text is all there is to send.
  m_sendText = m_linkChildren.empty() ? std::string() : send;
}
