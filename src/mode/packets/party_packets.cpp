#include "mode/packets/party_packets.h"

#include <cstring>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/map_screen_values.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_equipment.h"
#include "session/session_refresh.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/party/mini_party_wnd.h"
#include "world/game_actor.h"

using plat::FixedTextView;
using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;

namespace {

constexpr size_t kListHeader = 28;
constexpr int kActorMsgHp = 34;
constexpr int kMsgLeaderChanged = 1552;
constexpr int kMsgPickedUp = 1276;
constexpr int kMsgOwnEquipDamaged = 1300;
constexpr int kMsgMemberEquipDamaged = 1301;
constexpr int kMsgWeaponWord = 1302;
constexpr int kMsgArmourWord = 1303;
constexpr int kChatKindParty = 11;
constexpr int kChatKindPickup = 8;
constexpr int kChatKindDamage = 12;

// The party name field, masked where it holds a forbidden word.
void StorePartyName(CSessionSocial& s, const uint8_t* field) {
  std::string name(FixedTextView(field, 24));
  if (g_forbiddenWordFilter.HasForbiddenWord(name)) g_forbiddenWordFilter.MaskText(name);
  s.SetPartyName(std::move(name));
}

// A map name without its three-letter ending, when it is long enough to have one.
std::string_view MapStem(std::string_view name) { return name.size() > 4 ? name.substr(0, name.size() - 3) : name; }

CWorld* World() {
  const CGameModeState* mode = GetGameModeState();
  return mode ? mode->m_world : nullptr;
}

CGameActor* MemberActor(int accountId) {
  CWorld* world = World();
  return world ? world->GetGameActor(static_cast<uint32_t>(accountId)) : nullptr;
}

CPartyMemberRecord ReadListMember(uint16_t id, const uint8_t* p) {
  CPartyMemberRecord r;
  r.m_valid = 1;
  r.m_accountId = LoadLeI32(p);
  size_t at = 4;
  if (id == kPacketPartyList54) {
    r.m_charId = LoadLeI32(p + 4);
    at = 8;
  }
  r.m_name = std::string(FixedTextView(p + at, 24));
  r.m_mapName = std::string(FixedTextView(p + at + 24, 16));
  r.m_role = p[at + 40];
  r.m_offline = p[at + 41];
  if (id != kPacketPartyList) {
    r.m_job = LoadLeU16(p + at + 42);
    r.m_level = LoadLeU16(p + at + 44);
  }
  return r;
}

size_t ListMemberSize(uint16_t id) {
  switch (id) {
    case kPacketPartyList:
      return 46;
    case kPacketPartyList50:
      return 50;
    case kPacketPartyList54:
      return 54;
    default:
      return 0;
  }
}

// Steps shared by every member form once the record is built: the own-leader
// flag, the mark of a member who is away or elsewhere, the store and redraw.
void StoreMember(CSessionSocial& s, CPartyMemberRecord record) {
  if (record.m_accountId == SessionStatus().m_accountId) {
    if (record.m_role == 0) s.SetPartyLeader(true);
  } else if (record.m_offline == 1) {
    SendModeRequest(kReqRemovePartyMark, record.m_accountId);
  } else if (const CGameModeState* mode = GetGameModeState()) {
    const std::string_view current(mode->m_mapName, strnlen(mode->m_mapName, sizeof mode->m_mapName));
    if (MapStem(record.m_mapName) != MapStem(current)) SendModeRequest(kReqRemovePartyMark, record.m_accountId);
  }
  s.UpdatePartyMember(std::move(record));
  SessionRefresh().RefreshPartyWindows();
}

}  // namespace

std::span<const PacketRoute<CPartyPackets>> CPartyPackets::Routes() {
  using C = CPartyPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{kPacketPartyList, &C::OnPartyList},
                                               {kPacketPartyList50, &C::OnPartyList},
                                               {kPacketPartyList54, &C::OnPartyList},
                                               {kPacketPartyMember, &C::OnPartyMember},
                                               {kPacketPartyMember85, &C::OnPartyMember},
                                               {kPacketPartyMember89, &C::OnPartyMember},
                                               {kPacketPartyLeader, &C::OnPartyLeader},
                                               {kPacketPartyMemberHp, &C::OnPartyMemberHp},
                                               {kPacketPartyMemberHp32, &C::OnPartyMemberHp},
                                               {kPacketPartyMemberDead, &C::OnPartyMemberDead},
                                               {kPacketPartyMemberJob, &C::OnPartyMemberJob},
                                               {kPacketPartyMemberPickup, &C::OnPartyMemberPickup},
                                               {kPacketEquipDamaged, &C::OnEquipDamaged},
                                               {kPacketPartyMemberLeave, &C::OnPartyMemberLeave},
                                               {kPacketMemberMapNotice, &C::OnMemberMapNotice}};
  return kRoutes;
}

void CPartyPackets::OnPartyList(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  const size_t memberSize = ListMemberSize(id);
  if (memberSize == 0) return;
  const std::span<const uint8_t> body = VariableBody(packet, kListHeader);
  if (body.empty()) return;
  CSessionSocial& s = SessionSocial();
  s.ClearParty();
  StorePartyName(s, body.data() + 4);
  if (id == kPacketPartyList && body.size() == kListHeader) return;  // no members, no redraw
  // A remainder that is not a whole member is not read.
  for (size_t at = kListHeader; at + memberSize <= body.size(); at += memberSize) {
    CPartyMemberRecord record = ReadListMember(id, body.data() + at);
    if (record.m_accountId == SessionStatus().m_accountId && record.m_role == 0) s.SetPartyLeader(true);
    s.UpdatePartyMember(std::move(record));
  }
  if (id != kPacketPartyList) {
    s.LoadMiniPartyInfo();
    MakeMiniPartyWindows();
  }
  SessionRefresh().RefreshPartyWindows();
}

void CPartyPackets::OnPartyMember(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  CSessionSocial& s = SessionSocial();
  const uint8_t* p = packet.data();
  CPartyMemberRecord r;
  r.m_valid = 1;
  switch (id) {
    case kPacketPartyMember:
      if (packet.size() < 79) return;
      r.m_accountId = LoadLeI32(p + 2);
      r.m_role = LoadLeI32(p + 6);
      r.m_offline = p[14];
      StorePartyName(s, p + 15);
      r.m_name = std::string(FixedTextView(p + 39, 24));
      r.m_mapName = std::string(FixedTextView(p + 63, 16));
      StoreMember(s, std::move(r));
      return;
    case kPacketPartyMember85:
    case kPacketPartyMember89: {
      const bool withCharId = id == kPacketPartyMember89;
      if (packet.size() < (withCharId ? 89u : 85u)) return;
      const size_t shift = withCharId ? 4 : 0;
      r.m_accountId = LoadLeI32(p + 2);
      if (withCharId) r.m_charId = LoadLeI32(p + 6);
      r.m_role = LoadLeI32(p + 6 + shift);
      r.m_job = LoadLeU16(p + 10 + shift);
      r.m_level = LoadLeU16(p + 12 + shift);
      r.m_offline = p[18 + shift];
      StorePartyName(s, p + 19 + shift);
      r.m_name = std::string(FixedTextView(p + 43 + shift, 24));
      r.m_mapName = std::string(FixedTextView(p + 67 + shift, 16));
      s.SetPartyOptions(p[83 + shift] != 0 ? 1 : 0, p[84 + shift] != 0 ? 1 : 0);
      const int accountId = r.m_accountId;
      StoreMember(s, std::move(r));
      if (CGameActor* actor = MemberActor(accountId)) actor->SetListedFlag(1);
      return;
    }
    default:
      return;
  }
}

void CPartyPackets::OnPartyLeader(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketPartyLeader || packet.size() < 10) return;
  CSessionSocial& s = SessionSocial();
  const int oldLeader = LoadLeI32(packet.data() + 2);
  const int newLeader = LoadLeI32(packet.data() + 6);
  const CPartyMemberRecord leader = s.GetPartyMemberById(newLeader);
  if (!leader.m_valid) return;
  s.SetPartyMemberWord(oldLeader, 1);
  s.SetPartyMemberWord(newLeader, 0);
  s.SetPartyLeader(newLeader == SessionStatus().m_accountId);
  ShowChatLine(FormatTableText(GetMsgStr(kMsgLeaderChanged), {leader.m_name}), kChatYellow, kChatKindParty);
  SessionRefresh().RefreshPartyWindows();
}

void CPartyPackets::OnPartyMemberHp(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  CSessionCompanions& s = SessionCompanions();
  const uint8_t* p = packet.data();
  int accountId = 0, hp = 0, maxHp = 0;
  if (id == kPacketPartyMemberHp && packet.size() >= 10) {
    accountId = LoadLeI32(p + 2);
    if (s.IsMercActor(accountId)) return;
    hp = LoadLeI16(p + 6);
    maxHp = LoadLeI16(p + 8);
  } else if (id == kPacketPartyMemberHp32 && packet.size() >= 14) {
    accountId = LoadLeI32(p + 2);
    if (s.IsOwnCompanionActor(accountId)) return;
    hp = LoadLeI32(p + 6);
    maxHp = LoadLeI32(p + 10);
  } else {
    return;
  }
  if (CGameActor* actor = MemberActor(accountId)) actor->SendMsg(nullptr, kActorMsgHp, hp, maxHp, 0, 0);
  if (UIWindow* party = GetWnd(kWndParty))
    party->SendMsg(nullptr, kMsgButtonClick, kPartyHpReportControl, accountId, hp, maxHp);
  SendToMiniPartyWnd(accountId, hp, maxHp);
}

void CPartyPackets::OnPartyMemberDead(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketPartyMemberDead || packet.size() < 7) return;
  CSessionSocial& s = SessionSocial();
  const int accountId = LoadLeI32(packet.data() + 2);
  if (!s.GetPartyMemberById(accountId).m_valid) return;
  s.SetPartyMemberState(accountId, packet[6]);
  SessionRefresh().RefreshPartyWindows();
}

void CPartyPackets::OnPartyMemberJob(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketPartyMemberJob || packet.size() < 10) return;
  CSessionSocial& s = SessionSocial();
  s.SetPartyMemberWords(LoadLeI32(packet.data() + 2), LoadLeU16(packet.data() + 6), LoadLeU16(packet.data() + 8));
  SessionRefresh().RefreshPartyWindows();
}

void CPartyPackets::OnPartyMemberPickup(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketPartyMemberPickup || packet.size() < 22) return;
  CSessionStatus& s = SessionStatus();
  const uint8_t* p = packet.data();
  const int accountId = LoadLeI32(p + 2);
  if (accountId == s.m_accountId) return;
  const CPartyMemberRecord member = SessionSocial().GetPartyMemberById(accountId);
  if (!member.m_valid) return;
  CItemData item;
  item.m_type = p[21];
  item.m_location = LoadLeU16(p + 19);
  item.m_itemId = std::to_string(LoadLeU16(p + 6));
  item.m_count = 0;
  for (size_t i = 0; i < 4; ++i) item.m_cards[i] = LoadLeU16(p + 11 + 2 * i);
  item.m_identified = p[8];
  item.m_damaged = p[9];
  item.m_refine = p[10];
  ShowChatLine(FormatTableText(GetMsgStr(kMsgPickedUp), {member.m_name, item.GetItemName()}), kChatCyan,
               kChatKindPickup);
}

void CPartyPackets::OnEquipDamaged(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketEquipDamaged || packet.size() < 8) return;
  CSessionStatus& s = SessionStatus();
  const int location = LoadLeU16(packet.data() + 2);
  const int accountId = LoadLeI32(packet.data() + 4);
  if (location == 0) return;
  std::string text;
  if (accountId == s.m_accountId) {
    int slots[3] = {-1, -1, -1};
    CSessionEquipment::GetEquipSlotsByLocation(location, slots);
    if (slots[0] >= 0) {
      const CItemData item = SessionEquipment().GetEquipSlotItem(slots[0]);
      if (!item.m_itemId.empty() && item.m_itemId != "0")
        text = FormatTableText(GetMsgStr(kMsgOwnEquipDamaged), {item.GetItemName()});
    }
  } else if (const CPartyMemberRecord member = SessionSocial().GetPartyMemberById(accountId); member.m_valid) {
    if (location == 0x20 || location == 0x2)
      text = FormatTableText(GetMsgStr(kMsgMemberEquipDamaged), {member.m_name, GetMsgStr(kMsgWeaponWord)});
    else if (location == 0x10)
      text = FormatTableText(GetMsgStr(kMsgMemberEquipDamaged), {member.m_name, GetMsgStr(kMsgArmourWord)});
  }
  if (text.empty()) return;
  RaiseChatWindow();
  ShowChatLine(text, kChatRed, kChatKindDamage);
}

void CPartyPackets::OnPartyMemberLeave(const uint8_t* packet, size_t length) {
  constexpr int kMsgNotLeft = 1872, kMsgNotLeft3 = 1873, kMsgPartyLeft = 84;
  if (length < 31) return;
  const int accountId = LoadLeI32(packet + 2);
  const std::string name(FixedTextView(packet + 6, 24));
  const int result = packet[30];
  if (result == 2 || result == 3) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(result == 2 ? kMsgNotLeft : kMsgNotLeft3), kChatRed);
    return;
  }
  CSessionSocial& social = SessionSocial();
  if (result == 0 || result == 1) {
    SendModeRequest(kReqRemovePartyMark, social.GetPartyMemberIdByName(name.c_str()));
    social.RemovePartyMemberByName(name.c_str());
  }
  if (name == SessionStatus().GetCharacterName()) {
    social.SetPartyLeader(false);
    social.ClearParty();
    social.SetPartyName({});
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(kMsgPartyLeft), kChatCyan);
    DeleteWnd(kWndPartySetup);
    SendModeRequest(kReqClearPartyMemberMarks, 0);
    DeleteWnd(kWndMemorialDun);
    social.ClearMiniPartyEntries();
  }
  SessionRefresh().RefreshPartyWindows();
  if (CGameActor* actor = MemberActor(accountId)) actor->SetListedFlag(0);
}

void CPartyPackets::OnMemberMapNotice(const uint8_t* packet, size_t length) {
  if (length < 26) return;
  const int actorId = LoadLeI32(packet + 6);
  const std::string map(FixedTextView(packet + 10, 16));
  CGameActor* actor = MemberActor(actorId);
  if (map == SessionCurrentMap().m_mapName) {
    if (actor) actor->SetListedFlag(1);
    return;
  }
  SendModeRequest(kReqGuildMarkRemove, actorId);
  if (actor) actor->SetListedFlag(0);
}
