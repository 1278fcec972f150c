#include "ui/controls/button.h"

#include <algorithm>

#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kBasicInfoButtonRowId = 182;
constexpr int kOkButtonId = 161;
constexpr int kRecordingOkButtonId = 298;
constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 2;
constexpr int kToolTipRise = 20;

void DrawNamedBitmap(UIWindow& window, int x, int y, const std::string& name) {
  UIBitmapView bitmap;
  if (GetUiBitmap(ResolveUiPath(name), &bitmap)) window.DrawBitmap(x, y, &bitmap, false);
}

}  // namespace

UIButton::UIButton() = default;
UIButton::~UIButton() = default;

bool UIButton::HoldsCapture() const { return WindowMgr().GetCapture() == this; }

void UIButton::SetState(int state) {
  m_state = state;
  Invalidate();
}

void UIButton::SetToolTip(const char* text) {
  if (text) m_toolTip = text;
}

void UIButton::SetActive(bool on) {
  m_disabled = on ? 0 : 1;
  Invalidate();
  m_show = on;
}

void UIButton::OnDraw() {
  if (!m_defaultFace) return;
  static const char* const kFaces[] = {"sml_button_up.bmp", "sml_button_act.bmp", "sml_button_down.bmp"};
  if (m_state >= 0 && m_state <= 2) DrawNamedBitmap(*this, 0, 0, std::string(kUiFolder) + kFaces[m_state]);
  TextOut(0, 0, m_caption, 0, 0, 12, 0, false);
}

void UIButton::OnLBtnDown(int x, int y) {
  if (m_disabled) return;
  WindowMgr().SetCapture(this);
  m_state = 2;
  Invalidate();
}

void UIButton::OnLBtnDblClk(int x, int y) { OnLBtnDown(x, y); }

void UIButton::OnMouseMove(int x, int y) {
  if (m_disabled) return;
  const int state = !IsInside(x, y) ? 0 : HoldsCapture() ? 2 : 1;
  if (state != m_state) {
    m_state = state;
    Invalidate();
  }
  // Those two windows want to know whether the mouse is over any of their buttons.
  if (m_parent && (m_parent->m_id == kWndBasicInfo || m_parent->m_id == kBasicInfoButtonRowId))
    m_parent->SendMsg(this, kMsgButtonClick, kButtonHoverSignal, m_state != 0 ? 1 : 0, 0, 0);
}

void UIButton::ShowToolTip() {
  if (m_toolTip.empty()) return;
  int x = 0, y = -kToolTipRise;
  LocalToScreen(&x, &y);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(m_toolTip, x, y, 0xFFFFFFFF, 0);
}

void UIButton::OnMouseHover(int x, int y) {
  if (m_parent && (m_id == kCloseButtonId || m_id == kMinimizeButtonId) && m_parent->m_id != kWndNavi) {
    if (m_id == kMinimizeButtonId && m_parent->m_id != kWndBasicInfo) {
      m_toolTip.clear();
    } else if (CLuaBridge* lua = GetUIControlsHost().luaBridge) {
      const char* text = nullptr;
      if (CallLuaFunction(lua, "GetBeHaviorOfWindow", "d>s", m_parent->m_id, &text) && text) m_toolTip = text;
    }
  }
  if (m_disabled) return;
  OnMouseMove(x, y);
  ShowToolTip();
}

void UIButton::OnMousePos(int x, int y) {
  // Edges count as inside: this only resets a button the mouse left unseen.
  const bool outside = x < m_x || x > m_x + m_w || y < m_y || y > m_y + m_h;
  if (outside && m_state != 0) {
    m_state = 0;
    Invalidate();
  }
}

void UIButton::OnMouseShape(int x, int y) {
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(m_disabled ? kCursorArrow : kCursorHand);
}

bool UIButton::BeginRelease(int x, int y) {
  const bool inside = IsInside(x, y);
  m_state = inside ? 1 : 0;
  return inside;
}

void UIButton::EndPress() {
  Invalidate();
  WindowMgr().ReleaseCapture();
}

void UIButton::OnLBtnUp(int x, int y) {
  if (m_disabled || !HoldsCapture()) return;
  if (BeginRelease(x, y)) {
    if (m_parent) {
      // During replay playback only windows with flag 3 take clicks.
      if (WindowMgr().GetWindowFlag(3, m_parent->m_id) != 0) {
        if (m_id == kOkButtonId || m_id == kRecordingOkButtonId) {
          if (auto record = GetUIControlsHost().recordReplayEditTexts) record(m_parent);
        }
        m_parent->SendMsg(this, kMsgButtonClick, m_id, m_dataValue, 0, 0);
      }
    } else if (CMode* mode = GetCurrentUIMode()) {
      mode->SendMsg(kModeMsgButtonClick, m_id, m_dataValue, 0, 0);
    }
  }
  EndPress();
}

void DrawButtonCaption(UIWindow& window, const std::string& caption, int state, bool disabled) {
  if (caption.empty()) return;
  const int tw = UIWindow::GetTextWidth(caption, 0, 0, 12, false);
  const int th = UIWindow::GetTextHeight(caption, 0, 0, 12, false);
  const int x = static_cast<int>((window.m_w - tw) * 0.5);
  const int y = static_cast<int>((window.m_h - th) * 0.5);
  const auto out = [&](int dx, int dy, uint32_t colour) {
    window.TextOut(x + dx, y + dy, caption, 0, 0, 12, colour, false);
  };
  if (disabled) {
    out(0, 0, 0xE2E2E2);
    out(1, 1, 0x6F6F6F);
  } else if (state == 0) {
    out(1, 1, 0xD7D7D7);
    out(0, 0, 0x000000);
  } else if (state == 1) {
    out(1, 1, 0xC7A796);
    out(0, 0, 0x000000);
  } else if (state == 2) {
    out(0, 0, 0xFFFFFF);
    out(1, 1, 0x000000);
  }
}

UIBasicButton::UIBasicButton() { m_h = 20; }
UIBasicButton::~UIBasicButton() = default;

bool UIBasicButton::SetText(int width, const char* caption) {
  if (!caption) return false;
  Resize(width, m_h);
  m_basicCaption = caption;
  if (GetTextWidth(m_basicCaption, 0, 0, 12, false) > width) return false;
  Invalidate();
  return true;
}

void UIBasicButton::OnDraw() {
  ClearDC(kColorKey);
  const char* look = m_disabled == 1 ? "disable"
                     : m_state == 0  ? "out"
                     : m_state == 1  ? "over"
                     : m_state == 2  ? "press"
                                     : nullptr;
  if (look) {
    const std::string base = std::string(kUiFolder) + "basic_interface\\btn_" + look;
    DrawNamedBitmap(*this, 0, 0, base + "_left.bmp");
    const int count = (m_w - 12) / 6 + 1;
    for (int i = 0; i < count; ++i) {
      const int x = i == count - 1 ? m_w - 12 : 6 + 6 * i;
      DrawNamedBitmap(*this, x, 0, base + "_mid.bmp");
    }
    DrawNamedBitmap(*this, m_w - 6, 0, base + "_right.bmp");
    DrawButtonCaption(*this, m_basicCaption, m_state, m_disabled == 1);
  }
  if (m_invalidateParent == 1 && m_parent) m_parent->Invalidate();
}

UINoneVisibleButton::~UINoneVisibleButton() = default;
void UINoneVisibleButton::OnDraw() { ClearDC(kColorKey); }

UIColorButton::UIColorButton() {
  const uint32_t hover = GetColorChip(6, 2);
  const uint32_t normal = GetColorChip(18, 2);
  m_hoverRed = hover & 0xFF, m_hoverGreen = hover >> 8 & 0xFF, m_hoverBlue = hover >> 16 & 0xFF;
  m_normalRed = normal & 0xFF, m_normalGreen = normal >> 8 & 0xFF, m_normalBlue = normal >> 16 & 0xFF;
}
UIColorButton::~UIColorButton() = default;

void UIColorButton::OnDraw() {
  const int tw = GetTextWidth(m_caption, 0, 0, 12, false);
  ClearDC(GetColorChip(22, 2));
  if (m_state == 0) {
    FillRect(1, 1, m_w - 2, m_h - 2, m_normalRed | m_normalGreen << 8 | m_normalBlue << 16);
  } else if (m_state == 1 || m_state == 2) {
    FillRect(1, 1, m_w - 2, m_h - 2, m_hoverRed | m_hoverGreen << 8 | m_hoverBlue << 16);
  }
  const int x = (m_w - tw) / 2, y = (m_h - 12) / 2;
  const int d = m_state == 2 ? 1 : 0;
  TextOut(x + 1 + d, y + 1 + d, m_caption, 0, 0, 12, 0xFFFFFF, false);
  TextOut(x + d, y + d, m_caption, 0, 0, 12, 0x000000, false);
}

UITextureButton::~UITextureButton() = default;

bool UITextureButton::SetTextureName(const char* name, int state) {
  if (g_serviceType != 0 || !name) return false;
  if (CTexMgr* texMgr = CTexMgr::Instance()) {
    CTexture* texture = texMgr->GetTexture(name, false, false);
    m_maxTextureWidth = std::max(m_maxTextureWidth, static_cast<int>(texture->GetImageWidth()));
    m_maxTextureHeight = std::max(m_maxTextureHeight, static_cast<int>(texture->GetImageHeight()));
  }
  if (state >= 0 && state < 4) m_textureNames[state] = name;
  return true;
}

const std::string& UITextureButton::GetShownTextureName() const {
  static const std::string kNone;
  if (m_disabled == 1 && !m_textureNames[3].empty()) return m_textureNames[3];
  switch (m_state) {
    case 0:
      return m_textureNames[m_isToggle && m_isToggled ? 2 : 0];
    case 1:
      return m_textureNames[1];
    case 2:
      return m_textureNames[2];
    default:
      return kNone;  // no texture for another state
  }
}

void UITextureButton::PostRender() {
  const std::string& name = GetShownTextureName();
  CTexMgr* texMgr = CTexMgr::Instance();
  if (name.empty() || !texMgr) return;
  CTexture* texture = texMgr->GetTexture(name.c_str(), false, false);
  int x = 0, y = 0;
  LocalToScreen(&x, &y);
  DrawScreenTexture(x, y, static_cast<int>(texture->GetImageWidth()), static_cast<int>(texture->GetImageHeight()),
                    0xFFFFFFFF, texture);
}

void UITextureButton::OnLBtnUp(int x, int y) {
  if (m_isToggle && !m_disabled && HoldsCapture() && IsInside(x, y)) m_isToggled = !m_isToggled;
  UIButton::OnLBtnUp(x, y);
}

UISkipButton::~UISkipButton() = default;

void UISkipButton::OnDraw() {
  ClearDC(0xFF000000);
  static const char kText[] = "SKIP>";
  const int tw = GetTextWidth(kText, 0, 0, 30, true);
  const int th = GetTextHeight(kText, 0, 0, 30, true);
  const int x = static_cast<int>((m_w - tw) * 0.5 + 5);
  const int y = static_cast<int>((m_h - th) * 0.5);
  TextOut(x, y, kText, 0, 0, 30, m_state == 1 ? 0x4EC7FF : 0xFFFFFF, true);
}
