#pragma once
// UIChatRoomWnd (window 28): the chat room the player sits in. The title bar
// names the room with its member count and limit; the body holds the room's
// talk (lines arrive as message 37 with their colour: what members say, the
// joined, left and sent-out lines) beside the member list, the owner marked
// "* " in red. The game mode's packet handlers drive it: 34 the room's
// record, 43 empty the list, 44 add a member (name, role), 45 remove one, 46
// a member's new role. The list holds as many members as its box keeps
// lines (240), each row the member it names; a join past them is not listed
// (the title still shows the server's count).
//
// What the player does here goes to the game mode: a typed line is a chat
// line (request 42, commands included); the member menu (right button on the
// list) whispers the typed line to the member (11) and, for the owner, hands
// the room over (46 with role 0) or sends the member out (47); "Setup" (the
// owner's) opens the settings window 30 with the kept settings; "Leave" and
// the close button ask to leave (48). The window closes only when the server
// says the player has left (or the room is gone). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/actor_titles.h"
#include "ui/frame_wnd.h"
#include "world/mode_social.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIMemberListBox;

class UIChatRoomWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 210;
  // Control ids.
  static constexpr int kSendId = 161;
  static constexpr int kSetupId = 163;
  static constexpr int kLeaveId = 164;
  static constexpr int kInputId = 467;
  static constexpr int kMaxInputBytes = 70;
  // Places, in the window.
  static constexpr int kTalkX = 6, kListY = 36, kTalkW = 248, kListH = 120;
  static constexpr int kMembersX = 260, kMembersW = 94;
  static constexpr int kInputX = 36, kInputY = 163, kInputW = 174;
  static constexpr int kSendX = 214, kSendY = 162;
  static constexpr int kBarY = kHeight - 21;  // the bottom button bar
  static constexpr int kSetupX = 8, kLeaveX = kWidth - 48, kBarButtonY = kBarY + 2;
  static constexpr uint32_t kOwnerColour = 0x0000C0;  // GDI order
  static constexpr uint32_t kMemberColour = 0x000000;

  // The member-menu lines, in the order they are offered.
  enum MenuCommand { kMenuWhisper = 1, kMenuMakeOwner = 2, kMenuSendOut = 3 };

  UIChatRoomWnd();
  ~UIChatRoomWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  const SChatRoomInfo& GetRoom() const { return m_room; }
  const std::vector<ChatRoomMember>& GetMembers() const { return m_members; }
  // The text of the title bar: the room's title, its count and limit.
  std::string GetTitleText() const;
  // The player is the room's owner (role 0 in the list).
  bool IsOwnRoom() const;
  // The member selected in the list, or null.
  const ChatRoomMember* SelectedMember() const;
  const std::vector<int>& GetMenuCommands() const { return m_menuCommands; }

  UIChatHisBox2* m_talk = nullptr;  // children
  UIMemberListBox* m_memberList = nullptr;
  UIChatEditCtrl* m_input = nullptr;
  UIBitmapButton* m_setupButton = nullptr;
  UIBitmapButton* m_leaveButton = nullptr;
  UIBitmapButton* m_sendButton = nullptr;

 private:
  void ShowMembers();
  void AddMember(std::string_view name, int role);
  void AddTalk(const char* text, uint32_t colour);
  void SendTypedLine();
  void OpenMemberMenu();
  void RunMenuCommand(int entry);
  void OpenSettings();

  SChatRoomInfo m_room;
  std::vector<ChatRoomMember> m_members;
  std::vector<int> m_menuCommands;  // the open menu's lines
  std::string m_menuTarget;         // the member the menu acts on
};
