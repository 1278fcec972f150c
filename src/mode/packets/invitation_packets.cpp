#include "mode/packets/invitation_packets.h"

#include <string>

#include "3dlib/world.h"
#include "app/chat_colour.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "session/character_numbers.h"
#include "session/guild_data.h"
#include "session/map_property_mgr.h"
#include "session/quest_records.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/forbidden_word_filter.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/memorial_dun_wnd.h"
#include "windows/system/book_wnd.h"
#include "world/mode_map_state.h"
#include "world/mode_social.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kNameBytes = 24;
constexpr int kLoginOutSwitch = 165;  // the login-message command switch
constexpr uint16_t kPacketMapPropertiesSeen = 0x0447;
constexpr int kBookReadControl = 264;
constexpr const char kBoxCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message"

// The property each bit of the map-property packet sets, bit 0 first.
constexpr int kPropertyOfBit[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};

std::string Filtered(std::string text) {
  if (g_forbiddenWordFilter.HasForbiddenWord(text)) g_forbiddenWordFilter.MaskText(text);
  return text;
}

// The inviter's name of an invitation, filtered.
std::string InviterName(const uint8_t* packet) { return Filtered(NoticeText(packet + 6, kNameBytes)); }

void Ask(int windowId, int message, int32_t id, const std::string& name) {
  if (UIWindow* box = MakeWnd(windowId))
    box->SendMsg(nullptr, message, id, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

// One shared setting of the table: stored with its notice; oneByte for the
// packets whose values are single bytes (on only at exactly 1).
void ApplySetting(int number, int32_t value, bool oneByte) {
  const bool on = oneByte ? value == 1 : value > 0;
  CCharacterNumbers& n = SessionStatus().Numbers();
  switch (number) {
    case 0:
      n.equipDisplaySetting = value;
      NoticeMsg(value != 0 ? 1359 : 1358, kChatLightYellow);
      if (UIWindow* equip = GetWnd(kWndEquip)) equip->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
      break;
    case 1:
      n.sharedSetting1 = static_cast<uint8_t>(value);
      NoticeMsg(on ? 2979 : 2978, kChatLightYellow);
      break;
    case 2:
      SessionCompanions().SetPetAutoFeeding(on);
      break;
    case 3:
      SessionCompanions().SetHomunAutoFeeding(on);
      break;
    default:
      break;
  }
}

int CurrentProperty(int property) {
  const CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance();
  return mgr ? mgr->GetProperty(SessionCurrentMap().m_mapId, property) : 0;
}

}  // namespace

std::span<const PacketRoute<CInvitationPackets>> CInvitationPackets::Routes() {
  using C = CInvitationPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00FE, &C::OnInvitation},     {0x02C6, &C::OnInvitation},      {0x016A, &C::OnRequest016A},
      {0x0171, &C::OnRequest0171},    {0x016F, &C::OnGuildNotice},     {0x02D9, &C::OnSharedSetting},
      {0x02DA, &C::OnSharedSettings}, {0x0A95, &C::OnSharedSettings},  {0x0AA8, &C::OnSharedSettings},
      {0x0ADC, &C::OnSharedSettings}, {0x099B, &C::OnMapProperties},   {0x0199, &C::OnMapType},
      {0x0294, &C::OnOpenBook},       {0x018D, &C::OnListWindow},      {0x0221, &C::OnListWindow},
      {0x01FC, &C::OnListWindow},     {0x02CC, &C::OnMemorialDungeon}, {0x02CE, &C::OnMemorialDungeon}};
  return kRoutes;
}

void CInvitationPackets::OnInvitation(const uint8_t* packet, size_t length) {
  if (length < 30) return;
  const std::string name = InviterName(packet);
  m_mode.Social().m_inviterName = name;
  Ask(kWndJoinPartyAsk, kMsgPartyInviteAsk, LoadLeI32(packet + 2), name);
}

void CInvitationPackets::OnRequest016A(const uint8_t* packet, size_t length) {
  if (length < 30) return;
  Ask(kWndGuildInviteAsk, kMsgGuildInviteAsk, LoadLeI32(packet + 2), InviterName(packet));
}

void CInvitationPackets::OnRequest0171(const uint8_t* packet, size_t length) {
  if (length < 30) return;
  Ask(kWndGuildAllyAsk, kMsgGuildAllyAsk, LoadLeI32(packet + 2), InviterName(packet));
}

void CInvitationPackets::OnGuildNotice(const uint8_t* packet, size_t length) {
  if (length < 182) return;
  // Each field keeps at most one byte less than its width, as a text that
  // always ends within it.
  std::string subject(plat::FixedTextView(packet + 2, 59));
  std::string text(plat::FixedTextView(packet + 62, 119));
  const int32_t* loginOut = SessionOptions().GetCommandSwitch(kLoginOutSwitch);
  if (loginOut && *loginOut == 1) {
    subject = Filtered(std::move(subject));
    text = Filtered(std::move(text));
    if (!subject.empty()) NoticeLine("[ " + subject + " ]", kChatCream);
    if (!text.empty()) NoticeLine("[ " + text + " ]", kChatCream);
  }
  g_guildData.m_noticeSubject = subject;
  g_guildData.m_noticeBody = text;
}

void CInvitationPackets::OnSharedSetting(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  ApplySetting(static_cast<int>(LoadLeU32(packet + 2)), LoadLeI32(packet + 6), false);
}

void CInvitationPackets::OnSharedSettings(const uint8_t* packet, size_t length) {
  // One byte per setting after the id, as many as the packet carries.
  for (size_t i = 2; i < length && i < 6; ++i) ApplySetting(static_cast<int>(i - 2), packet[i], true);
}

void CInvitationPackets::OnMapProperties(const uint8_t* packet, size_t length) {
  if (length < 8) return;
  // The map id is a signed 16-bit number.
  const int mapId = LoadLeI16(packet + 2);
  const uint32_t bits = LoadLeU32(packet + 4);
  if (CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance()) {
    for (size_t bit = 0; bit < std::size(kPropertyOfBit); ++bit)
      mgr->SetProperty(mapId, kPropertyOfBit[bit], (bits >> bit) & 1);
  }
  SessionCurrentMap().m_mapId = mapId;
  CCharacterNumbers& n = SessionStatus().Numbers();
  n.lighterEffects = n.lighterEffectsDefault;
  if (CurrentProperty(15)) n.lighterEffects = 1;
  CSessionCurrentMap& map = SessionCurrentMap();
  map.m_mapPropFlag16 = CurrentProperty(16) ? 1 : 0;
  map.m_mapPropFlag17 = CurrentProperty(17) ? 1 : 0;
  map.m_mapPropFlag18 = CurrentProperty(18) ? 1 : 0;
  if (CWorld* world = m_mode.m_world) {
    if (CurrentProperty(9)) world->m_guildWarFlag = 1;
    if (CurrentProperty(19)) world->m_battlegroundFlag = 1;
  }
  const int job = SessionStatus().GetDisplayJob();
  if ((job == 4047 || job == 4226) && CurrentProperty(41) == 0) NoticeMsg(2381, kChatLightCyan);
  if (CurrentProperty(20)) NoticeMsg(1772, kChatLightCyan);
  const uint8_t seen[2] = {static_cast<uint8_t>(kPacketMapPropertiesSeen),
                           static_cast<uint8_t>(kPacketMapPropertiesSeen >> 8)};
  m_mode.SendPacket(seen, sizeof seen);
}

void CInvitationPackets::OnMapType(const uint8_t* packet, size_t length) {
  if (length < 4) return;
  CCharacterNumbers& n = SessionStatus().Numbers();
  n.lighterEffects = n.lighterEffectsDefault;
  CWorld* world = m_mode.m_world;
  switch (LoadLeU16(packet + 2)) {
    case 1:
    case 5:
      if (world) world->m_pvpFlag = 1;
      break;
    case 2:
      if (world) world->m_pvpFlag2 = 1;
      break;
    case 3:
      if (world) world->m_guildWarFlag = 1;
      n.lighterEffects = 1;
      break;
    case 4:
      NoticeMsg(855, kChatPaleSalmon);
      break;
    default:
      break;
  }
  if (CurrentProperty(15)) n.lighterEffects = 1;
  if (g_serviceType != 0)
    if (CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance()) mgr->Clear();
}

void CInvitationPackets::OnOpenBook(const uint8_t* packet, size_t length) {
  if (length < 10) return;
  const std::string id = std::to_string(LoadLeU32(packet + 2));
  if (OpenBookReader(id, kBookReadControl, LoadLeI32(packet + 6))) return;
  NoticeLine(NoticeLocal("책이 없습니다"), kChatRed, 0, kNoticeRaise);
}

void CInvitationPackets::OnListWindow(const uint8_t* packet, size_t length) {
  const uint16_t id = LoadLeU16(packet);
  const size_t recordSize = id == 0x018D ? 8 : 13;
  const std::span<const uint8_t> body = VariableBody({packet, length}, 4);
  if (body.empty()) return;
  const size_t count = (body.size() - 4) / recordSize;
  if (count == 0) {
    UIMessageBox(GetMsgStr(424), 0, 0, kBoxCaption, 280, 120);
    return;
  }
  const int windowId = id == 0x018D ? kWndMakeItemList : id == 0x0221 ? kWndRefineList : kWndRepairList;
  if (windowId != kWndRefineList) DeleteWnd(windowId);
  UIWindow* list = MakeWnd(windowId);
  if (!list) return;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = body.data() + 4 + i * recordSize;
    if (id == 0x018D)
      list->SendMsg(nullptr, kMsgListAddLine, LoadLeU16(record), 0, 0, 0);
    else if (id == 0x0221)
      list->SendMsg(nullptr, kMsgListAddLine, LoadLeU16(record + 2), LoadLeI16(record), 0, 0);
    else
      list->SendMsg(nullptr, kMsgListAddLine, reinterpret_cast<intptr_t>(record), 0, 0, 0);
  }
}

void CInvitationPackets::OnMemorialDungeon(const uint8_t* packet, size_t length) {
  UIWindowMgr& mgr = WindowMgr();
  // Both packets keep the session's dungeon record, which the window shows.
  CSessionQuestData& record = SessionQuestData();
  if (LoadLeU16(packet) == 0x02CC) {
    if (length < 4) return;
    const int16_t place = LoadLeI16(packet + 2);
    record.dungeonQueuePlace = place;
    UIWindow* window = mgr.MakeWindow(kWndMemorialDun);
    if (place < 0) {
      mgr.DeleteWindow(kWndMemorialDun);
      NoticeMsg(1345, kChatLightYellow);
      return;
    }
    record.dungeonState = 0;
    if (window) window->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
    return;
  }
  if (length < 10) return;
  const uint32_t kind = LoadLeU32(packet + 2);
  const int32_t value = LoadLeI32(packet + 6);
  m_mode.MapState().m_memorialWaitValue = value;
  const int before = record.dungeonState;
  record.dungeonState = value != 0 ? 1 : 2;
  if (kind == 0) {
    // An open dungeon the player hid stays hidden while it stays open.
    if (before == 2 && record.dungeonState == 2 && !IsMemorialDungeonMarked()) return;
    if (UIWindow* window = mgr.MakeWindow(kWndMemorialDun)) window->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
    return;
  }
  mgr.DeleteWindow(kWndMemorialDun);
  if (kind >= 1 && kind <= 3) NoticeMsg(1345 + static_cast<int>(kind), kChatLightYellow);
}
