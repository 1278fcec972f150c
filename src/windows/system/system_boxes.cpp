#include "windows/system/system_boxes.h"

#include <algorithm>
#include <memory>

#include "app/globals.h"
#include "app/mode.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_viewer.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;
constexpr int kEscapeAnswer = 165;
constexpr int kWrapBytes = 38;
constexpr int kWaitingText = 121;
constexpr int kNoticeText = 0;
constexpr int kEmailCaptionKorea = 1815;
constexpr int kEmailCaptionOther = 299;

CMode* Mode() { return GetCurrentUIMode(); }

}  // namespace

// The text viewer of the wait and notice boxes: opaque, on colour chip (2, 2).
UITextViewer* MakeSystemBoxViewer(UIWindow& box, int width, int height, const std::string& text) {
  auto* viewer = new UITextViewer();
  viewer->Create(10, 22, width - 20, height - 55, 0);
  box.AddChild(viewer);
  viewer->SetBackColor((0xFF000000u | GetColorChip(2, 2)));
  viewer->Invalidate();
  viewer->SendMsg(&box, kMsgAppendText, reinterpret_cast<intptr_t>(text.c_str()), kWrapBytes);
  return viewer;
}

// A button of the faces stem + ".bmp", "_a.bmp", "_b.bmp"; x < 0 centres it.
UIBitmapButton* MakeSystemBoxButton(UIWindow& box, const char* stem, int id, int x, int y) {
  const std::string base = stem;
  UIBitmapButton* button = MakeBitmapButton(box, id, x < 0 ? 0 : x, y, UiPath(base + ".bmp"), UiPath(base + "_a.bmp"),
                                            UiPath(base + "_b.bmp"));
  if (x < 0) button->Move((box.m_w - button->m_w) / 2, y);
  return button;
}

// The box picture copied whole; nothing when it is missing.
void DrawSystemBoxPicture(UIWindow& box) { DrawUiBitmapAt(box, 0, 0, ResolveUiPath(UiPath("win_msgbox.bmp")), false); }

// --- UIWaitWnd -------------------------------------------------------------------

UIWaitWnd::UIWaitWnd() = default;
UIWaitWnd::~UIWaitWnd() = default;

void UIWaitWnd::OnCreate(int width, int height) {
  // The viewer first: the button stands over it, where it can be clicked.
  m_text = GetMsgStr(kWaitingText);
  m_viewer = MakeSystemBoxViewer(*this, width, height, m_text);
  m_cancel = MakeSystemBoxButton(*this, "btn_cancel", kCancelId, -1, 50);
  m_cancel->SetToolTip("");
}

void UIWaitWnd::OnDraw() { DrawSystemBoxPicture(*this); }

void UIWaitWnd::SetMsg(const std::string& text) {
  m_text = text;
  if (m_viewer) {
    m_viewer->ResetContent();
    m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(m_text.c_str()), kWrapBytes);
  }
  Invalidate();
}

intptr_t UIWaitWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgWaitText:
      SetMsg(a ? reinterpret_cast<const char*>(a) : "");
      return 0;
    case kMsgWaitCancelToBottom:
      if (m_cancel) m_cancel->Move((m_w - m_cancel->m_w) / 2, m_h - m_cancel->m_h - 5);
      Invalidate();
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

// --- UINoticeConfirmWnd -------------------------------------------------------------

UINoticeConfirmWnd::UINoticeConfirmWnd() { m_defPushId = kOkId; }
UINoticeConfirmWnd::~UINoticeConfirmWnd() = default;

void UINoticeConfirmWnd::OnCreate(int width, int height) {
  MakeSystemBoxButton(*this, "btn_ok", kOkId, 189, 96);
  MakeSystemBoxButton(*this, "btn_cancel", kCancelId, 234, 96);
  m_viewer = MakeSystemBoxViewer(*this, width, height, GetMsgStr(kNoticeText));
}

void UINoticeConfirmWnd::OnDraw() { DrawSystemBoxPicture(*this); }

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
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

// --- UIToolTipWnd -----------------------------------------------------------------

UIToolTipWnd::UIToolTipWnd() = default;
UIToolTipWnd::~UIToolTipWnd() = default;

void UIToolTipWnd::OnCreate(int width, int height) {
  m_list = new UIListBox();
  m_list->Create(12, 22, std::max(width - 24, 20), std::max(height - 60, 30), 1);
  m_list->m_id = kOkId;
  m_list->AddItem("__________");
  m_list->AddItem("**********");
  AddChild(m_list);
  MakeSystemBoxButton(*this, "btn_ok", kOkId, width - 91, height - 24);
  MakeSystemBoxButton(*this, "btn_cancel", kCancelId, width - 46, height - 24);
}

void UIToolTipWnd::OnDraw() { DrawSysBoxBorder(*this, 0, 0, m_w, m_h); }

intptr_t UIToolTipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) {
    if (a == kOkId || a == kCancelId) {
      PostDeleteWnd(this);
    }
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- UIEmailAddressWnd -----------------------------------------------------------------

UIEmailAddressWnd::UIEmailAddressWnd() = default;
UIEmailAddressWnd::~UIEmailAddressWnd() = default;

void UIEmailAddressWnd::OnCreate(int width, int height) {
  m_edit = new UIEditCtrl();
  m_edit->Create(width - 77, 16);
  m_edit->Move(15, 22);
  m_edit->SetMaxLength(kMaxLength);
  m_edit->SetBackColor(232, 232, 232);
  m_edit->SetText("");
  m_edit->SetMaskChar('*');
  AddChild(m_edit);
  MakeSystemBoxButton(*this, "btn_ok", kOkId, width - 55, height - 28);
  m_defPushId = kOkId;
}

void UIEmailAddressWnd::OnDraw() {
  DrawSysBoxBorder(*this, 0, 0, m_w, m_h);
  const int caption = g_serviceType == 0 ? kEmailCaptionKorea : kEmailCaptionOther;
  TextOut(15, 6, GetMsgStr(caption), 0, 0, 12, 0, false);
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgEscape:
      WindowMgr().SetModalResult(kEscapeAnswer);
      return 0;
    case kMsgButtonClick: {
      const int id = static_cast<int>(a);
      if (id == kOkId && m_edit) {
        if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgSetDeleteCode, reinterpret_cast<intptr_t>(m_edit->GetText()));
      }
      WindowMgr().SetModalResult(id);
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

int AskEmailAddress() {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.IsModalOpen()) return kCancelId;
  auto box = std::make_unique<UIEmailAddressWnd>();
  box->Create(kSystemBoxWidth, kEmailBoxHeight);
  box->Move(185 + (mgr.GetScreenWidth() - 640) / 2, 180 + (mgr.GetScreenHeight() - 480) / 2);
  UIEditCtrl* edit = box->GetEdit();
  const int answer = mgr.RunModal(std::move(box), edit);
  // The box took the keyboard; it goes back to the first edit still open.
  mgr.FocusFirstEdit();
  return answer;
}
