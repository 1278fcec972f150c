#include "mode/packets/effect_notice_packets.h"

#include <string>

#include "3dlib/world.h"
#include "app/client_info.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/achievement_mgr.h"
#include "session/achievement_records.h"
#include "session/character_numbers.h"
#include "session/item_data.h"
#include "session/session_current_map.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_records.h"
#include "session/session_refresh.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

using namespace mappk;

enum EffectNoticePacket : uint16_t {
  kNotifyEffect = 0x01F3,
  kEffectNumber = 0x0284,
  kOrbCount = 0x01D0,
  kOrbCountShow = 0x01E1,
  kOrbCountFlagged = 0x0440,
  kRankNumber = 0x019A,
  kNoticeBalloon = 0x020E,
  kAchievementUpdate = 0x0A24,
};

// Each handler reads this many bytes at most (the length table's sizes).
constexpr size_t kNotifyEffectLength = 10, kEffectNumberLength = 14, kOrbCountLength = 8, kOrbCountFlaggedLength = 10,
                 kRankNumberLength = 14, kNoticeBalloonLength = 32, kAchievementUpdateLength = 66;

constexpr int kEffectSmokeColumn = 1021;
constexpr int kEffectEmitter = 974;
constexpr int kEffectHomunLevel = 568;
constexpr int kEffectRecoverHp = 331;
constexpr int kEffectRecoverSp = 332;
constexpr int kEffectRankSign = 159;
constexpr int kEffectNotice = 543;
constexpr int kEffectNoticeKind30 = 432;
constexpr int kEffectAchievement = 1094;
constexpr int kOrbDefault = 228;
constexpr int kOrbPooled = 1135;
constexpr int kJobPooledOrbs = 4215;
constexpr int kFloatNumberKind = 114;
constexpr int kHighestRankWithSign = 10;

constexpr int kMsgRankIn = 582, kMsgRankOut = 583;
constexpr int kMsgAchievementDone = 2681;
constexpr uint32_t kNoticeTextColour = 0xFFC8C8;  // GDI order
constexpr int kNoticeFontHeight = 14;
constexpr int kBalloonWidth = 72;
constexpr int kBannerHeight = 50, kBannerY = 50, kBannerFontHeight = 20;
constexpr uint32_t kBannerLifeMs = 10000;
constexpr uint32_t kBannerTextColour = 0xFFFFFF;

const char kRankSound[] = "effect\\number_change.wav";
const char kNoticeSound[] = "effect\\T_\xC7\xC7\xB8\xB5.wav";  // "effect\T_피링.wav" (code page 949)
const char kTargetHpFormat[] = "Target HP : %d";

int32_t I32(const uint8_t* p, size_t at) { return plat::LoadLeI32(p + at); }
int32_t I16(const uint8_t* p, size_t at) { return plat::LoadLeI16(p + at); }

bool EffectsOn() { return SessionOptions().m_isEffectOn != 0; }
bool LighterEffects() { return SessionStatus().Numbers().lighterEffects != 0; }

bool IsHidden(const CGameActor& actor) {
  const auto options = static_cast<int32_t>(actor.m_options);
  return CSessionIds::IsBodyStateBit1(options) || CSessionIds::IsBodyStateBit2(options);
}

void Remove(CGameActor* actor, int effectId) {
  if (actor) actor->SendMsg(nullptr, kActorMsgRemoveEffect, effectId, 0, 0, 0);
}

// A pooled effect at the actor when a pooled kind is registered for the id;
// null when none was made.
CEffect* Pooled(int effectId, const CGameActor& at, int32_t ownerId) {
  IEffectRouter* router = GetEffectRouter();
  if (!router || !router->IsRegistered(effectId)) return nullptr;
  const C3dVector pos = at.GetPos();
  return router->LaunchPooled(ownerId, effectId, pos.x, pos.y, pos.z, 0, -1, 0);
}

// The pooled effect of the id, else the object effect of fallbackId.
void PooledOrLaunch(int effectId, CGameActor& actor, int32_t ownerId, int fallbackId) {
  if (!Pooled(effectId, actor, ownerId)) Launch(&actor, fallbackId);
}

// The orb effect draws as many orbs as the first component of its aim says.
void ShowOrbs(CGameActor& actor, int effectId, int count) {
  Aim(Launch(&actor, effectId), C3dVector(static_cast<float>(count), 0.0f, 0.0f));
}

// The orb effect of an actor's display job, by packet.
int OrbEffect(int displayJob, uint16_t packetId) {
  if (packetId == kOrbCountFlagged) return kOrbDefault;
  switch (displayJob) {
    case 4038:
      return 504;
    case 24:
    case kJobPooledOrbs:
      return 629;  // 0x01D0 draws job 4215's orbs as a pooled effect instead
    default:
      return kOrbDefault;
  }
}

// The smoke column started before effect 1021: the emitter with settings of
// its own (what differs from the emitter's defaults: the upper velocity
// corner, the acceleration, the size, the colour, the speed factor, the
// particle count and the last frame).
void StartSmokeColumn(const CGameActor& at) {
  IEffectRouter* router = GetEffectRouter();
  if (!router) return;
  const C3dVector pos = at.GetPos();
  CEffect* emitter = router->LaunchPooled(0, kEffectEmitter, pos.x, pos.y, pos.z, 0, -1, 0);
  if (!emitter) return;
  EmitterSettings s;
  s.velocityMin[0] = -2, s.velocityMin[1] = 2, s.velocityMin[2] = -2;
  s.velocityMax[0] = 0, s.velocityMax[1] = -1, s.velocityMax[2] = 0;
  s.acceleration[0] = 0, s.acceleration[1] = -7.5f, s.acceleration[2] = 0;
  s.spawnSpread[0] = -1, s.spawnSpread[1] = 2, s.spawnSpread[2] = -1;
  s.sizeRange[0] = s.sizeRange[1] = 30;
  s.lifeRange[0] = 5, s.lifeRange[1] = 10;
  s.rateRange[0] = 20, s.rateRange[1] = 100;
  s.colour[0] = 255, s.colour[1] = 255, s.colour[2] = 100, s.colour[3] = 100;
  s.srcBlend = 5, s.destBlend = 2;
  s.speedFactor = 3.0f;
  s.initialCount = 30;
  s.texture = "smoke2.bmp";
  s.lastFrame = 1250;
  router->SetEmitterSettings(emitter, s);
}

// The colour (ARGB) of an effect id's number; false for ids without one.
bool NumberColour(int effectId, uint32_t* colour) {
  switch (effectId) {
    case 331:
    case 657:
      *colour = 0xFF00FF00u;
      return true;
    case 332:
    case 658:
      *colour = 0xFF0000FFu;
      return true;
    case 659:
      *colour = 0xFFFF0000u;
      return true;
    case 660:
      *colour = 0xFFFF00FFu;
      return true;
    case 661:
      *colour = 0xFF000000u;
      return true;
    case 662:
      *colour = 0xFFFFFFFFu;
      return true;
    case 663:
      *colour = 0xFFFFFF00u;
      return true;
    case 664:
      *colour = 0xFFFF55B1u;
      return true;
    default:
      return false;
  }
}

// The player's hit or spell points grow by the amount; the basic
// information window is redrawn when they changed.
void GrowPlayerPoints(int32_t& points, int32_t amount) {
  const int32_t before = points;
  points = static_cast<int32_t>(static_cast<int64_t>(points) + amount);
  if (points != before) SessionRefresh().RefreshBasicInfoWindow();
}

std::string PacketName(const uint8_t* p, size_t at, size_t width) {
  return std::string(plat::FixedTextView(p + at, width));
}

std::string ItemBaseName(int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  char name[128] = {};
  item.GetBaseName(name, sizeof name);
  return name;
}

// The notice text of a kind and slot, and what comes with it.
struct NoticeText {
  std::string text;  // empty: the balloon keeps its text
  int effectId = 0;  // 0: none
  bool sound = false;
};

NoticeText MakeNoticeText(int kind, int slot, const std::string& name, uint32_t value) {
  const std::string self = SessionStatus().GetCharacterName();
  const auto bySlot = [&](int firstMsg) {
    return slot >= 0 && slot <= 2 ? FormatTableText(GetMsgStr(firstMsg + slot), {self, name}) : std::string();
  };
  switch (kind) {
    case 0:
      return {bySlot(837)};
    case 1:
      return {bySlot(840), kEffectNotice, true};
    case 10:
      return {bySlot(843)};
    case 11:
      return {bySlot(846), kEffectNotice, true};
    case 20:
      return {FormatTableText(GetMsgStr(927), {name, std::to_string(slot)}), kEffectNotice};
    case 21:
      return {FormatTableText(GetMsgStr(1190), {name}), kEffectNotice};
    case 22:
      return {FormatTableText(GetMsgStr(1265), {ItemBaseName(static_cast<int>(value))}), kEffectNotice};
    case 30:
      return {FormatTableText(GetMsgStr(1033), {}), kEffectNoticeKind30};
    case 40:
      return {FormatTableText(kTargetHpFormat, {std::to_string(static_cast<int32_t>(value))})};
    default:
      return {};
  }
}

}  // namespace

std::span<const PacketRoute<CEffectNoticePackets>> CEffectNoticePackets::Routes() {
  using C = CEffectNoticePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{kNotifyEffect, &C::OnNotifyEffect},
                                               {kEffectNumber, &C::OnEffectNumber},
                                               {kOrbCount, &C::OnOrbCount},
                                               {kOrbCountShow, &C::OnOrbCountShow},
                                               {kOrbCountFlagged, &C::OnOrbCountFlagged},
                                               {kRankNumber, &C::OnRankNumber},
                                               {kNoticeBalloon, &C::OnNoticeBalloon},
                                               {kAchievementUpdate, &C::OnAchievementUpdate}};
  return kRoutes;
}

void CEffectNoticePackets::OnNotifyEffect(const uint8_t* packet, size_t length) {
  if (!packet || length < kNotifyEffectLength) return;
  const int32_t id = I32(packet, 2);
  const int effectId = I32(packet, 6);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  if (effectId == kEffectSmokeColumn) StartSmokeColumn(*actor);
  int shown = effectId;
  if (LighterEffects()) {
    if (effectId == 90) shown = 1162;
    if (effectId == 92) shown = 1163;
    if (effectId == 95) shown = 1161;
  }
  // The object effect keeps the packet's id, not the lighter replacement.
  PooledOrLaunch(shown, *actor, id, effectId);
  if (effectId == kEffectHomunLevel && CSessionIds::IsOldHomunJob(actor->GetDisplayJob())) {
    ++actor->m_level;
    actor->RemoveAuraEffects();
    actor->UpdateAura();
  }
}

void CEffectNoticePackets::OnEffectNumber(const uint8_t* packet, size_t length) {
  if (!packet || length < kEffectNumberLength) return;
  const int32_t id = I32(packet, 2);
  const int effectId = I32(packet, 6);
  const int32_t number = I32(packet, 10);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  if (IsPlayerId(id) && effectId == kEffectRecoverHp) GrowPlayerPoints(SessionStatus().m_hp, number);
  if (IsPlayerId(id) && effectId == kEffectRecoverSp) GrowPlayerPoints(SessionStatus().m_sp, number);
  if (uint32_t colour = 0; NumberColour(effectId, &colour))
    actor->SendMsg(nullptr, kActorMsgFloatNumber, number, colour, kFloatNumberKind, 0);
  PooledOrLaunch(effectId, *actor, id, effectId);
}

void CEffectNoticePackets::OnOrbCount(const uint8_t* packet, size_t length) {
  if (!packet || length < kOrbCountLength) return;
  const int32_t id = I32(packet, 2);
  const int count = I16(packet, 6);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  const bool pooledOrbs = actor->GetDisplayJob() == kJobPooledOrbs;
  const int orb = OrbEffect(actor->GetDisplayJob(), kOrbCount);
  const auto removeOrbs = [&] {
    if (!pooledOrbs) return Remove(actor, orb);
    if (IEffectRouter* router = GetEffectRouter()) router->StopPooled(id, kOrbPooled);
  };
  removeOrbs();
  if (id == 0) return;
  if (IsHidden(*actor)) return removeOrbs();
  if (!pooledOrbs) return ShowOrbs(*actor, orb, count);
  if (CEffect* effect = Pooled(kOrbPooled, *actor, id)) GetEffectRouter()->SetOrbCount(effect, count);
}

void CEffectNoticePackets::OnOrbCountShow(const uint8_t* packet, size_t length) {
  if (!packet || length < kOrbCountLength || !EffectsOn()) return;
  const int32_t id = I32(packet, 2);
  const int count = I16(packet, 6);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  const int orb = OrbEffect(actor->GetDisplayJob(), kOrbCountShow);
  if (IsHidden(*actor)) return Remove(actor, orb);
  if (actor->HasEffect(orb) || id == 0) return;
  ShowOrbs(*actor, orb, count);
}

void CEffectNoticePackets::OnOrbCountFlagged(const uint8_t* packet, size_t length) {
  if (!packet || length < kOrbCountFlaggedLength || !EffectsOn()) return;
  const int32_t id = I32(packet, 2);
  const int count = I16(packet, 6);
  const int mode = plat::LoadLeU16(packet + 8);
  CGameActor* actor = PlayerOrActor(m_game, id);
  if (!actor) return;
  // A hidden actor loses its orbs; the mode below may show them again.
  if (IsHidden(*actor)) Remove(actor, kOrbDefault);
  if (mode == 0) {
    Remove(actor, kOrbDefault);
    ShowOrbs(*actor, kOrbDefault, count);
  } else if (mode == 1 && !actor->HasEffect(kOrbDefault)) {
    ShowOrbs(*actor, kOrbDefault, count);
  }
}

void CEffectNoticePackets::OnRankNumber(const uint8_t* packet, size_t length) {
  if (!packet || length < kRankNumberLength) return;
  const bool rankedMap = (m_game.m_world && m_game.m_world->m_pvpFlag) || SessionCurrentMap().m_mapPropFlag17 != 0;
  if (!rankedMap) return;
  const int32_t id = I32(packet, 2);
  const int32_t rank = I32(packet, 6);
  const int32_t rankValue = I32(packet, 10);
  CGameActor* actor = PlayerActor(m_game);
  if (IsPlayerId(id) && actor) {
    uint32_t& rankOneTime = SessionStatus().Numbers().rankOneTime;
    if (rank != 1)
      rankOneTime = 0;
    else if (actor->m_rank != 1)
      rankOneTime = plat::GetTickMs();
    const int32_t stored = actor->m_rank;
    if (stored != rank) {
      const std::string self = SessionStatus().GetCharacterName();
      if (stored > kHighestRankWithSign && rank <= kHighestRankWithSign)
        ShowChatLine(FormatTableText(GetMsgStr(kMsgRankIn), {self, std::to_string(rank)}), kChatYellow, kKindNotice);
      else if (stored <= kHighestRankWithSign && rank > kHighestRankWithSign)
        ShowChatLine(FormatTableText(GetMsgStr(kMsgRankOut), {self, std::to_string(rank)}), kChatYellow, kKindNotice);
      // The player's own world position is the offset from the listener.
      const C3dVector pos = actor->GetPos();
      Sound(kRankSound, pos.x, 0.0f, pos.z);
    }
    actor->m_rankValue = rankValue;
    actor->m_rank = rank;
  } else {
    actor = ActorOnly(m_game, id);
    if (!actor) return;
    const auto options = static_cast<int32_t>(actor->m_options);
    if (CSessionIds::IsBodyStateBit2(options) || CSessionIds::IsBodyStateBit1(options) ||
        CSessionIds::IsBodyStateBit6(options))
      return;
  }
  if (IsAdminAID(static_cast<uint32_t>(id)) && !SessionStatus().IsAdminOnType7(7)) return;
  actor->SendMsg(nullptr, kActorMsgRank, rankValue, rank, 0, 0);
  Remove(actor, kEffectRankSign);
  if (rank > kHighestRankWithSign) return;
  IEffectRouter* router = GetEffectRouter();
  if (CTolvEffect* sign = Launch(actor, kEffectRankSign); sign && router)
    router->AsGameObject(sign)->SendMsg(nullptr, kActorMsgEffectParam, rank, 0, 0, 0);
}

void CEffectNoticePackets::OnNoticeBalloon(const uint8_t* packet, size_t length) {
  if (!packet || length < kNoticeBalloonLength) return;
  UITransBalloonText* balloon = TouchNoticeBalloon(m_game);
  if (!balloon) return;
  std::string name = PacketName(packet, 2, 24);
  const uint32_t value = plat::LoadLeU32(packet + 26);
  const int slot = packet[30];
  const int kind = packet[31];
  if ((kind == 10 || kind == 11) && name.empty()) name = SessionNameTables().GetJobClassName(static_cast<int>(value));
  const NoticeText notice = MakeNoticeText(kind, slot, name, value);
  if (!notice.text.empty()) balloon->SetText(notice.text, kBalloonWidth);
  if (notice.effectId) Launch(PlayerActor(m_game), notice.effectId);
  if (notice.sound) Sound(kNoticeSound, 0.0f, -250.0f, 0.0f);
  balloon->SetFontHeight(kNoticeFontHeight);
  PlaceNoticeBalloon(m_game);
  balloon->SetTextColor(kNoticeTextColour);
  balloon->m_secondColour = 0;
}

void CEffectNoticePackets::OnAchievementUpdate(const uint8_t* packet, size_t length) {
  if (!packet || length < kAchievementUpdateLength) return;
  CAchievementPacketRecord record;
  record.m_id = I32(packet, 16);
  record.m_completed = packet[20];
  for (size_t i = 0; i < 10; ++i) record.m_progress[i] = I32(packet, 21 + 4 * i);
  record.m_completedAt = I32(packet, 61);
  record.m_rewardFlag = packet[65];

  CAchievementData stored;
  SessionRecords().GetAchievementData(&stored, record.m_id);
  if (stored.m_completed == 0 && record.m_completed == 1) {
    m_achievementBalloonTime = plat::GetTickMs();
    if (m_achievementBalloon && (!IsWndAlive(m_achievementBalloon))) m_achievementBalloon = nullptr;
    if (!m_achievementBalloon) {
      auto* banner = new UIAchBalloonText();
      banner->Create(UIScreenWidth(), kBannerHeight);
      AddWndToBottom(banner);
      m_achievementBalloon = banner;
    }
    if (UIAchBalloonText* banner = m_achievementBalloon) {
      CAchievementMgr::AchieveInfo info;
      if (CAchievementMgr* achievements = CAchievementMgr::GetInstance())
        achievements->GetAchieveInfo(info, record.m_id);
      banner->SplitText(FormatTableText(GetMsgStr(kMsgAchievementDone), {info.m_text1}), kBalloonWidth);
      banner->m_fontHeight = kBannerFontHeight;  // no new layout: the banner keeps its size
      banner->SetTextColor(kBannerTextColour);
      banner->m_secondColour = 0;
      banner->Move(0, kBannerY);
    }
    if (IEffectRouter* router = GetEffectRouter(); router && router->IsRegistered(kEffectAchievement))
      router->LaunchPooled(SessionStatus().m_accountId, kEffectAchievement, 0.0f, 0.0f, 0.0f, 0, -1, 0);
    if (UIWindow* icons = GetWnd(kWndMenuIcon))
      icons->SendMsg(nullptr, kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconAchievement, 1, 0);
  }

  CCharacterNumbers& numbers = SessionStatus().Numbers();
  numbers.achievementTotal = I32(packet, 2);
  numbers.achievementLevel = plat::LoadLeU16(packet + 6);
  numbers.achievementProgress = I32(packet, 8);
  numbers.achievementGoal = I32(packet, 12);
  SessionRecords().UpdateAchievementData(record);
  if (UIWindow* book = GetWnd(kWndAchievement)) book->SendMsg(nullptr, kMsgRefresh, record.m_id, 0, 0, 0);
  SessionRecords().BuildAchievementText(record.m_id);
  if (UIWindow* tracing = MakeWnd(kWndAchTracing)) tracing->Invalidate();
}

void CEffectNoticePackets::OnFrame() {
  if (!m_achievementBalloon) return;
  if (!IsWndAlive(m_achievementBalloon)) {
    m_achievementBalloon = nullptr;
    return;
  }
  if (plat::GetTickMs() - m_achievementBalloonTime < kBannerLifeMs) return;
  PostDeleteWnd(m_achievementBalloon);
  m_achievementBalloon = nullptr;
}
