#include "mode/requests/social_requests.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "session/guild_data.h"
#include "session/item_data.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_prohibitions.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/cnt_wnd.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"
#include "world/pc.h"

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
constexpr uint32_t kJoinPause = 1000;                                // ms a join request waits for its answer
constexpr size_t kNameField = 24;
constexpr int kMsgNameTooLong = 531, kMsgHashInName = 2839, kMsgInvited = 2059, kMsgLeaderElsewhere = 3273,
              kMsgLeaveAlone = 3257;
constexpr int kMsgNoPartyOnMap = 1387;
constexpr int kMsgGuildInvited = 382;
constexpr uint32_t kNoPartyOnMapColour = 0x6E96FF;  // GDI order
constexpr int kFriendAnswerControl = 192;
constexpr int kMaxMuteMinutes = 30000;
constexpr int kGuildEditionServer = 3;  // mute requests are not sent there

void Send(const PacketWriter& writer) {
  std::vector<uint8_t> packet = writer.Finish();
  Connection().SendPacket(static_cast<int>(packet.size()), packet.data());
}

const char* Text(intptr_t p) { return p ? reinterpret_cast<const char*>(p) : ""; }
uint32_t U32(intptr_t v) { return static_cast<uint32_t>(v); }

void Box(int msg) { ShowWindowsMessageBox(GetMsgStr(msg), kMessageCaption, false, 280, 120); }

// A name handed over as a 24-byte field: read up to its NUL, never past 24 bytes.
std::string Name24(intptr_t p) {
  const char* text = Text(p);
  return std::string(text, strnlen(text, kNameField));
}

void Mute(intptr_t accountId, intptr_t kind, intptr_t minutes) {
  if (g_serverType == kGuildEditionServer) return;
  const int64_t clamped = std::clamp<int64_t>(minutes, 0, kMaxMuteMinutes);
  Send(PacketWriter(0x0149).U32(U32(accountId)).U8(U32(kind)).U16(static_cast<uint32_t>(clamped)));
}

// The answer to a pending couple or adoption request, with its two ids.
void AnswerSocialRequest(uint16_t id, intptr_t answer) {
  const CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  Send(PacketWriter(id)
           .I32(mode->Social().m_socialRequest.id1)
           .I32(mode->Social().m_socialRequest.id2)
           .U32(U32(answer)));
}

bool IsOpen(int id) { return GetWnd(id); }

constexpr uint16_t kReplayEventId = 0x08AE;
constexpr uint16_t kChatRoomEvent = 904;
constexpr size_t kRoomPasswordField = 8;
constexpr size_t kMaxRoomTitle = 0xFFFF - 15 - 1;  // the packet's length stays a 16-bit value

// While a replay is recorded, a room the player makes is recorded with its
// settings, so that playback can show it.
void RecordChatRoomEvent(const ChatRoomSettings& settings, std::string_view title) {
  UIReplaySink& sink = GetUIReplaySink();
  if (!sink.IsRecording()) return;
  const std::string_view password = settings.password;
  const size_t total = 30 + title.size() + password.size();
  if (total > 0xFFFF) return;
  PacketWriter w(kReplayEventId);
  w.U16(kChatRoomEvent).U16(static_cast<uint32_t>(total));
  w.U32(static_cast<uint32_t>(title.size())).U32(static_cast<uint32_t>(password.size()));
  for (const int32_t value : settings.values) w.I32(value);
  w.Bytes(title.data(), title.size()).Bytes(password.data(), password.size());
  sink.Record(w.Finish());
}

// Makes or changes (only in a room) the player's chat room; the game mode
// keeps a copy of the settings.
void SendChatRoom(bool make, intptr_t record) {
  const auto* settings = reinterpret_cast<const ChatRoomSettings*>(record);
  CGameModeState* mode = GetGameModeState();
  if (!settings || !mode) return;
  if (!make && !IsOpen(kWndChatRoom)) return;
  mode->Social().m_chatRoomTitle = settings->title;
  mode->Social().m_chatRoomPassword = settings->password;
  mode->Social().m_chatRoomValues = settings->values;
  const std::string_view title = std::string_view(settings->title).substr(0, kMaxRoomTitle);
  if (make) RecordChatRoomEvent(*settings, title);
  PacketWriter w = PacketWriter::Variable(make ? 0x00D5 : 0x00DE);
  w.U16(static_cast<uint32_t>(settings->values[2]) & 0xFFFF).U8(static_cast<uint32_t>(settings->values[0]) & 0xFF);
  w.Fixed(settings->password, kRoomPasswordField).Bytes(title.data(), title.size());
  Send(w);
}

// The actor menu's kinds of line (the menu code keeps one per line).
enum ActorMenuKind : int {
  kMenuTrade = 4,
  kMenuPartyInvite = 5,
  kMenuNameRequest = 10,
  kMenuNamedWindow = 11,
  kMenuBlock = 12,
  kMenuUnblock = 13,
  kMenuWhisperWindow = 20,
  kMenuWhisperName = 21,
  kMenuGuildInvite = 22,
  kMenuMuteReduce = 23,
  kMenuMuteGive = 24,
  kMenuAlliance = 25,
  kMenuHostility = 26,
  kMenuAdmin = 28,
  kMenuPetFeed = 29,
  kMenuPetPerform = 30,
  kMenuPetRelease = 31,
  kMenuPetEquipOff = 32,
  kMenuPetInfo = 33,
  kMenuGidToInput = 34,
  kMenuProhibitList = 35,
  kMenuActorRequest = 36,
  kMenuHomunInfo = 37,
  kMenuHomunFeed = 38,
  kMenuHomunRest = 39,
  kMenuMercInfo = 40,
  kMenuMercRest = 41,
  kMenuActorPacket = 42,
  kMenuAdminPacket = 44,
  kMenuCharCode = 57,
  kMenuMail = 58,
};
// Chat commands the block lines run, and the companion command that makes
// the companion stand down.
constexpr int kChatCommandBlock = 18, kChatCommandUnblock = 19;
constexpr int32_t kAICommandRest = 9;
constexpr int kMsgFeedPet = 601, kMsgMailOpen = 2985;
constexpr const char* kFeedCaption = "\xB8\xDE\xBC\xBC\xC1\xF6";  // "메세지" (CP949)
constexpr int kPetFeedConfirmed = 1, kHomunFeedConfirmed = 1, kPetRelease = 3;
constexpr int kProhibitListTarget = 34;
constexpr int kMsgBusyTrading = 1923;
constexpr int kMsgFriendLabel = 102;
constexpr int kMsgMuteReduceLabel = 389, kMsgMuteGiveLabel = 390;
constexpr uint32_t kPlayerHidden = 2;  // the player's option bits while hidden: no trade

// A count window's label: the text of the menu line chosen, formatted as the
// name menu formats it, with the target's number of prohibition records.
std::string MuteLabel(int msg, int target) {
  return FormatTableText(GetMsgStr(msg), {std::to_string(SessionProhibitions().ScanProhibitionEntries(target))});
}

// The C-Code text of a player character in view; empty for anything else.
std::string CharCodeOf(int targetId) {
  CGameModeState* mode = GetGameModeState();
  CGameActor* actor = mode && mode->m_world ? mode->m_world->GetGameActor(static_cast<uint32_t>(targetId)) : nullptr;
  return dynamic_cast<CPc*>(actor) ? CSessionIds::MakeCharCodeText(actor->m_charId) : std::string();
}

// A companion in view whose AI runs is told to stand down (command 9).
void RestCompanion(CGameModeState& mode, int actorId, int which) {
  CGameActor* actor = mode.m_world ? mode.m_world->GetGameActor(static_cast<uint32_t>(actorId)) : nullptr;
  if (!actor || !(which == 0 ? actor->m_homunAI : actor->m_mercAI)) return;
  AIMsgRecord record;
  record.words[0] = kAICommandRest;
  actor->SetAIMsg(record, which);
}

// The whisper window of a name, labelled as a friend's or a guild member's.
void OpenWhisper(const std::string& name, int targetId) {
  const char* label = SessionSocial().HasFriendName(name.c_str())      ? GetMsgStr(kMsgFriendLabel)
                      : SessionSocial().IsGuildMemberAccount(targetId) ? "GuildMember"
                                                                       : "";
  const std::string code = CharCodeOf(targetId);
  SendWndMgrMsg(kMgrMsgOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()), reinterpret_cast<intptr_t>(label),
                reinterpret_cast<intptr_t>(code.c_str()), 0);
}

void RequestTrade(CGameModeState& mode, int target) {
  if (mode.EntryState().m_bNpcTalk || IsOpen(kWndSayDialog) || IsOpen(kWndNpcMenu)) {
    ShowChatLine(GetMsgStr(kMsgBusyTrading), kChatWhite);
    return;
  }
  const CGameActor* player = mode.m_world ? mode.m_world->GetPlayer<CGameActor>() : nullptr;
  if (player && player->m_options == kPlayerHidden) return;
  mode.SendRequest(kReqTradeAsk, target);
}

// The pet goes back into its egg: the egg in the inventory loses its mark
// of the pet that is out.
void ReturnPetEgg() {
  CSessionInventory& inventory = SessionInventory();
  const int index = SessionCompanions().PetItemIndex();
  if (index < 0 || !inventory.HasInventoryIndex(index)) return;
  CItemData egg = inventory.GetInventoryItemByIndex(index);
  egg.m_damaged = 0;
  inventory.UpdateInventoryItem(egg, true);
}

// The line chosen on the actor menu: its kind decides, on the menu's actor.
void ChooseActorMenuLine(intptr_t row) {
  CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  DeleteWnd(kWndMenu);
  if (IsOpen(kWndStorage)) return;
  if (row < 0 || static_cast<size_t>(row) >= mode->Picking().m_menuCommands.size()) return;
  const int target = mode->Picking().m_menuTargetId;
  const std::string name = mode->NameCache().GetActorName(target);
  const intptr_t nameArg = reinterpret_cast<intptr_t>(name.c_str());
  switch (mode->Picking().m_menuCommands[static_cast<size_t>(row)]) {
    case kMenuTrade:
      RequestTrade(*mode, target);
      break;
    case kMenuPartyInvite:
      mode->SendRequest(kReqPartyInviteName, nameArg);
      break;
    case kMenuNameRequest:
      Send(PacketWriter(0x0919).Fixed(name, kNameField));
      break;
    case kMenuNamedWindow:
      // The whisper window's menu: its first entry saves that window's log.
      if (UIWindow* whisper = WindowMgr().GetWhisperWnd(mode->Picking().m_menuName))
        whisper->SendMsg(nullptr, kMsgMenuChoice, 0);
      break;
    case kMenuBlock:
    case kMenuUnblock: {
      const std::string args[3] = {name, {}, {}};
      const bool block = mode->Picking().m_menuCommands[static_cast<size_t>(row)] == kMenuBlock;
      mode->SendRequest(kReqChatLine, block ? kChatCommandBlock : kChatCommandUnblock,
                        reinterpret_cast<intptr_t>(args[0].c_str()), reinterpret_cast<intptr_t>(args));
      if (block) {
        SessionSocial().AddWhisperBlock(name.c_str());
        SessionSocial().AddIgnoredActor(target);
      } else {
        SessionSocial().RemoveWhisperBlock(name.c_str());
        SessionSocial().RemoveIgnoredActor(target);
      }
      break;
    }
    case kMenuPetFeed:
    case kMenuHomunFeed: {
      const bool pet = mode->Picking().m_menuCommands[static_cast<size_t>(row)] == kMenuPetFeed;
      if (pet && IsOpen(kWndMailCompose)) {
        ShowChatLine(GetMsgStr(kMsgMailOpen), kChatRed);
        break;
      }
      if (ShowWindowsMessageBox(GetMsgStr(kMsgFeedPet), kFeedCaption, true, 280, 120) == kMsgBoxOk)
        mode->SendRequest(pet ? kReqPetCommand : kReqHomunCommand, pet ? kPetFeedConfirmed : kHomunFeedConfirmed);
      break;
    }
    case kMenuPetRelease:
      // The pet goes back into its egg: it is no longer the player's pet.
      mode->SendRequest(kReqPetCommand, kPetRelease);
      ReturnPetEgg();
      SessionCompanions().ResetPetClass();
      if (UIWindow* items = GetWnd(kWndItem)) items->SendMsg(nullptr, kMsgReread);
      DeleteWnd(kWndPetInfo);
      break;
    case kMenuGidToInput:
      if (g_currentLanguage)
        g_currentLanguage->SetInputText(std::string(SessionStatus().GetCharacterName()) + " : " +
                                        std::to_string(target) + " (GID)");
      break;
    case kMenuProhibitList:
      if (UIWindow* list = MakeWnd(kWndProhibitList)) list->SendMsg(nullptr, kProhibitListTarget, target);
      break;
    case kMenuHomunRest:
      RestCompanion(*mode, SessionCompanions().m_homunId, 0);
      if (mode->m_world) mode->m_world->ClearMarkedTargets();
      break;
    case kMenuMercRest:
      RestCompanion(*mode, SessionCompanions().m_mercId, 1);
      break;
    case kMenuCharCode: {
      const std::string code = CharCodeOf(target);
      if (code.empty() || !plat::SetClipboardText(code)) break;
      SendWndMgrMsg(kMgrMsgRaiseChat);
      ShowChatLine("C-Code copied to clipboard", kChatLightYellow);
      break;
    }
    case kMenuWhisperWindow:
      OpenWhisper(name, target);
      break;
    case kMenuWhisperName:
      Send(PacketWriter(0x0919).Fixed(mode->Picking().m_menuName, kNameField));
      break;
    case kMenuGuildInvite:
      mode->SendRequest(kReqGuildInvite, target);
      break;
    case kMenuMuteReduce:
      if (IsYellowAID(static_cast<uint32_t>(SessionStatus().m_accountId)))
        OpenCountWnd(kReqMuteReduce, MuteLabel(kMsgMuteReduceLabel, target), 1);
      break;
    case kMenuMuteGive:
      if (IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId)))
        OpenCountWnd(kReqMuteGive, MuteLabel(kMsgMuteGiveLabel, target), 1);
      break;
    case kMenuAlliance:
      mode->SendRequest(kReqAllianceInvite, target);
      break;
    case kMenuHostility:
      mode->SendRequest(kReqGuildHostility, target);
      break;
    case kMenuAdmin:
      mode->SendRequest(kReqAdminActorMenu, target);
      break;
    case kMenuPetPerform:
      mode->SendRequest(kReqPetCommand, 2);
      break;
    case kMenuPetEquipOff:
      mode->SendRequest(kReqPetCommand, 4);
      break;
    case kMenuPetInfo:
      mode->SendRequest(kReqPetCommand, 0);
      ToggleWindow(kWndPetInfo);
      break;
    case kMenuActorRequest:
      mode->SendRequest(kReqActorRequest180, target);
      break;
    case kMenuHomunInfo:
      mode->SendRequest(kReqHomunCommand, 0);
      ToggleWindow(kWndHomun);
      break;
    case kMenuMercInfo:
      mode->SendRequest(kReqMercCommand, 1);
      ToggleWindow(kWndMerc);
      break;
    case kMenuActorPacket:
      Send(PacketWriter(0x02D6).U32(U32(target)));
      break;
    case kMenuAdminPacket:
      if (IsAdminAID(static_cast<uint32_t>(SessionStatus().m_accountId))) Send(PacketWriter(0x07F5).U32(U32(target)));
      break;
    case kMenuMail:
      mode->SendRequest(kReqMailTo, nameArg);
      break;
    default:
      break;
  }
}

// The 24-byte name fields take names of at most 23 bytes.
bool NameFits(std::string_view name) {
  if (name.size() < kNameField) return true;
  Box(kMsgNameTooLong);
  return false;
}

void JoinChatRoom(intptr_t roomId, intptr_t password) {
  CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  const uint32_t now = plat::GetTickMs();
  if (mode->PendingRequests().m_bRequest45Pending && now - mode->PendingRequests().m_request45Time >= kJoinPause)
    mode->PendingRequests().m_bRequest45Pending = 0;
  if (IsOpen(kWndChatRoom) || mode->PendingRequests().m_bRequest45Pending) return;
  mode->PendingRequests().m_bRequest45Pending = 1;
  mode->PendingRequests().m_request45Time = now;
  char field[8] = {};
  if (password) {
    const char* text = Text(password);
    std::memcpy(field, text, strnlen(text, sizeof field));
  }
  Send(PacketWriter(0x00D9).U32(U32(roomId)).Bytes(field, sizeof field));
}

// Keeps the name for the later request that creates the party; the settings
// window the player confirms it in is made anew or closed.
void MakeParty(bool remakeSettings, const char* name) {
  // A map whose properties forbid founding a party says so instead.
  if (SessionCurrentMap().m_mapPropFlag18 != 0) {
    ShowChatLine(GetMsgStr(kMsgNoPartyOnMap), kNoPartyOnMapColour);
    return;
  }
  if (SessionSocial().GetPartyMemberCount() > 0) return;
  const std::string_view text(name);
  if (text.find('#') != std::string_view::npos) {
    Box(kMsgHashInName);
    return;
  }
  // The settings window of a party being made takes the name as typed.
  if (remakeSettings && !NameFits(text)) return;
  SessionSocial().SetPendingPartyName(std::string(text));
  if (remakeSettings) {
    DeleteWnd(kWndPartySetup);
    MakeWnd(kWndPartySetup);
  } else {
    DeleteWnd(kWndPartyMake);
  }
}

void LeaveParty() {
  CSessionSocial& s = SessionSocial();
  CGameModeState* mode = GetGameModeState();
  if (s.IsPartyLeader() && s.GetPartyMemberCount() > 1) {
    const std::string_view here =
        mode ? std::string_view(mode->m_mapName, strnlen(mode->m_mapName, sizeof mode->m_mapName)) : std::string_view();
    bool anyOnline = false;
    int heir = 0;
    for (int i = 0; i < s.GetPartyMemberCount() && !heir; ++i) {
      const CPartyMemberRecord m = s.GetPartyMemberByIndex(i);
      if (m.m_accountId == SessionStatus().m_accountId || m.m_offline) continue;
      anyOnline = true;
      if (m.m_mapName == here) heir = m.m_accountId;
    }
    if (heir) {
      if (mode) mode->SendRequest(kReqPartyLeader, heir);
    } else if (anyOnline) {
      ShowChatLine(GetMsgStr(kMsgLeaderElsewhere), kChatRed);
      return;
    } else if (ShowWindowsMessageBox(GetMsgStr(kMsgLeaveAlone), kMessageCaption, true, 280, 120) != kMsgBoxOk) {
      return;
    }
  }
  DeleteWnd(kWndPartyInvite);
  Send(PacketWriter(0x0100));
}

// An invitation names the actor asked and the player (account and character).
void SendGuildInvitation(uint16_t id, intptr_t actorId) {
  Send(PacketWriter(id).U32(U32(actorId)).I32(SessionStatus().m_accountId).I32(SessionStatus().m_charStatus.charId));
}

using C = CSocialRequests;
constexpr RequestRoute<C> kRoutes[] = {
    {kReqMakeChatRoom, &C::OnMakeChatRoom},
    {kReqChangeChatRoom, &C::OnChangeChatRoom},
    {kReqJoinChatRoom, &C::OnJoinChatRoom},
    {kReqChatRoomRole, &C::OnChatRoomRole},
    {kReqChatRoomExpel, &C::OnChatRoomExpel},
    {kReqLeaveChatRoom, &C::OnLeaveChatRoom},
    {kReqMakeParty, &C::OnMakeParty},
    {kReqMakePartyNamed, &C::OnMakePartyNamed},
    {kReqMakePartyWith, &C::OnMakePartyWith},
    {kReqPartyInviteName, &C::OnPartyInviteName},
    {kReqPartyAnswer, &C::OnPartyAnswer},
    {kReqPartyLeave, &C::OnPartyLeave},
    {kReqPartyExpel, &C::OnPartyExpel},
    {kReqPartyOption, &C::OnPartyOption},
    {kReqPartySettings, &C::OnPartySettings},
    {kReqPartyLeader, &C::OnPartyLeader},
    {kReqFriendAnswer, &C::OnFriendAnswer},
    {kReqFriendStep, &C::OnFriendStep},
    {kReqMailTo, &C::OnMailTo},
    {kReqActorMenu, &C::OnActorMenu},
    {kReqWhisperMenu, &C::OnWhisperMenu},
    {kReqGuildInviteAnswer, &C::OnGuildInviteAnswer},
    {kReqGuildInvite, &C::OnGuildInvite},
    {kReqAllianceInvite, &C::OnAllianceInvite},
    {kReqGuildInviteByName, &C::OnGuildInviteByName},
    {kReqMute, &C::OnMute},
    {kReqMuteGive, &C::OnMuteGive},
    {kReqMuteReduce, &C::OnMuteReduce},
    {kReqAllianceAnswer, &C::OnAllianceAnswer},
    {kReqCoupleAnswer, &C::OnCoupleAnswer},
    {kReqAdoptionAnswer, &C::OnAdoptionAnswer},
    {kReqSendName178, &C::OnSendName178},
    {kReqSendName179, &C::OnSendName179},
    {kReqActorRequest180, &C::OnActorRequest180},
};

}  // namespace

std::span<const RequestRoute<C>> CSocialRequests::Routes() { return kRoutes; }

// Every request of the family does nothing without a session.

int CSocialRequests::OnMakeChatRoom(const RequestArgs& r) {
  SendChatRoom(true, r.a1);
  return 0;
}

int CSocialRequests::OnChangeChatRoom(const RequestArgs& r) {
  SendChatRoom(false, r.a1);
  return 0;
}

int CSocialRequests::OnJoinChatRoom(const RequestArgs& r) {
  JoinChatRoom(r.a1, r.a2);
  return 0;
}

int CSocialRequests::OnChatRoomRole(const RequestArgs& r) {
  Send(PacketWriter(0x00E0).U32(U32(r.a2)).Fixed(Text(r.a1), kNameField));
  return 0;
}

int CSocialRequests::OnChatRoomExpel(const RequestArgs& r) {
  Send(PacketWriter(0x00E2).Fixed(Text(r.a1), kNameField));
  return 0;
}

int CSocialRequests::OnLeaveChatRoom(const RequestArgs&) {
  if (IsOpen(kWndChatRoom)) Send(PacketWriter(0x00E3));
  return 0;
}

int CSocialRequests::OnMakeParty(const RequestArgs& r) {
  MakeParty(true, Text(r.a1));
  return 0;
}

int CSocialRequests::OnMakePartyNamed(const RequestArgs& r) {
  MakeParty(false, Text(r.a1));
  return 0;
}

int CSocialRequests::OnMakePartyWith(const RequestArgs& r) {
  Send(PacketWriter(0x01E8).Fixed(SessionSocial().PendingPartyName(), kNameField).U8(U32(r.a1)).U8(U32(r.a2)));
  return 0;
}

int CSocialRequests::OnPartyInviteName(const RequestArgs& r) {
  const std::string name = Text(r.a1);
  if (!NameFits(name)) return 0;
  Send(PacketWriter(0x087A).Fixed(name, kNameField));
  if (SessionSocial().IsPartyLeader()) ShowChatLine(name + GetMsgStr(kMsgInvited), kChatCyan);
  return 0;
}

int CSocialRequests::OnPartyAnswer(const RequestArgs& r) {
  if (r.a2 != 0) {
    MakeWnd(kWndParty);
  }
  Send(PacketWriter(0x02C7).U32(U32(r.a1)).U8(r.a2 != 0 ? 1 : 0));
  return 0;
}

int CSocialRequests::OnPartyLeave(const RequestArgs&) {
  LeaveParty();
  return 0;
}

int CSocialRequests::OnPartyExpel(const RequestArgs& r) {
  if (!SessionSocial().IsPartyLeader()) return 0;
  const CPartyMemberRecord m = SessionSocial().GetPartyMemberByName(Text(r.a1));
  Send(PacketWriter(0x0103).U32(U32(m.m_accountId)).Fixed(Text(r.a1), kNameField));
  return 0;
}

int CSocialRequests::OnPartyOption(const RequestArgs& r) {
  Send(PacketWriter(0x0102).U32(U32(r.a1)));
  return 0;
}

int CSocialRequests::OnPartySettings(const RequestArgs& r) {
  Send(PacketWriter(0x07D7).U32(U32(r.a1)).U8(U32(r.a2)).U8(U32(r.a3)));
  return 0;
}

int CSocialRequests::OnPartyLeader(const RequestArgs& r) {
  Send(PacketWriter(0x07DA).U32(U32(r.a1)));
  return 0;
}

int CSocialRequests::OnFriendAnswer(const RequestArgs& r) {
  if (r.a3 != 0) {
    if (UIWindow* party = MakeWnd(kWndParty)) party->SendMsg(nullptr, kMsgButtonClick, kFriendAnswerControl, 1);
  }
  Send(PacketWriter(0x0208).U32(U32(r.a1)).U32(U32(r.a2)).U32(U32(r.a3)));
  return 0;
}

int CSocialRequests::OnFriendStep(const RequestArgs& r) {
  Send(PacketWriter(0x0203).U32(U32(r.a1)).U32(U32(r.a2)));
  return 0;
}

int CSocialRequests::OnMailTo(const RequestArgs& r) {
  const std::string name = Text(r.a1);
  if (!NameFits(name)) return 0;
  Send(PacketWriter(0x0A08).Fixed(name, kNameField));
  return 0;
}

int CSocialRequests::OnActorMenu(const RequestArgs& r) {
  ChooseActorMenuLine(r.a1);
  return 0;
}

int CSocialRequests::OnWhisperMenu(const RequestArgs& r) {
  if (CGameModeState* mode = GetGameModeState()) {
    mode->Picking().m_menuName = Text(r.a1);
    mode->Picking().m_menuCommands = {kMenuNamedWindow, kMenuWhisperName};
  }
  return 0;
}

int CSocialRequests::OnGuildInviteAnswer(const RequestArgs& r) {
  Send(PacketWriter(0x016B).U32(U32(r.a1)).U32(U32(r.a2)));
  return 0;
}

int CSocialRequests::OnGuildInvite(const RequestArgs& r) {
  // Only an actor in view, and not one whose state keeps it out of guilds.
  const CGameModeState* mode = GetGameModeState();
  const CGameActor* actor =
      mode && mode->m_world ? mode->m_world->GetGameActor(static_cast<uint32_t>(U32(r.a1))) : nullptr;
  if (!actor || actor->m_clanFlag != 0) return 0;
  SendGuildInvitation(0x0168, r.a1);
  return 0;
}

int CSocialRequests::OnAllianceInvite(const RequestArgs& r) {
  SendGuildInvitation(0x0170, r.a1);
  return 0;
}

int CSocialRequests::OnGuildInviteByName(const RequestArgs& r) {
  if (g_guildData.m_guildId == 0 || g_guildData.m_canInvite == 0) return 0;
  const std::string name = Text(r.a1);
  if (!NameFits(name)) return 0;
  Send(PacketWriter(0x0916).Fixed(name, kNameField));
  ShowChatLine(FormatTableText(GetMsgStr(kMsgGuildInvited), {name}), kChatCyan);
  return 0;
}

int CSocialRequests::OnMute(const RequestArgs& r) {
  Mute(r.a1, r.a2, r.a3);
  return 0;
}

// Give or shorten the prohibition of the account chosen on the actor menu,
// and keep the session's log in step.
int CSocialRequests::OnMuteGive(const RequestArgs& r) {
  const CGameModeState* mode = GetGameModeState();
  if (!mode) return 0;
  Mute(mode->Picking().m_menuTargetId, 1, r.a1);
  SessionProhibitions().UpdateProhibitionLog(mode->Picking().m_menuTargetId, static_cast<int>(r.a1));
  return 0;
}

int CSocialRequests::OnMuteReduce(const RequestArgs& r) {
  const CGameModeState* mode = GetGameModeState();
  if (!mode) return 0;
  Mute(mode->Picking().m_menuTargetId, 0, r.a1);
  SessionProhibitions().DeleteProhibitionEntry(mode->Picking().m_menuTargetId, static_cast<unsigned>(r.a1));
  return 0;
}

int CSocialRequests::OnAllianceAnswer(const RequestArgs& r) {
  Send(PacketWriter(0x0172).U32(U32(r.a1)).U32(U32(r.a2)));
  return 0;
}

int CSocialRequests::OnCoupleAnswer(const RequestArgs& r) {
  AnswerSocialRequest(0x01E3, r.a2);
  return 0;
}

int CSocialRequests::OnAdoptionAnswer(const RequestArgs& r) {
  AnswerSocialRequest(0x01F7, r.a2);
  return 0;
}

int CSocialRequests::OnSendName178(const RequestArgs& r) {
  const std::string name = Name24(r.a1);
  Send(PacketWriter(0x0213).Fixed(name, kNameField));
  ShowChatLine("[ " + name + " ]", kChatLime);
  return 0;
}

int CSocialRequests::OnSendName179(const RequestArgs& r) {
  Send(PacketWriter(0x0212).Fixed(Name24(r.a1), kNameField));
  return 0;
}

int CSocialRequests::OnActorRequest180(const RequestArgs& r) {
  Send(PacketWriter(0x01F9).U32(U32(r.a1)));
  return 0;
}
