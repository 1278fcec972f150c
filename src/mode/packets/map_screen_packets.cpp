#include "mode/packets/map_screen_packets.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/map_screen_values.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/clan_info_mgr.h"
#include "session/guild_data.h"
#include "session/session_companions.h"
#include "session/session_equipment.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "sound/sound_mgr.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/roullette_mgr.h"
#include "windows/server_window_ops.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/mode_marks.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;

constexpr size_t kNameBytes = 24;
constexpr int kNoMarkKind = 9999;
constexpr int kIndexedMarkRemove = 2;
constexpr int kMinimapDotDraws = 120;
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kPositionNone = 255;
constexpr uint32_t kAmmoWaitMs = 2000;
constexpr int kRouletteCoinKinds = 3;

// A file name from the server that stays inside the data folders: no "..",
// no drive and no leading separator.
bool IsDataFolderName(std::string_view name) {
  if (name.find("..") != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
  return name.empty() || (name.front() != '\\' && name.front() != '/');
}

}  // namespace

std::span<const PacketRoute<CMapScreenPackets>> CMapScreenPackets::Routes() {
  using C = CMapScreenPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0095, &C::OnCharName},        {0x0195, &C::OnCharNameFull},
                                               {0x0446, &C::OnNpcMark},         {0x0144, &C::OnIndexedMark},
                                               {0x09C1, &C::OnMinimapDot},      {0x0107, &C::OnPartyMemberMark},
                                               {0x02DF, &C::OnPartyMemberMark}, {0x01EB, &C::OnGuildMemberMark},
                                               {0x0192, &C::OnCellType},        {0x08D2, &C::OnDash},
                                               {0x01B3, &C::OnIllustration},    {0x0145, &C::OnIllustration},
                                               {0x07FE, &C::OnServerMusic},     {0x01B1, &C::OnScreenTimer},
                                               {0x013C, &C::OnAmmoIndex},       {0x0ADE, &C::OnOverweightPercent},
                                               {0x016C, &C::OnGuildRights},     {0x0988, &C::OnClanCounts},
                                               {0x0A33, &C::OnRouletteCoins},   {0x01E6, &C::OnPartnerName}};
  return kRoutes;
}

// --- Names.

void CMapScreenPackets::OnCharName(const uint8_t* p, size_t length) {
  if (length < 30) return;
  const int id = LoadLeI32(p + 2);
  const std::string name(plat::FixedTextView(p + 6, kNameBytes));
  m_mode.NameCache().m_actorNames[id] = name;
  m_mode.NameCache().m_charInfos[id].name = name;
  m_mode.ForgetCharInfoRequest(id);
  if (id != SessionCompanions().m_petId) return;
  auto& petName = SessionCompanions().OwnPetName();
  std::fill(std::begin(petName), std::end(petName), '\0');
  std::copy_n(name.data(), std::min(name.size(), sizeof petName - 1), petName);
  if (auto* pet = dynamic_cast<IPetInfoWnd*>(GetWnd(kWndPetInfo))) pet->SetPetName(name);
}

void CMapScreenPackets::OnCharNameFull(const uint8_t* p, size_t length) {
  if (length < 102) return;
  const int id = LoadLeI32(p + 2);
  CharNameInfo& info = m_mode.NameCache().m_charInfos[id];
  info.name = std::string(plat::FixedTextView(p + 6, kNameBytes));
  info.partyName = std::string(plat::FixedTextView(p + 30, kNameBytes));
  info.guildName = std::string(plat::FixedTextView(p + 54, kNameBytes));
  info.positionTitle = std::string(plat::FixedTextView(p + 78, kNameBytes));
  m_mode.NameCache().m_actorNames[id] = info.name;
  m_mode.ForgetCharInfoRequest(id);
}

// --- Marks.

void CMapScreenPackets::OnNpcMark(const uint8_t* p, size_t length) {
  if (length < 14) return;
  QuestMark mark;
  mark.kind = LoadLeI16(p + 10);
  mark.icon = LoadLeI16(p + 12);
  mark.x = mark.kind == kNoMarkKind ? -1 : LoadLeI16(p + 6);
  mark.y = mark.kind == kNoMarkKind ? -1 : LoadLeI16(p + 8);
  m_mode.Marks().m_questMarks[LoadLeI32(p + 2)] = mark;
  m_mode.RestoreQuestMarks();
}

void CMapScreenPackets::OnIndexedMark(const uint8_t* p, size_t length) {
  if (length < 23) return;
  const int kind = LoadLeI32(p + 6);
  const uint32_t index = p[18];
  if (kind == kIndexedMarkRemove) {
    m_mode.Marks().EraseBlinkMark(index);
    return;
  }
  BlinkMark& mark = m_mode.Marks().m_blinkMarks[index];
  mark.x = LoadLeI32(p + 10);
  mark.y = LoadLeI32(p + 14);
  mark.colour = plat::LoadLeU32(p + 19) | kOpaque;
  mark.permanent = kind;
  mark.arrivalTime = plat::GetTickMs();
}

void CMapScreenPackets::OnMinimapDot(const uint8_t* p, size_t length) {
  if (length < 10) return;
  MapScreenValues::MinimapDot& dot = g_mapScreenValues.minimapDots[LoadLeI32(p + 2)];
  dot.x = LoadLeI16(p + 6);
  dot.y = LoadLeI16(p + 8);
  dot.remainingDraws = kMinimapDotDraws;
}

void CMapScreenPackets::OnPartyMemberMark(const uint8_t* p, size_t length) {
  const bool wide = LoadLeU16(p) == 0x02DF;
  if (length < (wide ? 36u : 10u)) return;
  const int32_t id = LoadLeI32(p + 2);
  if (wide && mappk::IsPlayerId(id)) return;
  const size_t at = wide ? 32 : 6;
  m_mode.SendMsg(kReqPartyMemberMark, id, LoadLeI16(p + at), LoadLeI16(p + at + 2));
}

void CMapScreenPackets::OnGuildMemberMark(const uint8_t* p, size_t length) {
  if (length < 10) return;
  const int32_t id = LoadLeI32(p + 2);
  if (mappk::IsPlayerId(id)) return;
  m_mode.SendMsg(kReqGuildMemberMark, id, LoadLeI16(p + 6), LoadLeI16(p + 8));
}

// --- The map.

void CMapScreenPackets::OnCellType(const uint8_t* p, size_t length) {
  if (length < 8 || !m_mode.m_world || !m_mode.m_world->m_attr) return;
  C3dAttr& attr = *m_mode.m_world->m_attr;
  const int x = LoadLeI16(p + 2), y = LoadLeI16(p + 4);
  if (x < 0 || y < 0 || x >= attr.m_width || y >= attr.m_height) return;
  const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(attr.m_width) + static_cast<size_t>(x);
  if (cell < attr.m_cells.size()) attr.m_cells[cell].type = LoadLeI16(p + 6);
}

void CMapScreenPackets::OnDash(const uint8_t* p, size_t length) {
  if (length < 10) return;
  const int32_t id = LoadLeI32(p + 2);
  CGameActor* actor = mappk::IsPlayerId(id) ? mappk::PlayerActor(m_mode) : SessionWorld().FindActor(id);
  if (actor) actor->SendMsg(nullptr, kActorMsgDash, LoadLeI16(p + 6), LoadLeI16(p + 8), 0, 0);
}

// The picture of an NPC on screen; a name that reaches out of the data
// folders is refused.
void CMapScreenPackets::OnIllustration(const uint8_t* p, size_t length) {
  const bool wide = LoadLeU16(p) == 0x01B3;
  const size_t width = wide ? 64 : 16;
  if (length < 2 + width + 1) return;
  const std::string name(plat::FixedTextView(p + 2, width));
  if (!IsDataFolderName(name)) return;
  const int position = p[2 + width] == kPositionNone ? -1 : p[2 + width];
  m_mode.SendMsg(kReqIllustration, reinterpret_cast<intptr_t>(name.c_str()), position);
}

void CMapScreenPackets::OnServerMusic(const uint8_t* p, size_t length) {
  if (length < 26 || !g_soundMgr || !g_soundMgr->m_isPlayBGM) return;
  const std::string name(plat::FixedTextView(p + 2, kNameBytes));
  if (name.empty() || !IsDataFolderName(name)) return;
  CSoundMgr::PlayBGM("bgm\\" + name + ".mp3", 1);
  g_soundMgr->m_isServerBGM = 1;
}

// --- Session values.

void CMapScreenPackets::OnScreenTimer(const uint8_t* p, size_t length) {
  if (length < 7) return;
  MapScreenValues::ScreenTimer& timer = g_mapScreenValues.screenTimer;
  const int kind = p[2];
  const int64_t seconds = LoadLeI32(p + 3);
  const int64_t now = plat::GetTickMs();
  switch (kind) {
    case 0:
      timer.time = seconds * 1000;
      break;
    case 1:
      timer.time = now + seconds * 1000;
      break;
    case 2:
      timer.time = now - seconds * 1000;
      break;
    case 3:
      timer.time = seconds * 30 + 29;
      break;
    default:
      break;
  }
  if (kind <= 3) timer.kind = kind;
  timer.shown = 1;
}

void CMapScreenPackets::OnAmmoIndex(const uint8_t* p, size_t length) {
  if (length < 4) return;
  SessionEquipment().SetAmmoIndex(LoadLeI16(p + 2));
  // The ammunition is in place: the next equip request may go at once.
  m_mode.PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs() - kAmmoWaitMs);
}

void CMapScreenPackets::OnOverweightPercent(const uint8_t* p, size_t length) {
  if (length < 6) return;
  const int32_t percent = LoadLeI32(p + 2);
  if (percent > 0) SessionStatus().m_charStatus.weightWarnPercent = percent;
}

void CMapScreenPackets::OnGuildRights(const uint8_t* p, size_t length) {
  if (length < 15) return;
  const int32_t guildId = LoadLeI32(p + 2);
  const int32_t emblemVersion = LoadLeI32(p + 6);
  const uint32_t rights = plat::LoadLeU32(p + 10);
  g_guildData.m_guildId = guildId;
  g_guildData.m_canInvite = (rights & 1u) != 0;
  g_guildData.m_canExpel = (rights & 0x10u) != 0;
  g_guildData.m_isMaster = p[14];
  if (CGameActor* player = mappk::PlayerActor(m_mode)) player->SetGuildEmblem(guildId, emblemVersion);
}

void CMapScreenPackets::OnClanCounts(const uint8_t* p, size_t length) {
  if (length < 6) return;
  if (CClanInfoMgr* clans = CClanInfoMgr::GetInstance()) {
    clans->m_onlineCount = LoadLeU16(p + 2);
    clans->m_secondCount = LoadLeU16(p + 4);
  }
}

void CMapScreenPackets::OnRouletteCoins(const uint8_t* p, size_t length) {
  if (length < 7) return;
  const int kind = p[2];
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  if (!roulette) return;
  if (kind < kRouletteCoinKinds) roulette->SetBalance(kind, LoadLeI32(p + 3));
  if (UIWindow* window = GetWnd(kWndRoulette)) window->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}

void CMapScreenPackets::OnPartnerName(const uint8_t* p, size_t length) {
  if (length < 26) return;
  g_mapScreenValues.partnerName = std::string(plat::FixedTextView(p + 2, kNameBytes));
}
