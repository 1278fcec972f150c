#include "windows/status/chat_room_setting_wnds.h"

#include <algorithm>
#include <string>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "session/session_ids.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_social.h"

namespace {

constexpr int kMsgMakeCaption = 125, kMsgChangeCaption = 126, kMsgAnyKind = 130, kMsgPeople = 131;
constexpr int kMsgNoTitle = 13, kMsgBadTitle = 14, kMsgNoPassword = 15, kMsgShortPassword = 16, kMsgNotAscii = 190,
              kMsgPrivate = 200, kMsgPublic = 201, kMsgRoomBarred = 661;
constexpr int kRoomBarredStatus = 29;
constexpr int kAsciiOnlyService = 1;
constexpr int kMinPassword = 4;
constexpr int kLimits[] = {2, 3, 5, 10, 15, 20};
constexpr int kRadioId = 192;

void RefusalBox(int msg) { ShowWindowsMessageBox(GetMsgStr(msg), kMessageBoxCaption, false, 280, 120); }

UIEditCtrl* MakeField(UIWindow& wnd, int w, int x, int y, int maxBytes) {
  auto* edit = new UIEditCtrl();
  edit->Create(w, 16);
  edit->Move(x, y);
  edit->SetMaxLength(maxBytes);
  edit->SetBackColor(242, 242, 242);
  wnd.AddChild(edit);
  return edit;
}

UIStaticText* MakeLabel(UIWindow& wnd, int x, int y, const std::string& text) {
  auto* label = new UIStaticText();
  label->Create(68, 14);
  label->Move(x, y);
  label->m_bgColour = 0xFFF2F2F2;
  label->SetText(text.c_str(), 0);
  wnd.AddChild(label);
  return label;
}

}  // namespace

UIChatRoomMakeWnd::UIChatRoomMakeWnd() : UIChatRoomMakeWnd(kWndChatRoomMake, kReqMakeChatRoom, kMsgMakeCaption) {}

UIChatRoomMakeWnd::UIChatRoomMakeWnd(int windowId, int request, int captionMsg)
    : m_caption(GetMsgStr(captionMsg)), m_windowId(windowId), m_request(request) {
  m_id = windowId;
}

void UIChatRoomMakeWnd::OnCreate(int width, int height) {
  // A character that may not open a room is told so; the make window then
  // closes as soon as it is open (see RegisterTalkWindows).
  m_barred = GetUIWindowsHost().hasStatusIcon && GetUIWindowsHost().hasStatusIcon(kRoomBarredStatus);
  if (m_barred) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(kMsgRoomBarred), kChatRed);
    // The change window stays, but an open make window goes.
    if (m_windowId != kWndChatRoomMake) DeleteWnd(kWndChatRoomMake);
  }
  m_memberLimit = 20;
  m_kind = 0;
  m_limitTexts.clear();
  m_limitValues.clear();
  for (const int limit : kLimits) {
    m_limitTexts.push_back(std::to_string(limit) + " " + GetMsgStr(kMsgPeople));
    m_limitValues.push_back(limit);
  }
  m_kindTexts = {GetMsgStr(kMsgAnyKind)};
  m_kindValues = {0};

  m_closeButton = MakeCloseButton(*this, "Alt+C", 0);
  MakeBitmapButton(*this, kOkId, 189, 96, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
  MakeBitmapButton(*this, kCancelId, 234, 96, UiPath("btn_cancel.bmp"), UiPath("btn_cancel_a.bmp"),
                   UiPath("btn_cancel_b.bmp"));
  m_defPushId = kOkId;
  for (const auto& [id, x] : {std::pair{kLimitListId, 119}, std::pair{kKindListId, 256}}) {
    MakeBitmapButton(*this, id, x, 46, BasicInterfacePath("txtbox_btn_a.bmp"), BasicInterfacePath("txtbox_btn_b.bmp"),
                     BasicInterfacePath("txtbox_btn_c.bmp"));
  }
  m_titleEdit = MakeField(*this, 228, 45, 24, kTitleBytes);
  m_passwordEdit = MakeField(*this, 90, 182, 70, kPasswordBytes);
  m_passwordEdit->SetMaskChar('*');
  const struct { int x, w, msg; } radios[2] = {{44, 40, kMsgPublic}, {84, 52, kMsgPrivate}};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new UIRadioBtn();
    radio->Create(radios[i].w, 12);
    radio->Move(radios[i].x, 70);
    radio->SetText(GetMsgStr(radios[i].msg));
    radio->m_id = kRadioId;
    radio->m_state = i == 0 ? 1 : 0;
    AddChild(radio);
    m_radios[i] = radio;
  }
  m_private = 0;
  m_limitLabel = MakeLabel(*this, 48, 49, m_limitTexts.back());
  m_kindLabel = MakeLabel(*this, 187, 49, m_kindTexts.front());
  SetFocusWnd(m_titleEdit);
}

void UIChatRoomMakeWnd::OnDraw() {
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("titlebar_fix.bmp"), false);
  DrawUiBitmap(*this, 0, 17, BasicInterfacePath("chatwin0_bg.bmp"), false);
  TextOut(9, 4, m_caption, 0, 0, 12, 0xFFFFFF, false);
  TextOut(8, 3, m_caption, 0, 0, 12, 0x000000, false);
}

bool UIChatRoomMakeWnd::Validate(ChatRoomSettings* settings) {
  const std::string title = m_titleEdit ? m_titleEdit->GetText() : "";
  const std::string password = m_passwordEdit ? m_passwordEdit->GetText() : "";
  int refusal = 0;
  if (title.empty()) {
    refusal = kMsgNoTitle;
  } else if (g_forbiddenWordFilter.HasForbiddenWord(title)) {
    refusal = kMsgBadTitle;
  } else if (g_serviceType == kAsciiOnlyService && !CSessionIds::IsAsciiText(title.c_str())) {
    refusal = kMsgNotAscii;
  } else if (m_private == 1 && password.size() < static_cast<size_t>(kMinPassword)) {
    refusal = password.empty() ? kMsgNoPassword : kMsgShortPassword;
  }
  if (refusal != 0) {
    RefusalBox(refusal);
    return false;
  }
  settings->title = title;
  settings->password = password;
  settings->values = {m_private == 1 ? 0 : 1, 0, m_memberLimit, -1};
  return true;
}

void UIChatRoomMakeWnd::Confirm() {
  ChatRoomSettings settings;
  if (!Validate(&settings)) return;
  SendGameModeRequest(m_request, reinterpret_cast<intptr_t>(&settings));
  DeleteWnd(m_windowId);
}

void UIChatRoomMakeWnd::OpenList(int list) {
  DeleteWnd(kWndComboDrop);
  UIWindow* drop = MakeWnd(kWndComboDrop);
  if (!drop) return;
  m_openList = list;
  const std::vector<std::string>& texts = list == 0 ? m_limitTexts : m_kindTexts;
  for (const std::string& text : texts) drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(text.c_str()));
  drop->SendMsg(this, kMsgListSelect, 0);
  drop->Resize(74, std::min(kListPitch * static_cast<int>(texts.size()), kListMaxHeight));
  drop->SendMsg(this, kMsgComboNotifyWnd, m_windowId);
  int x = 44 + 137 * list + 1, y = 64;
  LocalToScreen(&x, &y);
  drop->Move(x, y);
}

void UIChatRoomMakeWnd::ChooseRadio(int index) {
  m_private = index;
  for (int i = 0; i < 2; ++i) {
    if (m_radios[i]) m_radios[i]->SendMsg(this, kMsgSetRadioState, i == index ? 1 : 0, 0, 0, 0);
  }
  Invalidate();
}

void UIChatRoomMakeWnd::TakeListChoice(int index) {
  const bool limits = m_openList == 0;
  const std::vector<std::string>& texts = limits ? m_limitTexts : m_kindTexts;
  const std::vector<int>& values = limits ? m_limitValues : m_kindValues;
  if (index < 0 || static_cast<size_t>(index) >= texts.size()) return;
  UIStaticText* label = limits ? m_limitLabel : m_kindLabel;
  if (label) label->SetText(texts[static_cast<size_t>(index)].c_str(), 0);
  (limits ? m_memberLimit : m_kind) = values[static_cast<size_t>(index)];
  Invalidate();
}

intptr_t UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgComboChoice) {
    TakeListChoice(static_cast<int>(a));
    return 0;
  }
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kOkId:
      Confirm();
      return 0;
    case kCancelId:
    case kCloseButtonId:
      DeleteWnd(m_windowId);
      return 0;
    case kRadioId:
      ChooseRadio(sender == m_radios[1] ? 1 : 0);
      return 0;
    case kLimitListId:
    case kKindListId:
      OpenList(a == kLimitListId ? 0 : 1);
      return 0;
    default:
      return 0;
  }
}

UIChatRoomChangeWnd::UIChatRoomChangeWnd()
    : UIChatRoomMakeWnd(kWndChatRoomChange, kReqChangeChatRoom, kMsgChangeCaption) {}

void UIChatRoomChangeWnd::ShowSettings(const ChatRoomSettings& settings) {
  m_memberLimit = settings.values[2];
  // The label names the room's limit when the list holds it, else the largest.
  const auto found = std::find(m_limitValues.begin(), m_limitValues.end(), m_memberLimit);
  const size_t index =
      found == m_limitValues.end() ? m_limitTexts.size() - 1 : static_cast<size_t>(found - m_limitValues.begin());
  if (m_limitLabel && index < m_limitTexts.size()) m_limitLabel->SetText(m_limitTexts[index].c_str(), 0);
  if (m_passwordEdit) m_passwordEdit->SetText(settings.password.c_str());
  if (m_titleEdit) {
    m_titleEdit->SetText(settings.title.c_str());
    SetFocusWnd(m_titleEdit);
    m_titleEdit->SelectAll();
  }
  ChooseRadio(settings.values[0] != 0 ? 0 : 1);
  if (m_closeButton) m_closeButton->SetToolTip("");
  Invalidate();
}

intptr_t UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgRoomSettings) {
    if (a) ShowSettings(*reinterpret_cast<const ChatRoomSettings*>(a));
    return 0;
  }
  return UIChatRoomMakeWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The room password --------------------------------------------------------

namespace {
constexpr int kMsgPasswordCaption = 15;
constexpr int kPasswordOkId = UIItemDropCntWnd::kOkId;
}  // namespace

UIPasswordWnd::UIPasswordWnd() { m_id = kWndRoomPassword; }

void UIPasswordWnd::SetShow(bool show) { m_show = show; }

void UIPasswordWnd::OnCreate(int width, int height) {
  // The amount box's field, caption and OK button, made into a password field.
  UIItemDropCntWnd::OnCreate(width, height);
  if (m_countEdit) {
    m_countEdit->Resize(90, 16);
    m_countEdit->SetMaxLength(UIChatRoomMakeWnd::kPasswordBytes);
    m_countEdit->SetMaskChar('*');
    m_countEdit->SetText("");
  }
  if (m_nameText) m_nameText->SetText(GetMsgStr(kMsgPasswordCaption), 0);
  m_roomId = 0;
}

void UIPasswordWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawSysBoxBorder(*this, 0, 0, 0, 0);
}

intptr_t UIPasswordWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgRoomPassword:
      m_roomId = static_cast<int>(a);
      return 0;
    case kMsgButtonClick:
      if (a != kPasswordOkId) return 0;
      {
        // The typed text as it stands: an empty one joins with an empty password.
        const std::string password = m_countEdit ? m_countEdit->GetText() : "";
        SendGameModeRequest(kReqJoinChatRoom, m_roomId, reinterpret_cast<intptr_t>(password.c_str()), 0, 0);
      }
      DeleteWnd(kWndRoomPassword);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
