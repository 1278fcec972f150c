#include "mode/login_windows.h"

#include <algorithm>
#include <string_view>

#include "app/globals.h"
#include "app/mode.h"
#include "mode/login_mode.h"
#include "platform/registry.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;
constexpr int kFontHeight = 12;
constexpr int kLineStep = 14;

// A button with the three faces "<stem>.bmp", "<stem>_a.bmp", "<stem>_b.bmp".
UIBitmapButton* MakeButton(UIWindow& parent, const char* stem, int id, int x, int y) {
  auto* button = new UIBitmapButton();
  const char* const suffixes[] = {".bmp", "_a.bmp", "_b.bmp"};
  for (int state = 0; state < 3; ++state) {
    button->SetBitmapName(ResolveUiPath(std::string(kUiFolder) + stem + suffixes[state]).c_str(), state);
  }
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(x < 0 ? (parent.m_w - button->m_w) / 2 : x, y);
  button->m_id = id;
  parent.AddChild(button);
  return button;
}

CMode* Mode() { return GetCurrentUIMode(); }

// The box picture when there is one, else a plain face with a border.
void DrawBoxFace(UIWindow& window) {
  if (DrawUiBitmapAt(window, 0, 0, ResolveUiPath(std::string(kUiFolder) + "win_msgbox.bmp"), false)) return;
  window.ClearDC(kLoginBoxColour);
  window.DrawBox(0, 0, window.m_w, window.m_h, 0x00806040);
}

void DrawWrapped(UIWindow& window, const std::string& text, int x, int y, int width) {
  std::vector<std::string> lines;
  UIWindow::WrapText(text, lines, width);
  for (const std::string& line : lines) {
    window.TextOut(x, y, line, 0, 0, kFontHeight, 0, false);
    y += kLineStep;
  }
}

}  // namespace

// --- UISelectServerWnd --------------------------------------------------------

UISelectServerWnd::UISelectServerWnd() {
  m_defPushId = kOkId;
  m_defCancelPushId = kCancelId;
}

UISelectServerWnd::~UISelectServerWnd() = default;

void UISelectServerWnd::OnCreate(int width, int height) {
  m_list = new UIServerListBox();
  m_list->Create(kListX, kListY, kListWidth, kListHeight, 0);
  m_list->m_id = kListId;
  AddChild(m_list);
  m_ok = MakeButton(*this, "btn_ok", kOkId, width - 91, height - 28);
  m_cancel = MakeButton(*this, "btn_cancel", kCancelId, width - 46, height - 28);
}

void UISelectServerWnd::OnDraw() {
  ClearDC(kBackColour);
  FillRect(0, 0, m_w, kTitleStripHeight, kTitleColour);
  DrawBox(0, 0, m_w, m_h, kTitleColour);
}

intptr_t UISelectServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
  switch (message) {
    case kMsgLoginRequest:
      m_requestCode = static_cast<int>(a);
      m_choiceName = b ? reinterpret_cast<const char*>(b) : "";
      return 0;
    case kMsgListAddLine: {
      const char* text = reinterpret_cast<const char*>(a);
      const char* balloon = reinterpret_cast<const char*>(b);
      if (m_list) m_list->AddItem(text ? text : "");
      m_balloons.emplace_back(balloon ? balloon : "");
      return 0;
    }
    case kMsgListFilled: {
      if (!m_list) return 0;
      uint32_t saved = 0;
      if (auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey)) key->GetDword(m_choiceName, saved);
      const int count = m_list->GetItemCount();
      const int index = count == 0 ? -1 : std::min(static_cast<int>(saved), count - 1);
      m_list->m_curSel = index;
      m_list->UpdateScrollBars();
      m_list->Invalidate();
      return 0;
    }
    case kMsgListBalloons:
      if (m_list) m_list->m_hoverTexts = m_balloons;
      return 0;
    case kMsgButtonClick:
      if (a == kOkId || a == kListId) {
        Choose();
      } else if (a == kCancelId) {
        if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgBack);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UISelectServerWnd::Choose() {
  const int count = m_list ? m_list->GetItemCount() : 0;
  const int index = m_list && m_list->m_curSel >= 0 && m_list->m_curSel < count ? m_list->m_curSel : -1;
  if (index >= 0 && !m_choiceName.empty()) {
    if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey)) {
      key->SetDword(m_choiceName, static_cast<uint32_t>(index));
    }
  }
  if (CMode* mode = Mode()) mode->SendMsg(m_requestCode, index);
}

// --- UIWaitWnd ------------------------------------------------------------------

UIWaitWnd::UIWaitWnd() { m_defCancelPushId = kCancelId; }
UIWaitWnd::~UIWaitWnd() = default;

void UIWaitWnd::OnCreate(int width, int height) {
  m_cancel = MakeButton(*this, "btn_cancel", kCancelId, -1, 50);
  SetMsg(GetMsgStr(121));
}

void UIWaitWnd::OnDraw() {
  DrawBoxFace(*this);
  DrawWrapped(*this, m_text, 14, 24, m_w - 28);
}

void UIWaitWnd::SetMsg(const std::string& text) {
  m_text = text;
  Invalidate();
}

intptr_t UIWaitWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgWaitText:
      SetMsg(a ? reinterpret_cast<const char*>(a) : "");
      return 0;
    case kMsgWaitCancelToBottom:
      if (m_cancel) m_cancel->Move((m_w - m_cancel->m_w) / 2, m_h - m_cancel->m_h - 5);
      return 0;
    case kMsgButtonClick:
      if (a == kCancelId) {
        if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgTimeOut);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- UINoticeConfirmWnd -----------------------------------------------------------

UINoticeConfirmWnd::UINoticeConfirmWnd() {
  m_defPushId = kOkId;
  m_defCancelPushId = kCancelId;
}

UINoticeConfirmWnd::~UINoticeConfirmWnd() = default;

void UINoticeConfirmWnd::OnCreate(int width, int height) {
  MakeButton(*this, "btn_ok", kOkId, 189, 96);
  MakeButton(*this, "btn_cancel", kCancelId, 234, 96);
  m_text = GetMsgStr(0);
}

void UINoticeConfirmWnd::OnDraw() {
  DrawBoxFace(*this);
  DrawWrapped(*this, m_text, 14, 24, m_w - 28);
}

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
  switch (message) {
    case kMsgLoginRequest:
      m_requestCode = static_cast<int>(a);
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        if (CMode* mode = Mode()) mode->SendMsg(m_requestCode);
      } else if (a == kCancelId) {
        if (CMode* mode = Mode()) mode->SendMsg(kModeMsgQuit);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
