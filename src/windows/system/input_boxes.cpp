#include "windows/system/input_boxes.h"

#include <memory>

#include "app/auto_reply.h"
#include "app/chat_colour.h"
#include "session/skill_data.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/system/system_boxes.h"
#include "windows/windows_host.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;
constexpr int kAutoReplyCaption = 944;
constexpr int kAutoReplySet = 942;
constexpr int kGraffitiCaption = 436;

UIEditCtrl* MakeLineEdit(UIWindow& box, int w, int x, int y, int maxLength, int grey, const std::string& text) {
  auto* edit = new UIEditCtrl();
  edit->Create(w, 16);
  edit->Move(x, y);
  edit->SetMaxLength(maxLength);
  edit->SetBackColor(grey, grey, grey);
  edit->SetText(CutTextToBytes(text, static_cast<size_t>(maxLength)).c_str());
  box.AddChild(edit);
  return edit;
}

}  // namespace

// --- UISingleLineBox --------------------------------------------------------------

void UISingleLineBox::BuildBox(int width, int height, int maxLength, const std::string& text) {
  m_edit = MakeLineEdit(*this, width - 77, 15, 22, maxLength, 232, text);
  m_edit->SelectAll();
  MakeSystemBoxButton(*this, "btn_ok", kOkId, width - 55, height - 32);
  m_defPushId = kOkId;
}

void UISingleLineBox::FocusEdit() {
  WindowMgr().SetFocus(m_edit);
  m_edit->SelectAll();
}

void UISingleLineBox::OnDraw() {
  DrawSysBoxBorder(*this, 0, 0, m_w, m_h);
  TextOut(15, 6, Caption(), 0, 0, 12, 0, false);
}

// --- UIAutoMessageWnd -------------------------------------------------------------

void UIAutoMessageWnd::OnCreate(int width, int height) { BuildBox(width, height, kMaxLength, g_autoReplyText); }

std::string UIAutoMessageWnd::Caption() const { return GetMsgStr(kAutoReplyCaption); }

intptr_t UIAutoMessageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  if (a == kOkId) {
    UIWindowMgr& mgr = WindowMgr();
    g_autoReplyText = m_edit->GetText();
    mgr.SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kAutoReplySet)), kChatLightYellow);
    // Closed first, so that the keyboard goes back to the chat input and not
    // to this box's own edit.
    mgr.DeleteWindow(kWndAutoMessage);
    mgr.FocusFirstEdit();
  }
  return 0;
}

// --- UISkillNameChangeWnd ---------------------------------------------------------

void UISkillNameChangeWnd::OnCreate(int width, int height) { BuildBox(width, height, kMaxLength, ""); }

intptr_t UISkillNameChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgSkillLabelId: {
      m_skillId = static_cast<int32_t>(a);
      const char* name = GetSkillName(m_skillId);
      m_skillName = name ? name : "";
      m_edit->SetText(m_skillName.c_str());
      FocusEdit();
      Invalidate();
      return 0;
    }
    case kMsgButtonClick:
      if (a == kOkId) {
        if (m_skillId != -1 && m_edit->GetTextLength() > 0)
          SendGameModeRequest(kReqSkillLabel, m_skillId, reinterpret_cast<intptr_t>(m_edit->GetText()));
        WindowMgr().DeleteWindow(kWndSkillLabel);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- UIGraffiStrboxWnd -------------------------------------------------------------

void UIGraffiStrboxWnd::OnCreate(int width, int height) {
  m_edit = MakeLineEdit(*this, 240, 22, 50, kMaxLength, 242, "");
  MakeSystemBoxButton(*this, "btn_ok", kOkId, 189, 96);
  MakeSystemBoxButton(*this, "btn_cancel", kCancelId, 234, 96);
  m_defPushId = kOkId;
}

void UIGraffiStrboxWnd::FocusEdit() { WindowMgr().SetFocus(m_edit); }

void UIGraffiStrboxWnd::OnDraw() {
  const int bar = DrawTitleBar(*this, false, "", m_w);
  DrawBodyBackground(*this, bar, m_w, "");
  DrawButtonBar(*this, 2, m_w, 1);
  const std::string caption = Caption();
  TextOut(17, 23, caption, 0, 0, 12, 0xFFFFFF, false);
  TextOut(16, 22, caption, 0, 0, 12, 0, false);
}

std::string UIGraffiStrboxWnd::Caption() const { return GetMsgStr(kGraffitiCaption); }

std::string UITalkboxTrapInputWnd::Caption() const { return "Words the trap will say:"; }

intptr_t UIGraffiStrboxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgGraffitiTarget:
      if (a) m_target = *reinterpret_cast<const PlayerGroundSkill*>(a);
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        // Colour codes in the text stay text: the packet carries the bytes
        // as typed.
        const PlayerGroundSkillText record{m_target, m_edit->GetText()};
        SendGameModeRequest(kReqSkillOnCellText, reinterpret_cast<intptr_t>(&record));
        WindowMgr().PostDeleteWindow(this);
      } else if (a == kCancelId) {
        WindowMgr().PostDeleteWindow(this);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Registration -------------------------------------------------------------------

void RegisterInputBoxes(UIWindowMgr& mgr) {
  const auto smallBox = [](auto make) {
    UIWindowClass cls;
    cls.construct = make;
    cls.onOpen = [](UIWindowMgr&, UIWindow& box) { static_cast<UISingleLineBox&>(box).FocusEdit(); };
    cls.width = UISingleLineBox::kWidth;
    cls.height = UISingleLineBox::kHeight;
    cls.place = [](int, int, int* x, int* y) {
      *x = CenterToScreenWidth(185);
      *y = CenterToScreenHeight(180);
    };
    return cls;
  };
  mgr.RegisterWindowClass(kWndAutoMessage, smallBox([] { return std::make_unique<UIAutoMessageWnd>(); }));
  mgr.RegisterWindowClass(kWndSkillLabel, smallBox([] { return std::make_unique<UISkillNameChangeWnd>(); }));

  UIWindowClass graffiti;
  graffiti.width = UIGraffiStrboxWnd::kWidth;
  graffiti.height = UIGraffiStrboxWnd::kHeight;
  graffiti.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(185);
    *y = ScaleToScreenHeight(300) - 60;
  };
  graffiti.policy = UIOpenPolicy::NewEachTime;
  graffiti.onOpen = [](UIWindowMgr&, UIWindow& box) { static_cast<UIGraffiStrboxWnd&>(box).FocusEdit(); };
  UIWindowClass talkbox = graffiti;
  graffiti.construct = [] { return std::make_unique<UIGraffiStrboxWnd>(); };
  talkbox.construct = [] { return std::make_unique<UITalkboxTrapInputWnd>(); };
  mgr.RegisterWindowClass(kWndGraffitiText, std::move(graffiti));
  mgr.RegisterWindowClass(kWndTalkboxTrapInput, std::move(talkbox));
}
