#include "ui/controls/check_box.h"

#include <algorithm>

#include "app/mode.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

namespace {

constexpr int kCursorHand = 2;
constexpr int kLabelGap = 3;
constexpr uint32_t kDisabledLabelColour = 0xB5B5B5;

std::string UiName(const char* file) { return std::string(kUiFolder) + file; }

}  // namespace

// ---------------------------------------------------------------------------
// UICheckBox

UICheckBox::UICheckBox() { m_id = kCheckBoxId; }
UICheckBox::~UICheckBox() = default;

std::string UICheckBox::BitmapNameFor(int state) const {
  if (state == 0) return ResolveUiPath(m_uncheckedName);
  if (state == 1) return ResolveUiPath(m_checkedName);
  return {};
}

void UICheckBox::SetBitmaps(const char* checkedName, const char* uncheckedName, const char* label) {
  m_checkedName = checkedName ? checkedName : "";
  m_uncheckedName = uncheckedName ? uncheckedName : "";
  // Loaded once here so that the first draw finds them in the cache.
  int w = 0, h = 0;
  GetUiBitmapSize(ResolveUiPathForService(m_checkedName), &w, &h);
  GetUiBitmapSize(ResolveUiPathForService(m_uncheckedName), &w, &h);
  m_label = label ? label : "";
}

void UICheckBox::SetBitmapsAutoSize(const char* checkedName, const char* uncheckedName) {
  m_checkedName = checkedName ? checkedName : "";
  m_uncheckedName = uncheckedName ? uncheckedName : "";
  int w = 0, h = 0;
  if (GetUiBitmapSize(ResolveUiPathForService(m_checkedName), &w, &h)) {
    m_w = w;
    m_h = h;
  }
  GetUiBitmapSize(ResolveUiPathForService(m_uncheckedName), &w, &h);
}

void UICheckBox::FitWidthToLabel() {
  if (m_label.empty()) return;
  int bw = 0, bh = 0;
  GetUiBitmapSize(BitmapNameFor(m_state), &bw, &bh);  // 0 x 0 for an odd state or a missing bitmap
  const int width = GetTextWidth(m_label, 0, 0, 12, false) + bw + kLabelGap;
  if (width != m_w) Resize(width, m_h);
}

void UICheckBox::SetCheck(int state) {
  if (m_disabled) return;
  SetCheckNoNotify(state);
  if (m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, m_state, 0, 0);
}

void UICheckBox::SetCheckNoNotify(int state) {
  if (m_disabled) return;
  m_state = state;
  Invalidate();
  if (UIWindow* root = GetRootWindow(); root && root != this) root->Invalidate();
}

void UICheckBox::SetToolTip(const char* text) {
  if (text) m_toolTip = text;
}

void UICheckBox::SetHide(bool hide) {
  m_hide = hide ? 1 : 0;
  SetShow(!hide);
  Invalidate();
}

void UICheckBox::OnDraw() {
  if (m_checkedName.empty() || m_uncheckedName.empty()) return;
  if (m_disabled) {
    ClearDC(kColorKey);  // a disabled box is invisible
    return;
  }
  if (m_hide) return;
  if (m_state == 0 || m_state == 1) {
    const std::string name = BitmapNameFor(m_state);
    int bw = 0, bh = 0;
    GetUiBitmapSize(name, &bw, &bh);
    DrawUiBitmapAt(*this, 0, (m_h - bh) / 2, name, false);
    if (!m_label.empty()) TextOut(bw + kLabelGap, 0, m_label, 0, 0, m_labelFontHeight, m_labelColour, false);
  } else {
    TextOut(kLabelGap, 0, m_label, 0, 0, m_labelFontHeight, m_labelColour, false);
  }
}

void UICheckBox::OnLBtnDown(int x, int y) {
  if (m_disabled || GetUIReplaySink().IsPlaying()) return;
  SetCheck(1 - m_state);
  if (m_grouped && m_parent) m_parent->SendMsg(this, kMsgCheckGroup, m_groupId, 0, 0, 0);
}

void UICheckBox::OnMouseHover(int x, int y) {
  if (m_disabled) return;
  ShowToolTipAt(*this, 0, -20, m_toolTip);
}

void UICheckBox::OnMouseShape(int x, int y) {
  if (m_disabled) return;
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kCursorHand);
}

// ---------------------------------------------------------------------------
// UIRadioBtn

UIRadioBtn::UIRadioBtn() { m_id = kRadioBtnId; }
UIRadioBtn::~UIRadioBtn() = default;

void UIRadioBtn::SetText(const char* label) {
  m_label = label ? label : "";
  Invalidate();
}

intptr_t UIRadioBtn::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgSetRadioState) {
    m_state = static_cast<int>(a);
    Invalidate();
  }
  return 0;
}

void UIRadioBtn::OnDraw() {
  ClearDC(kColorKey);
  const uint32_t colour = m_enabled ? m_labelColour : kDisabledLabelColour;
  if (m_customCheckedName.empty() || m_customUncheckedName.empty()) {
    const char* file = m_state == 0 ? "radiobtn_off.bmp" : m_altLook ? "radiobtn_on1.bmp" : "radiobtn_on.bmp";
    DrawUiBitmapAt(*this, 0, 0, ResolveUiPath(UiName(file)), false);
    TextOut(13, 0, m_label, 0, 0, m_labelFontHeight, colour, false);
    return;
  }
  const std::string name = ResolveUiPath(m_state != 0 ? m_customCheckedName : m_customUncheckedName);
  int bw = 0, bh = 0;
  GetUiBitmapSize(name, &bw, &bh);
  DrawUiBitmapAt(*this, 0, static_cast<int>((m_h - bh) * 0.5), name, true);
  const int labelHeight = GetTextHeight(m_label, 0, 0, m_labelFontHeight, false);
  TextOut(bw + kLabelGap, static_cast<int>((m_h - labelHeight) * 0.5), m_label, 0, 0, m_labelFontHeight, colour, false);
}

void UIRadioBtn::OnLBtnDown(int x, int y) {
  if (m_parent && m_enabled) m_parent->SendMsg(this, kMsgButtonClick, m_id, m_value, 0, 0);
}

void UIRadioBtn::OnMouseHover(int x, int y) { ShowToolTipAt(*this, 10, -20, m_toolTip); }

// ---------------------------------------------------------------------------
// UIBmpRadioBtn

UIBmpRadioBtn::UIBmpRadioBtn() { m_id = kRadioBtnId; }
UIBmpRadioBtn::~UIBmpRadioBtn() = default;

bool UIBmpRadioBtn::SetBitmapName(const char* name, int kind) {
  if (!name) return false;
  int bw = 0, bh = 0;
  if (!GetUiBitmapSize(name, &bw, &bh)) return false;
  if (m_w < bw || m_h < bh) Resize(std::max(m_w, bw), std::max(m_h, bh));
  if (kind >= 0 && kind < 4) m_bitmapNames[kind] = name;
  return true;
}

intptr_t UIBmpRadioBtn::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgSetRadioState) {
    m_state = static_cast<int>(a);
    Invalidate();
  }
  return 0;
}

void UIBmpRadioBtn::OnDraw() {
  ClearDC(kColorKey);
  const std::string& name = m_disabled == 1 ? m_bitmapNames[3]
                            : m_state == 1  ? m_bitmapNames[2]
                            : m_hover == 1  ? m_bitmapNames[1]
                                            : m_bitmapNames[0];
  if (!name.empty()) DrawUiBitmapAt(*this, 0, 0, ResolveUiPath(name), false);
}

void UIBmpRadioBtn::OnLBtnDown(int x, int y) {
  if (m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, 0, 0, 0);
}

void UIBmpRadioBtn::OnMouseHover(int x, int y) { ShowToolTipAt(*this, 0, -20, m_toolTip); }

void UIBmpRadioBtn::OnMouseEnter() {
  m_hover = 1;
  Invalidate();
}

void UIBmpRadioBtn::OnMouseLeave() {
  m_hover = 0;
  Invalidate();
}
