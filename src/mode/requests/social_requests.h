#pragma once
// The game mode's requests of the party, friend and chat-room windows, the
// actor menu and the answers to other players' invitations: each checks its
// guards and builds its packet for the map server (or refuses with a line or
// a box). They reach the game mode through its published state
// (GetGameModeState) and do nothing without a session. Each answers 0.
// Main thread only.

#include <span>

#include "mode/requests/request_table.h"
#include "ui/game_requests.h"  // the request codes

class CSocialRequests {
 public:
  static std::span<const RequestRoute<CSocialRequests>> Routes();

  int OnMakeChatRoom(const RequestArgs& r);    // a1 the settings (const ChatRoomSettings*)
  int OnChangeChatRoom(const RequestArgs& r);  // a1 the settings; only in a room
  int OnJoinChatRoom(const RequestArgs& r);
  int OnChatRoomRole(const RequestArgs& r);
  int OnChatRoomExpel(const RequestArgs& r);
  int OnLeaveChatRoom(const RequestArgs& r);
  int OnMakeParty(const RequestArgs& r);       // the settings window is made anew
  int OnMakePartyNamed(const RequestArgs& r);  // the making window closes
  int OnMakePartyWith(const RequestArgs& r);
  int OnPartyInviteName(const RequestArgs& r);
  int OnPartyAnswer(const RequestArgs& r);
  int OnPartyLeave(const RequestArgs& r);
  int OnPartyExpel(const RequestArgs& r);
  int OnPartyOption(const RequestArgs& r);
  int OnPartySettings(const RequestArgs& r);
  int OnPartyLeader(const RequestArgs& r);
  int OnFriendAnswer(const RequestArgs& r);
  int OnFriendStep(const RequestArgs& r);
  int OnMailTo(const RequestArgs& r);
  int OnActorMenu(const RequestArgs& r);
  int OnWhisperMenu(const RequestArgs& r);
  int OnGuildInviteAnswer(const RequestArgs& r);
  int OnGuildInvite(const RequestArgs& r);        // a1 the actor; it must be in view
  int OnAllianceInvite(const RequestArgs& r);     // a1 an actor of the other guild
  int OnGuildInviteByName(const RequestArgs& r);  // a1 the name (const char*)
  int OnMute(const RequestArgs& r);
  int OnMuteGive(const RequestArgs& r);    // a1 minutes, for the menu's account
  int OnMuteReduce(const RequestArgs& r);  // a1 minutes, for the menu's account
  int OnAllianceAnswer(const RequestArgs& r);
  int OnCoupleAnswer(const RequestArgs& r);
  int OnAdoptionAnswer(const RequestArgs& r);
  int OnSendName178(const RequestArgs& r);
  int OnSendName179(const RequestArgs& r);
  int OnActorRequest180(const RequestArgs& r);
};
