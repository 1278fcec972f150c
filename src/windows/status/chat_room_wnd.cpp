#include "windows/status/chat_room_wnd.h"

#include <algorithm>
#include <string>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_services.h"
#include "world/mode_social.h"

namespace {

constexpr int kMsgNotAscii = 190;
constexpr int kAsciiOnlyService = 1;
constexpr int kOwnerRole = 0;
constexpr uint32_t kLabelColour = 0x000000;
constexpr uint32_t kTitleColour = 0x000000;
constexpr const char* kOwnerMark = "* ";
constexpr int kMenuBytes = 24;
// The most members listed: the lines the member list box keeps.
constexpr size_t kMaxMembers = kChatHisMaxLines;

const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};

UIBitmapButton* MakeLabelledButton(UIWindow& wnd, int id, int x, int y, const char* stem) {
  const std::string base = std::string(stem);
  return MakeBitmapButton(wnd, id, x, y, UiPath(base + kPlainAb[0]), UiPath(base + kPlainAb[1]),
                          UiPath(base + kPlainAb[2]));
}

std::string OwnName() {
  const char* name = SessionStatus().GetCharacterName();
  return name ? name : "";
}

}  // namespace

UIChatRoomWnd::UIChatRoomWnd() { m_id = kWndChatRoom; }
UIChatRoomWnd::~UIChatRoomWnd() = default;

void UIChatRoomWnd::OnCreate(int, int) {
  m_defPushId = kSendId;
  m_talk = new UIChatHisBox2();
  m_talk->Create(0, 0, kTalkW, kListH, 0);
  m_talk->Move(kTalkX, kListY);
  AddChild(m_talk);

  m_memberList = new UIMemberListBox();
  m_memberList->Create(0, 0, kMembersW, kListH, 0);
  m_memberList->Move(kMembersX, kListY);
  AddChild(m_memberList);

  m_input = new UIChatEditCtrl();
  m_input->Create(kInputW, 16);
  m_input->Move(kInputX, kInputY);
  m_input->SetMaxLength(kMaxInputBytes);
  m_input->SetBackColor(255, 255, 255);
  m_input->SetTextColor(0, 0, 0, 0);
  m_input->m_id = kInputId;
  AddChild(m_input);

  m_sendButton = MakeLabelledButton(*this, kSendId, kSendX, kSendY, "btn_send");
  m_setupButton = MakeLabelledButton(*this, kSetupId, kSetupX, kBarButtonY, "chatroom\\btn_setup");
  m_leaveButton = MakeLabelledButton(*this, kLeaveId, kLeaveX, kBarButtonY, "chatroom\\btn_leave");
  MakeCloseButton(*this, nullptr, 0);
  ShowMembers();
}

std::string UIChatRoomWnd::GetTitleText() const {
  std::string text = m_room.title;
  text += " (" + std::to_string(m_room.memberCount) + "/" + std::to_string(m_room.memberLimit) + ")";
  return text;
}

bool UIChatRoomWnd::IsOwnRoom() const {
  const std::string own = OwnName();
  return std::any_of(m_members.begin(), m_members.end(),
                     [&](const ChatRoomMember& m) { return m.role == kOwnerRole && m.name == own; });
}

const ChatRoomMember* UIChatRoomWnd::SelectedMember() const {
  if (!m_memberList) return nullptr;
  const int row = m_memberList->m_curSel;
  if (row < 0 || static_cast<size_t>(row) >= m_members.size()) return nullptr;
  return &m_members[static_cast<size_t>(row)];
}

void UIChatRoomWnd::OnDraw() {
  DrawTitleBar(*this, false, CutTextToBytes(GetTitleText(), 48).c_str(), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
  TextOut(kTalkX + 2, 21, "Talk", 0, 0, 12, kTitleColour, false);
  TextOut(kMembersX + 2, 21, "Members (* owner)", 0, 0, 12, kTitleColour, false);
  TextOut(kTalkX + 2, kInputY + 2, "Say", 0, 0, 12, kLabelColour, false);
}

void UIChatRoomWnd::ShowMembers() {
  // The owner first, then the members in the order they came.
  std::stable_sort(m_members.begin(), m_members.end(), [](const ChatRoomMember& a, const ChatRoomMember& b) {
    return a.role == kOwnerRole && b.role != kOwnerRole;
  });
  if (m_memberList) {
    const int selected = m_memberList->m_curSel;
    m_memberList->ResetContent();
    for (const ChatRoomMember& m : m_members) {
      const bool owner = m.role == kOwnerRole;
      m_memberList->AddLine((owner ? kOwnerMark : "") + m.name, owner ? kOwnerColour : kMemberColour, "");
    }
    m_memberList->m_curSel = std::min(selected, static_cast<int>(m_members.size()) - 1);
    m_memberList->Invalidate();
  }
  if (m_setupButton) m_setupButton->SetShow(IsOwnRoom());
  Invalidate();
}

void UIChatRoomWnd::AddMember(std::string_view name, int role) {
  const auto known =
      std::find_if(m_members.begin(), m_members.end(), [&](const ChatRoomMember& m) { return m.name == name; });
  if (known != m_members.end()) {
    if (known->role == role) return;
    known->role = role;
    ShowMembers();
    return;
  }
  // Every member the server names is shown, up to the lines the list box
  // keeps: past them it would drop its first lines (the owner's among them)
  // and its rows would no longer be the members they name.
  if (m_members.size() >= kMaxMembers) return;
  m_members.push_back({std::string(name), role});
  if (role == kOwnerRole || !m_memberList) {
    ShowMembers();  // an owner goes before the members
    return;
  }
  // A member comes last: one line more, the others as they are.
  m_memberList->AddLine(name, kMemberColour, "");
  m_memberList->Invalidate();
  Invalidate();
}

void UIChatRoomWnd::AddTalk(const char* text, uint32_t colour) {
  if (!text || !m_talk) return;
  m_talk->AddHistoryLine(text, colour, "");
  m_talk->AddChatText(text, colour, "");
  Invalidate();
}

void UIChatRoomWnd::SendTypedLine() {
  if (!m_input) return;
  UIWindowMgr& mgr = WindowMgr();
  const std::string line = CutTextToBytes(m_input->GetText(), kMaxInputBytes);
  m_input->PushHistory();
  mgr.SetFocus(m_input);
  if (line.empty()) return;
  if (g_serviceType == kAsciiOnlyService && !CSessionIds::IsAsciiText(line.c_str())) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(kMsgNotAscii), kChatRed);
    return;
  }
  // Commands as in the chat window; a plain line is talk, which the server
  // echoes into the room.
  int code = 0;
  std::string args[3];
  const int offset = SessionOptions().ParseChatCommand(line.c_str(), &code, args);
  if (offset >= 0 && static_cast<size_t>(offset) <= line.size())
    mgr.SetChatMsg(line.substr(static_cast<size_t>(offset)));
  SendGameModeRequest(kReqChatLine, code, reinterpret_cast<intptr_t>(args[0].c_str()),
                      reinterpret_cast<intptr_t>(args));
}

void UIChatRoomWnd::OpenMemberMenu() {
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndMenu);
  m_menuCommands.clear();
  const ChatRoomMember* member = SelectedMember();
  if (!member || member->name == OwnName()) return;
  m_menuTarget = member->name;
  if (m_input && *m_input->GetText() != 0) m_menuCommands.push_back(kMenuWhisper);
  if (IsOwnRoom()) {
    m_menuCommands.push_back(kMenuMakeOwner);
    m_menuCommands.push_back(kMenuSendOut);
  }
  if (m_menuCommands.empty()) return;
  UIWindow* menu = mgr.MakeWindow(kWndMenu);
  if (!menu) return;
  menu->SendMsg(this, kMsgMenuSetOwner, kWndChatRoom);
  const std::string name = CutTextToBytes(m_menuTarget, kMenuBytes);
  for (const int command : m_menuCommands) {
    const std::string text = command == kMenuWhisper     ? "Whisper the line to " + name
                             : command == kMenuMakeOwner ? "Make " + name + " the owner"
                                                         : "Send " + name + " out";
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(text.c_str()));
  }
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::max(1, std::min(mgr.GetMouseX() + 1, mgr.GetScreenWidth() - menu->m_w));
  const int y = std::max(1, std::min(mgr.GetMouseY() + 1, mgr.GetScreenHeight() - menu->m_h));
  menu->Move(x, y);
}

void UIChatRoomWnd::RunMenuCommand(int entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= m_menuCommands.size()) return;
  const int command = m_menuCommands[static_cast<size_t>(entry)];
  m_menuCommands.clear();
  // The member may have left while the menu was open.
  const auto present =
      std::find_if(m_members.begin(), m_members.end(), [&](const ChatRoomMember& m) { return m.name == m_menuTarget; });
  if (present == m_members.end()) return;
  switch (command) {
    case kMenuWhisper: {
      if (!m_input) return;
      const std::string line = CutTextToBytes(m_input->GetText(), kMaxInputBytes);
      if (line.empty()) return;
      m_input->PushHistory();
      WindowMgr().SetChatMsg(line);
      SendGameModeRequest(kReqWhisper, reinterpret_cast<intptr_t>(m_menuTarget.c_str()));
      return;
    }
    case kMenuMakeOwner:
      if (IsOwnRoom())
        SendGameModeRequest(kReqChatRoomRole, reinterpret_cast<intptr_t>(m_menuTarget.c_str()), kOwnerRole);
      return;
    case kMenuSendOut:
      if (IsOwnRoom()) SendGameModeRequest(kReqChatRoomExpel, reinterpret_cast<intptr_t>(m_menuTarget.c_str()));
      return;
    default:
      return;
  }
}

void UIChatRoomWnd::OpenSettings() {
  if (!IsOwnRoom()) return;
  const CModeSocial* social = RunningSocial();
  UIWindow* settingsWnd = MakeWnd(kWndChatRoomChange);
  if (!social || !settingsWnd) return;
  ChatRoomSettings settings;
  settings.title = social->m_chatRoomTitle;
  settings.password = social->m_chatRoomPassword;
  for (size_t i = 0; i < settings.values.size(); ++i) settings.values[i] = social->m_chatRoomValues[i];
  settingsWnd->SendMsg(this, kMsgRoomSettings, reinterpret_cast<intptr_t>(&settings));
}

intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgRoomInfo:
      if (const auto* info = reinterpret_cast<const SChatRoomInfo*>(a)) {
        m_room = *info;
        m_room.password.clear();  // the window never shows it
        Invalidate();
      }
      return 0;
    case kMsgRoomClearMembers:
      m_members.clear();
      ShowMembers();
      return 0;
    case kMsgRoomAddMember:
      if (const char* name = reinterpret_cast<const char*>(a)) AddMember(name, static_cast<int>(b));
      return 0;
    case kMsgRoomRemoveMember:
      if (const char* name = reinterpret_cast<const char*>(a)) {
        if (std::erase_if(m_members, [&](const ChatRoomMember& m) { return m.name == name; }) > 0) ShowMembers();
      }
      return 0;
    case kMsgChatRoomRole:
      if (const char* name = reinterpret_cast<const char*>(a)) {
        for (ChatRoomMember& m : m_members)
          if (m.name == name) m.role = static_cast<int>(b);
        ShowMembers();
      }
      return 0;
    case kMsgChatLine:
      AddTalk(reinterpret_cast<const char*>(a), static_cast<uint32_t>(b));
      return 0;
    case kMsgMemberMenu:
      OpenMemberMenu();
      return 0;
    case kMsgMenuChoice:
      RunMenuCommand(static_cast<int>(a));
      return 0;
    case kMsgButtonClick:
      switch (a) {
        case kSendId:
          SendTypedLine();
          return 0;
        case kSetupId:
          OpenSettings();
          return 0;
        case kLeaveId:
        case kCloseButtonId:
          // The server's word that the player left closes the window.
          SendGameModeRequest(kReqLeaveChatRoom);
          return 0;
        default:
          return 0;
      }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
