// The recorder's host (the snapshot chunks of the session and of the game
// mode, the rebuilt packets, texts, boxes and chat lines) and the game mode's
// replay snapshots (replay_snapshots.h).

#include "mode/replay_snapshots.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "3dlib/world.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/game_replay_host.h"
#include "mode/login_host.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/host_file.h"
#include "platform/paths.h"
#include "session/cooltimer_mgr.h"
#include "session/guild_data.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_social.h"
#include "ui/chat_line.h"
#include "ui/controls/actor_titles.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/tagged_records.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "world/item.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/pc.h"
#include "world/skill_unit.h"

namespace {

constexpr int32_t kNoEnd = 999999;
constexpr int kStateWalking = 1;
constexpr int kStatePlaying = 7;

// Chunk numbers and their begin / end tags.
struct ChunkTags {
  int number;
  uint16_t begin, end;
};
constexpr ChunkTags kGuildChunk{21, 13000, 13001};
constexpr ChunkTags kCooltimeChunk{17, 19000, 19001};
constexpr ChunkTags kActorChunk{14, 10000, 10001};
constexpr ChunkTags kGroundItemChunk{15, 15000, 15001};
constexpr ChunkTags kSkillUnitChunk{16, 17000, 17001};
constexpr ChunkTags kPlayerFlagChunk{22, 14000, 14001};
constexpr int kNaviChunk = 23;

constexpr uint16_t kTagMovingActor = 214, kTagStandingActor = 217;
// The signs and the gauge over an actor, each as the packet that shows it.
constexpr uint16_t kTagChatRoomSign = 201, kTagVendingSign = 202, kTagRechargeGauge = 203, kTagBuyingSign = 204;
constexpr size_t kChatRoomSignHead = 17, kShopSignSize = 86, kShopTitleAt = 6, kShopTitleSize = 80;
constexpr size_t kRechargeSize = 10, kRechargeSecondsAt = 6;
constexpr uint16_t kTagCharInfo = 13003, kTagGuildId = 13004, kTagEmblemVersion = 13005, kTagEmblem = 13002;
// Emblem files are small pictures; a record claiming more is not taken.
constexpr int64_t kMaxEmblemBytes = 1 << 20;
constexpr size_t kMaxEmblemName = 255;
constexpr uint16_t kTagCooltime = 19011, kTagNpcTalk = 14011;
constexpr uint16_t kTagGroundItem = 207, kTagSkillUnit = 205, kTagGraffitiUnit = 206;
constexpr size_t kGroundItemRecordSize = 17, kSkillUnitRecordSize = 16;
// A graffiti unit as its own appear packet (0x01C9): the plain unit's fields,
// the graffiti flag at 16 and an 80-byte text from 17.
constexpr size_t kGraffitiRecordSize = 97, kGraffitiTextAt = 17, kGraffitiTextSize = 80;
constexpr uint8_t kGraffitiUnitType = 176;

// Read-only actor tags and the packet each goes to.
struct TagPacket {
  uint16_t tag, packetId;
};
constexpr TagPacket kActorTags[] = {{201, 0x00D7}, {202, 0x0131}, {203, 0x02F0}, {204, 0x0814},
                                    {208, 0x02EC}, {210, 0x07F9}, {212, 0x0914}, {213, 0x09DB},
                                    {214, 0x09FD}, {215, 0x0915}, {216, 0x09DD}, {217, 0x09FF}};

// The fixed parts of the two appear packets written, and where their fields lie.
constexpr size_t kStandSize = 80, kMoveSize = 86;

void PutEmpty(std::vector<uint8_t>& out, uint16_t tag) { MakeWindowStateRecord(&out, tag, nullptr, 0); }
void PutBytes(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& v) {
  MakeWindowStateRecord(&out, tag, v.data(), v.size());
}
void PutI32(std::vector<uint8_t>& out, uint16_t tag, int32_t v) {
  uint8_t b[4];
  plat::StoreLe(b, v);
  MakeWindowStateRecord(&out, tag, b, 4);
}
int32_t ValueI32(std::span<const uint8_t> v) {
  uint8_t b[4] = {};
  std::memcpy(b, v.data(), std::min<size_t>(v.size(), 4));
  return plat::LoadLe<int32_t>(b);
}

void PutText(plat::ByteWriter& out, const std::string& text) {
  out.U32(static_cast<uint32_t>(text.size()));
  out.Text(text);
}

std::string TakeText(plat::ByteReader& r) {
  const uint32_t n = r.U32();
  const std::span<const uint8_t> b = r.Bytes(n);
  return std::string(b.begin(), b.end());
}

void Store16(std::vector<uint8_t>& p, size_t at, int32_t v) { plat::StoreLe(p.data() + at, static_cast<int16_t>(v)); }
void Store32(std::vector<uint8_t>& p, size_t at, int32_t v) { plat::StoreLe(p.data() + at, v); }

// A vending (0x0131) or buying-shop (0x0814) sign: the owner and the
// 80-byte title.
std::vector<uint8_t> ShopSignPacket(uint16_t packetId, int32_t owner, const std::string& title) {
  std::vector<uint8_t> p(kShopSignSize, 0);
  plat::StoreLe(p.data(), packetId);
  Store32(p, 2, owner);
  std::memcpy(p.data() + kShopTitleAt, title.data(), std::min(title.size(), kShopTitleSize));
  return p;
}

// The records of the signs and the recharge gauge an actor shows.
void PutActorSigns(std::vector<uint8_t>& out, const CGameActor& actor) {
  if (const auto* room = dynamic_cast<const UIChatRoomTitle*>(actor.m_titleWnd)) {
    std::vector<uint8_t> p(kChatRoomSignHead, 0);
    plat::StoreLe(p.data(), uint16_t{0x00D7});
    Store32(p, 4, actor.m_gid);
    Store32(p, 8, room->m_roomId);
    Store16(p, 12, room->m_memberLimit);
    Store16(p, 14, room->m_memberCount);
    p[16] = static_cast<uint8_t>(room->m_roomType);
    p.insert(p.end(), room->m_title.begin(), room->m_title.end());
    Store16(p, 2, static_cast<int32_t>(p.size()));
    PutBytes(out, kTagChatRoomSign, p);
  }
  if (const auto* shop = dynamic_cast<const UIMerchantShopTitle*>(actor.m_shopTitleWnd))
    PutBytes(out, kTagVendingSign, ShopSignPacket(0x0131, actor.m_gid, shop->m_title));
  if (actor.m_gaugeWnd) {
    std::vector<uint8_t> p(kRechargeSize, 0);
    plat::StoreLe(p.data(), uint16_t{0x02F0});
    Store32(p, kRechargeSecondsAt, static_cast<int32_t>((actor.m_gaugeEndTime - actor.m_gaugeStartTime) / 1000));
    PutBytes(out, kTagRechargeGauge, p);
  }
  if (const auto* shop = dynamic_cast<const UIMerchantShopTitle*>(actor.m_shopTitleWnd2))
    PutBytes(out, kTagBuyingSign, ShopSignPacket(0x0814, actor.m_gid, shop->m_title));
}

CGameReplayHost g_replayHost;

}  // namespace

CGameActor* CReplaySnapshots::Player() const {
  return m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr;
}

// --- The recorder's host -------------------------------------------------------

std::vector<uint8_t> CGameReplayHost::GetSnapshotChunk(int number) {
  CSession& s = Session();
  CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
  std::vector<uint8_t> out;
  switch (number) {
    case 3:
      return s.GetCharacterSnapshot();
    case 4:
      return s.GetStatusSnapshot();
    case 6:
      return s.GetQuestSnapshot();
    case 7:
      return s.GetPartySnapshot();
    case 8:
      return s.GetItemSnapshot();
    case 9:
      return s.GetCompanionSnapshot();
    case 10:
      return s.GetDungeonSnapshot();
    case 11:
      return s.GetEmptySnapshot();
    case 12:
      return CEntryQueueMgr::GetInstance() ? CEntryQueueMgr::GetInstance()->GetEntryQueueSnapshot() : out;
    case 13:
      return s.GetShortcutSnapshot();
    case 14:
      return mode ? mode->ReplaySnapshots().WriteActorPacketSnapshot(out) : out;
    case 15:
      return mode ? mode->ReplaySnapshots().WriteGroundItemSnapshot(out) : out;
    case 16:
      return mode ? mode->ReplaySnapshots().WriteSkillUnitSnapshot(out) : out;
    case 17:
      return mode ? mode->ReplaySnapshots().WriteCooltimeSnapshot(out) : out;
    case 21:
      return mode ? mode->ReplaySnapshots().WriteGuildSnapshot(out) : out;
    case 22:
      return mode ? mode->ReplaySnapshots().WritePlayerFlagSnapshot(out) : out;
    case 23:
      return GetGameNaviHooks().snapshot ? GetGameNaviHooks().snapshot() : out;
    // The window manager's: the open windows' states, the display mode and
    // its empty marker chunk.
    case 18:
      return WindowMgr().GetUIStateSnapshot();
    case 19:
      return WindowMgr().GetUIOptionSnapshot();
    case 20:
      return UIWindowMgr::GetEmptySnapshot();
    default:
      return out;
  }
}

std::vector<std::vector<uint8_t>> CGameReplayHost::GetRebuiltPackets() { return Session().GetRebuiltReplayPackets(); }

std::string CGameReplayHost::GetMsgText(int id) { return GetMsgStr(id); }

void CGameReplayHost::ShowMessageBox(const std::string& text) {
  UIMessageBox(text, kBoxKindOk, 0, kModeBoxCaption, 280, 120);
}

void CGameReplayHost::ShowChatLine(const std::string& text, uint32_t colour) { ::ShowChatLine(text, colour); }

void InstallReplayHost() {
  if (CReplayMgr* replay = CReplayMgr::GetInstance()) replay->SetHost(&g_replayHost);
}
void ClearReplayHost() {
  if (CReplayMgr* replay = CReplayMgr::GetInstance()) replay->SetHost(nullptr);
}

// --- Requests: recording start and stop, play, pause, speed -------------------

int CReplaySnapshots::StartRecording() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  CReplayFileList* files = CReplayFileList::GetInstance();
  if (!replay || !files) return 0;
  SReplayRecordInfo info;
  m_mode.GetPlayerCell(&info.cellX, &info.cellY);
  info.characterName = Session().GetCharacterName();
  info.mapName = Session().m_mapName;
  info.mapNumber = Session().m_mapId;
  info.direction = Session().m_startDir;
  info.serviceType = g_serviceType;
  info.serverType = g_serverType;
  info.sex = Session().m_sex;
  return replay->StartRecording(info, *files);
}

int CReplaySnapshots::StopRecording() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay || replay->GetState() != CReplayMgr::kRecording) return 0;
  replay->StopRecording(false);
  return 1;
}

bool CReplaySnapshots::SetPaused(bool resume) {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return false;
  const uint32_t now = plat::GetTickMs();
  uint32_t& pausedAt = m_mode.EntryState().m_replayPauseTime;
  const bool playing = replay->GetState() == kStatePlaying;
  if (resume && pausedAt != 0) {
    if (!playing) replay->AddPausedTime(now - pausedAt);
  } else if (playing) {
    // Also play pressed while playing: the running clock is left alone.
    pausedAt = now == 0 ? 1 : now;
  }
  if (pausedAt == 0) replay->StartClock();
  return true;
}

void CReplaySnapshots::ApplySpeed() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay || !m_mode.m_world) return;
  const float factor = replay->GetActionSpeedFactor();
  if (CGameActor* player = Player()) player->SetMotionSpeed(factor);
  for (CGameObject* o : m_mode.m_world->Actors())
    if (auto* actor = dynamic_cast<CGameActor*>(o)) actor->SetMotionSpeed(factor);
}

// --- Playback start: the snapshot back ------------------------------------------

void CReplaySnapshots::ReadAll() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return;
  replay->SetSpeed(1.0f);
  RestoreCooltimeSnapshot(replay->ReadChunk(17));
  if (const auto restore = GetGameNaviHooks().restoreSnapshot) restore(replay->ReadChunk(kNaviChunk));
  Session().ApplyQuestSnapshot(replay->ReadChunk(6));
  Session().ApplyStatusSnapshot(replay->ReadChunk(4));
  Session().ApplyItemSnapshot(replay->ReadChunk(8));
  Session().ApplyCompanionSnapshot(replay->ReadChunk(9));
  Session().ApplyPartySnapshot(replay->ReadChunk(7));
  Session().ApplyDungeonSnapshot(replay->ReadChunk(10));
  Session().ApplyEmptySnapshot(replay->ReadChunk(11));
  if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->ApplyEntryQueueSnapshot(replay->ReadChunk(12));
  Session().ApplyShortcutSnapshot(replay->ReadChunk(13));
  RestoreGuildSnapshot(replay->ReadChunk(21));
  RestoreActorPacketSnapshot(replay->ReadChunk(14));
  RestoreGroundItemSnapshot(replay->ReadChunk(15));
  RestoreSkillUnitSnapshot(replay->ReadChunk(16));
  RestorePlayerFlagSnapshot(replay->ReadChunk(22));
  WindowMgr().ApplyUIOptionSnapshot(replay->ReadChunk(19));
  WindowMgr().ApplyUIStateSnapshot(replay->ReadChunk(18));
  replay->SeekToPackets();
  const auto& options = replay->GetInfo().options;
  // The chat window as the recording chose: its lines are shown only when they were recorded.
  SetWndShow(kWndChat, options[kReplayChatOption] != 0);
  // The shortcut bar likewise, by its own option.
  SetWndShow(kWndShortcut, options[kReplayShortcutOption] != 0);
  // The basic information window and its buttons, which the window states
  // above may have shown, stay hidden without theirs.
  if (options[kReplayBasicInfoOption] == 0) {
    SetWndShow(kWndBasicInfo, false);
    SetWndShow(kWndButtonsOfBasic, false);
  }
}

// --- Chunk 21: name records and the player's guild ------------------------------

int CReplaySnapshots::WriteCharInfoSnapshot(std::vector<uint8_t>& out) const {
  if (m_mode.NameCache().m_charInfos.empty()) return 0;
  plat::ByteWriter writer(out);
  writer.U32(static_cast<uint32_t>(m_mode.NameCache().m_charInfos.size()));
  for (const auto& [id, info] : m_mode.NameCache().m_charInfos) {
    writer.I32(id);
    PutText(writer, info.name);
    PutText(writer, info.partyName);
    PutText(writer, info.guildName);
    PutText(writer, info.positionTitle);
  }
  return static_cast<int>(m_mode.NameCache().m_charInfos.size());
}

std::vector<uint8_t>& CReplaySnapshots::WriteGuildSnapshot(std::vector<uint8_t>& out) const {
  out.clear();
  PutEmpty(out, kGuildChunk.begin);
  std::vector<uint8_t> infos;
  if (WriteCharInfoSnapshot(infos) > 0) PutBytes(out, kTagCharInfo, infos);
  const CGameActor* player = Player();
  // The cached emblems of the player's guild and of every guild in view.
  std::vector<std::string> written;
  std::vector<uint8_t> emblem;
  if (player && WriteEmblemRecord(emblem, written, player->m_guildId, player->m_emblemVersion))
    PutBytes(out, kTagEmblem, emblem);
  if (m_mode.m_world)
    for (CGameObject* o : m_mode.m_world->Actors()) {
      const auto* actor = dynamic_cast<const CGameActor*>(o);
      if (actor && actor != player && WriteEmblemRecord(emblem, written, actor->m_guildId, actor->m_emblemVersion))
        PutBytes(out, kTagEmblem, emblem);
    }
  PutI32(out, kTagGuildId, player ? player->m_guildId : 0);
  PutI32(out, kTagEmblemVersion, player ? player->m_emblemVersion : 0);
  PutEmpty(out, kGuildChunk.end);
  return out;
}

int CReplaySnapshots::RestoreGuildSnapshot(const std::vector<uint8_t>& bytes) {
  int guildId = 0;
  return WalkTaggedChunk(bytes, kGuildChunk.begin, {kGuildChunk.end}, [&](uint16_t tag, std::span<const uint8_t> v) {
    if (tag == kTagCharInfo) {
      m_mode.NameCache().m_charInfos.clear();
      plat::ByteReader r(v);
      const uint32_t count = r.U32();
      for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        const int32_t id = r.I32();
        CharNameInfo info;
        info.name = TakeText(r);
        info.partyName = TakeText(r);
        info.guildName = TakeText(r);
        info.positionTitle = TakeText(r);
        if (r.Ok()) m_mode.NameCache().m_charInfos[id] = std::move(info);
      }
    } else if (tag == kTagEmblem) {
      RestoreEmblemRecord(v);
    } else if (tag == kTagGuildId) {
      guildId = ValueI32(v);
    } else if (tag == kTagEmblemVersion) {
      const int version = ValueI32(v);
      if (CGameActor* player = Player()) player->SetGuildEmblem(guildId, version);
      Session().m_charStatus.guildId = guildId;
      // Kept for the player of every later map of the playback.
      g_guildData.m_guildId = guildId;
      g_guildData.m_emblemVersion = version;
    }
  });
}

bool CReplaySnapshots::WriteEmblemRecord(std::vector<uint8_t>& out, std::vector<std::string>& written, int guildId,
                                         int version) const {
  if (guildId < 1) return false;
  std::string name;
  SessionSocial().GetEmblemFileName(name, guildId, version);
  if (std::find(written.begin(), written.end(), name) != written.end()) return false;
  plat::HostFile file;
  if (!file.Open(g_programFolder + "\\_tmpEmblem\\" + name, plat::HostFile::Mode::Read)) return false;
  const int64_t size = file.Size();
  if (size < 0 || size > kMaxEmblemBytes) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (file.Read(bytes.data(), bytes.size()) != size) return false;
  out.clear();
  plat::ByteWriter w(out);
  w.U32(static_cast<uint32_t>(name.size()));
  w.Bytes(name.data(), name.size());
  w.Bytes(bytes);
  written.push_back(name);
  return true;
}

bool CReplaySnapshots::RestoreEmblemRecord(std::span<const uint8_t> record) {
  plat::ByteReader r(record);
  const uint32_t length = r.U32();
  if (!r.Ok() || length == 0 || length > kMaxEmblemName) return false;
  const std::span<const uint8_t> nameBytes = r.Bytes(length);
  if (!r.Ok()) return false;
  const std::string name(nameBytes.begin(), nameBytes.end());
  // The name comes from the replay file: it must stay a plain file name in
  // the cache folder.
  if (name.find_first_of(std::string_view("\\/:\0", 4)) != std::string::npos || name.find("..") != std::string::npos)
    return false;
  const std::string folder = g_programFolder + "\\_tmpEmblem\\";
  if (!plat::IsDirectory(folder) && !plat::CreateDirectory(folder)) return false;
  // Only a missing emblem is restored: a file of that name (or a link) stays.
  const std::span<const uint8_t> bytes = record.subspan(4 + length);
  return plat::WriteNewFile(folder + name, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                            bytes.size())) == plat::NewFile::kWritten;
}

// --- Chunk 17: cool-downs ------------------------------------------------------

std::vector<uint8_t>& CReplaySnapshots::WriteCooltimeSnapshot(std::vector<uint8_t>& out) const {
  out.clear();
  PutEmpty(out, kCooltimeChunk.begin);
  const uint32_t now = plat::GetTickMs();
  for (const StatusIconRecord& e : g_statusIconList) {
    int32_t end = e.endTime;
    if (end != 0 && end != kNoEnd) end = static_cast<int32_t>(static_cast<uint32_t>(end) - now);
    std::vector<uint8_t> record;
    plat::ByteWriter w(record);
    w.I32(e.statusId);
    w.I32(end);
    w.I32(e.value);
    w.I32(e.totalTime);
    w.I32(e.remainingTime);
    PutBytes(out, kTagCooltime, record);
  }
  PutEmpty(out, kCooltimeChunk.end);
  return out;
}

int CReplaySnapshots::RestoreCooltimeSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(
      bytes, kCooltimeChunk.begin, {kCooltimeChunk.end}, [](uint16_t tag, std::span<const uint8_t> v) {
        if (tag != kTagCooltime || v.size() < 20) return;
        plat::ByteReader r(v);
        StatusIconRecord e;
        e.statusId = r.I32();
        e.endTime = r.I32();
        e.value = r.I32();
        e.totalTime = r.I32();
        e.remainingTime = r.I32();
        g_statusIconList.push_back(e);
        if (e.endTime == kNoEnd) return;
        // On the timer's wrapping clock: a recording's times may lie
        // further apart than an int holds.
        if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance())
          timers->AddTimer(static_cast<uint32_t>(e.statusId), static_cast<uint32_t>(e.totalTime),
                           plat::TimeDiff(e.endTime, e.remainingTime), plat::TimeDiff(e.totalTime, e.remainingTime));
      });
}

// --- Chunk 14: the actors as appear packets --------------------------------------

std::vector<uint8_t> CReplaySnapshots::MakeActorPacket(uint16_t packetId, CGameActor* actor) const {
  if (!actor) return {};
  const bool moving = actor->m_state == kStateWalking;
  std::vector<uint8_t> p(moving ? kMoveSize : kStandSize, 0);
  // The two forms differ by 4 bytes (the move start time) up to the
  // position, and by 6 after it.
  const size_t shift = moving ? 4 : 0;
  plat::StoreLe(p.data(), packetId);
  p[4] = actor->m_objectType;
  Store32(p, 5, actor->m_gid);
  Store32(p, 9, actor->m_objectType == 0 ? actor->m_ownerValue : 0);
  Store16(p, 13, actor->m_moveSpeed);
  Store16(p, 15, actor->m_bodyState);
  Store16(p, 17, actor->m_healthState);
  Store32(p, 19, static_cast<int32_t>(actor->m_options));
  const auto* pc = dynamic_cast<const CPc*>(actor);
  // A character's job as the server gave it (the drawn one may differ).
  Store16(p, 23, pc && pc->m_realJob != 0 ? pc->m_realJob : actor->m_job);
  if (pc && actor->m_objectType == 0) {
    Store16(p, 25, pc->m_head);
    Store32(p, 27, pc->m_weapon | (pc->m_shield << 16));
    Store16(p, 31, pc->m_accessoryBottom);
    Store16(p, 33 + shift, pc->m_accessoryTop);
    Store16(p, 35 + shift, pc->m_accessoryMid);
    Store16(p, 37 + shift, pc->m_headPalette);
    Store16(p, 41 + shift, pc->m_headFacing);
    Store16(p, 43 + shift, pc->m_robe < 0 ? 0 : pc->m_robe);
  }
  if (moving) Store32(p, 33, static_cast<int32_t>(Session().GetServerTick()));
  Store16(p, moving ? 84 : 78, actor->m_bodyStyle);
  Store32(p, 45 + shift, actor->m_guildId);
  Store16(p, 49 + shift, actor->m_emblemVersion);
  p[58 + shift] = static_cast<uint8_t>(actor->m_sex);
  int x = 0, y = 0;
  if (moving) {
    int subX = 0, subY = 0;
    m_mode.WorldToCellFine(actor->m_pos.x, actor->m_pos.z, &x, &y, &subX, &subY);
    const int toX = actor->m_moveCellX, toY = actor->m_moveCellY;
    uint8_t* m = p.data() + 63;
    m[0] = static_cast<uint8_t>(x >> 2);
    m[1] = static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F));
    m[2] = static_cast<uint8_t>((y << 4) | ((toX >> 6) & 0x0F));
    m[3] = static_cast<uint8_t>((toX << 2) | ((toY >> 8) & 0x03));
    m[4] = static_cast<uint8_t>(toY);
    m[5] = static_cast<uint8_t>(((subX & 0x0F) << 4) | (subY & 0x0F));
    Store16(p, 71, actor->m_level);
  } else {
    m_mode.WorldToCell(actor->m_pos.x, actor->m_pos.z, &x, &y);
    CGameModeState::PackCellPosition(x, y, CGameModeState::AngleToDirection(actor->m_angle), p.data() + 59);
    p[64] = actor->m_state == CGameActor::kStateDead ? 1 : actor->m_state == CGameActor::kStateRest ? 2 : 0;
    Store16(p, 65, actor->m_level);
  }
  const std::string name = m_mode.NameCache().GetActorName(actor->m_gid);
  p.insert(p.end(), name.begin(), name.end());
  plat::StoreLe(p.data() + 2, static_cast<uint16_t>(p.size()));
  return p;
}

std::vector<uint8_t>& CReplaySnapshots::WriteActorPacketSnapshot(std::vector<uint8_t>& out) const {
  out.clear();
  PutEmpty(out, kActorChunk.begin);
  if (m_mode.m_world)
    for (CGameObject* o : m_mode.m_world->Actors()) {
      auto* actor = dynamic_cast<CGameActor*>(o);
      // The player comes with the map, not with a packet.
      if (!actor || actor->m_gid <= 0 || actor == Player()) continue;
      const bool moving = actor->m_state == kStateWalking;
      PutBytes(out, moving ? kTagMovingActor : kTagStandingActor, MakeActorPacket(moving ? 0x09FD : 0x09FF, actor));
      // After the actor, so that the playback finds it for them.
      PutActorSigns(out, *actor);
    }
  PutEmpty(out, kActorChunk.end);
  return out;
}

int CReplaySnapshots::RestoreActorPacketSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(bytes, kActorChunk.begin, {kActorChunk.end}, [this](uint16_t tag, std::span<const uint8_t> v) {
    for (const TagPacket& t : kActorTags)
      if (t.tag == tag && v.size() >= 2) m_mode.DispatchPacket(v.data(), v.size());
  });
}

// --- Chunk 15: ground items; chunk 16: ground skill units --------------------------

std::vector<uint8_t>& CReplaySnapshots::WriteGroundItemSnapshot(std::vector<uint8_t>& out) const {
  // Each item as the appear packet (0x009D, no drop hop) that shows it again:
  // the fields lie where that packet's handler reads them.
  out.clear();
  PutEmpty(out, kGroundItemChunk.begin);
  if (m_mode.m_world)
    for (CGameObject* o : m_mode.m_world->m_items) {
      const auto* item = dynamic_cast<const CItem*>(o);
      if (!item) continue;
      int x = 0, y = 0, subX = 0, subY = 0;
      m_mode.WorldToCellFine(item->m_pos.x, item->m_pos.z, &x, &y, &subX, &subY);
      std::vector<uint8_t> p(kGroundItemRecordSize, 0);
      plat::StoreLe(p.data(), uint16_t{0x009D});
      Store32(p, 2, item->m_groundId);
      Store16(p, 6, item->m_itemIdShort);
      p[8] = item->m_identified;
      Store16(p, 9, x);
      Store16(p, 11, y);
      Store16(p, 13, item->m_amount);
      p[15] = static_cast<uint8_t>(subX);
      p[16] = static_cast<uint8_t>(subY);
      PutBytes(out, kTagGroundItem, p);
    }
  PutEmpty(out, kGroundItemChunk.end);
  return out;
}

int CReplaySnapshots::RestoreGroundItemSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(bytes, kGroundItemChunk.begin, {kGroundItemChunk.end},
                         [this](uint16_t, std::span<const uint8_t> v) {
                           if (v.size() == kGroundItemRecordSize && plat::LoadLeU16(v.data()) == 0x009D)
                             m_mode.DispatchPacket(v.data(), v.size());
                         });
}

std::vector<uint8_t>& CReplaySnapshots::WriteSkillUnitSnapshot(std::vector<uint8_t>& out) const {
  // Each unit as the plain appear packet (0x011F), visible; a graffiti unit
  // as the one that carries its text (0x01C9), at the cell of its text.
  out.clear();
  PutEmpty(out, kSkillUnitChunk.begin);
  if (m_mode.m_world)
    for (CGameObject* o : m_mode.m_world->m_skills) {
      if (const auto* graffiti = dynamic_cast<const CGraffiSkill*>(o)) {
        std::vector<uint8_t> p(kGraffitiRecordSize, 0);
        plat::StoreLe(p.data(), uint16_t{0x01C9});
        Store32(p, 2, graffiti->m_unitId);
        Store32(p, 6, graffiti->m_creatorId);
        Store16(p, 10, graffiti->m_textCellX);
        Store16(p, 12, graffiti->m_textCellY);
        p[14] = kGraffitiUnitType;
        p[15] = 1;
        p[16] = 1;
        std::memcpy(p.data() + kGraffitiTextAt, graffiti->m_text.data(),
                    std::min(graffiti->m_text.size(), kGraffitiTextSize));
        PutBytes(out, kTagGraffitiUnit, p);
        continue;
      }
      const auto* unit = dynamic_cast<const CSkill*>(o);
      if (!unit) continue;
      int x = 0, y = 0;
      m_mode.WorldToCell(unit->m_pos.x, unit->m_pos.z, &x, &y);
      std::vector<uint8_t> p(kSkillUnitRecordSize, 0);
      plat::StoreLe(p.data(), uint16_t{0x011F});
      Store32(p, 2, unit->m_unitId);
      Store32(p, 6, unit->m_creatorId);
      Store16(p, 10, x);
      Store16(p, 12, y);
      p[14] = static_cast<uint8_t>(unit->GetDisplayJob());
      p[15] = 1;
      PutBytes(out, kTagSkillUnit, p);
    }
  PutEmpty(out, kSkillUnitChunk.end);
  return out;
}

int CReplaySnapshots::RestoreSkillUnitSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(
      bytes, kSkillUnitChunk.begin, {kSkillUnitChunk.end}, [this](uint16_t tag, std::span<const uint8_t> v) {
        if (tag == kTagSkillUnit && v.size() == kSkillUnitRecordSize && plat::LoadLeU16(v.data()) == 0x011F)
          m_mode.DispatchPacket(v.data(), v.size());
        if (tag == kTagGraffitiUnit && v.size() == kGraffitiRecordSize && plat::LoadLeU16(v.data()) == 0x01C9)
          m_mode.DispatchPacket(v.data(), v.size());
      });
}

// --- Chunk 22: the NPC dialog flag --------------------------------------------

std::vector<uint8_t>& CReplaySnapshots::WritePlayerFlagSnapshot(std::vector<uint8_t>& out) const {
  out.clear();
  PutEmpty(out, kPlayerFlagChunk.begin);
  PutI32(out, kTagNpcTalk, m_mode.EntryState().m_bNpcTalk);
  PutEmpty(out, kPlayerFlagChunk.end);
  return out;
}

int CReplaySnapshots::RestorePlayerFlagSnapshot(const std::vector<uint8_t>& bytes) {
  return WalkTaggedChunk(bytes, kPlayerFlagChunk.begin, {kPlayerFlagChunk.end},
                         [this](uint16_t tag, std::span<const uint8_t> v) {
                           if (tag == kTagNpcTalk) m_mode.EntryState().m_bNpcTalk = ValueI32(v);
                         });
}
