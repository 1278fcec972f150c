#include "mode/packets/actor_state_packets.h"

#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_current_map.h"
#include "session/session_option_switches.h"
#include "session/session_records.h"
#include "session/session_refresh.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/chat_room_wnd.h"
#include "world/actor_msgs.h"
#include "world/combat_records.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_social.h"

namespace {

using namespace mappk;

constexpr int kEffectRecoverHp = 331;
constexpr int kEffectRecoverSp = 332;
constexpr int kEffectAtOwnPosition = 347;
constexpr int kEffectLinkLine = 232;
constexpr int kEffectMsgParameter = 14;
constexpr int kFloatNumberKind = 114;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr int kHitIgnored = -30000;
constexpr int kFrozenAction = 96;
constexpr int kFrozenMotion = 4;
constexpr uint32_t kFrozenForeverMs = 99999999;

int32_t I32(const uint8_t* p, int at) { return plat::LoadLeI32(p + at); }
int32_t I16(const uint8_t* p, int at) { return plat::LoadLeI16(p + at); }

// A text field of at most width bytes (up to its zero byte), within the packet.
std::string TextField(const uint8_t* p, size_t length, size_t at, size_t width) {
  if (at >= length) return {};
  return std::string(plat::FixedTextView(p + at, std::min(width, length - at)));
}

CGameObject* GroundUnit(const CGameMode& mode, int32_t id) {
  return mode.m_world ? mode.m_world->FindSkill(static_cast<uint32_t>(id)) : nullptr;
}

void Msg(CGameActor* actor, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
  if (actor) actor->SendMsg(nullptr, msg, a, b, c, d);
}

// --- Look and body.

// The player's own look values of the byte-wide look packet. Its job
// change resets the body palette and refreshes the windows every time, its
// weapon is the weapon alone and kind 8 carries the shield; the word-wide
// packet differs in each of these.
void StorePlayerLookByte(int type, int value) {
  if (StoreSharedPlayerLook(type, value)) return;
  CSessionStatus& s = SessionStatus();
  CSessionCharacterData& c = SessionCharacterData();
  switch (type) {
    case 0:
      if (c.bodyPalette < 2) c.bodyPalette = 0;
      s.m_job = value;
      SessionRefresh().InvalidateWindows();
      SessionRefresh().RefreshJobInfo();
      break;
    case 2:
      c.weapon = value;
      break;
    case 8:
      c.shield = value;
      break;
    default:
      break;
  }
}

}  // namespace

std::span<const PacketRoute<CActorStatePackets>> CActorStatePackets::Routes() {
  using C = CActorStatePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x00C3, &C::OnLookChange},
                                               {0x01B0, &C::OnNpcJob},
                                               {0x01B4, &C::OnGuildEmblem},
                                               {0x01AB, &C::OnStateValue},
                                               {0x01D1, &C::OnFreezePair},
                                               {0x009C, &C::OnFacing},
                                               {0x0088, &C::OnWalkToCell},
                                               {0x08CD, &C::OnWalkToCell},
                                               {0x01FF, &C::OnPlaceAtCell},
                                               {0x0139, &C::OnAttackPosition},
                                               {0x0A0E, &C::OnHpGauge},
                                               {0x02E0, &C::OnHpGauge},
                                               {0x0977, &C::OnMonsterGauge},
                                               {0x0A36, &C::OnMonsterGauge},
                                               {0x09D1, &C::OnChargeBar},
                                               {0x081D, &C::OnCompanionGauge},
                                               {0x081E, &C::OnCompanionGaugeValue},
                                               {0x013D, &C::OnRecovery},
                                               {0x0A27, &C::OnRecovery},
                                               {0x0131, &C::OnShopTitle},
                                               {0x0814, &C::OnShopTitle},
                                               {0x0132, &C::OnShopTitleGone},
                                               {0x0816, &C::OnShopTitleGone},
                                               {0x02EF, &C::OnFontCode},
                                               {0x00D8, &C::OnChatRoomClosed},
                                               {0x02DD, &C::OnSide},
                                               {0x08CF, &C::OnEnergyOrbs},
                                               {0x01EA, &C::OnOwnPositionEffect},
                                               {0x010C, &C::OnEffect68},
                                               {0x01CF, &C::OnLinkLines},
                                               {0x01D2, &C::OnStateTime},
                                               {0x0148, &C::OnStandUp},
                                               {0x008B, &C::OnHitRecord},
                                               {0x028A, &C::OnEffectState},
                                               {0x01D3, &C::OnActorSound},
                                               {0x01D6, &C::OnMapType},
                                               {0x01AC, &C::OnUnitTriggered},
                                               {0x0191, &C::OnUnitText},
                                               {0x08B3, &C::OnTalkBalloon}};
  return kRoutes;
}

void CActorStatePackets::OnLookChange(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  const int type = p[6];
  const int value = p[7];
  if (IsPlayerId(id)) StorePlayerLookByte(type, value);
  CGameActor* actor = PlayerOrActor(m_mode, id);
  if (!actor) {
    if (CGameObject* unit = GroundUnit(m_mode, id); unit && type == 0)
      unit->SendMsg(nullptr, kActorMsgUnitKind, value, 0, 0, 0);
    return;
  }
  switch (type) {
    case 0:
      ChangeJob(*actor, value);
      ReloadLookLayers(*actor);
      break;
    case 1:
      actor->SetHead(value);
      actor->LoadBodyPalette();
      actor->LoadHeadPalette();
      break;
    case 2:
      actor->SetWeaponView(value);
      break;
    case 3:
      actor->SetAccessoryBottom(value);
      break;
    case 4:
      actor->SetAccessoryTop(value);
      break;
    case 5:
      actor->SetAccessoryMid(value);
      break;
    case 6:
      actor->SetHeadPalette(value);
      break;
    case 7:
      actor->SetBodyPalette(value);
      break;
    case 8:
      actor->SetShield(value);
      break;
    default:
      break;
  }
}

void CActorStatePackets::OnNpcJob(const uint8_t* p, size_t) {
  if (CGameActor* actor = ActorOnly(m_mode, I32(p, 2))) actor->SetJobAndSex(I32(p, 7), 0, 0);
}

void CActorStatePackets::OnGuildEmblem(const uint8_t* p, size_t) {
  if (CGameActor* actor = ActorOnly(m_mode, I32(p, 2))) actor->SetGuildEmblem(I32(p, 6), I16(p, 10));
}

void CActorStatePackets::OnStateValue(const uint8_t* p, size_t) {
  if (plat::LoadLeU16(p + 6) != 4) return;
  // A player character keeps the value and shows or clears its mark; other
  // actors have no mark to show.
  if (CGameActor* actor = ActorOnly(m_mode, I32(p, 2))) actor->SetMarkValue(I32(p, 8));
}

namespace {

void Freeze(CGameActor& actor, bool timed, bool held) {
  if (timed)
    actor.SetTimedAction(kFrozenAction, kFrozenMotion, kFrozenMotion, kFrozenAction, kFrozenMotion, 1, kFrozenForeverMs,
                         0);
  actor.m_frozen = 1;
  if (held) actor.m_held = 1;
  actor.SetArgb(-1, 64, 64, 64);
}

void Thaw(CGameActor& actor, bool timed) {
  if (timed) actor.SetTimedAction(kFrozenAction, kFrozenMotion, kFrozenMotion, kFrozenAction, kFrozenMotion, 1, 1, 0);
  actor.m_frozen = 0;
  if (!timed) actor.m_held = 0;
  actor.SetArgb(-1, 255, 255, 255);
}

}  // namespace

void CActorStatePackets::OnFreezePair(const uint8_t* p, size_t) {
  CGameActor* a = PlayerOrActor(m_mode, I32(p, 2));
  CGameActor* b = PlayerOrActor(m_mode, I32(p, 6));
  if (I32(p, 10) != 0) {
    if (!a || !b) return;
    Freeze(*a, true, false);
    Freeze(*b, false, true);
    return;
  }
  if (a) Thaw(*a, true);
  if (b) Thaw(*b, false);
}

namespace {

// --- Facing and position.

}  // namespace

void CActorStatePackets::OnFacing(const uint8_t* p, size_t) {
  CGameActor* actor = PlayerOrActor(m_mode, I32(p, 2));
  if (!actor) return;
  actor->m_angle = static_cast<float>((p[8] + 4) * 45);
  actor->SendMsg(nullptr, kActorMsgHeadDirection, I16(p, 6), 0, 0, 0);
}

void CActorStatePackets::OnWalkToCell(const uint8_t* p, size_t) {
  const bool held = plat::LoadLeU16(p) == 0x08CD;
  Msg(PlayerOrActor(m_mode, I32(p, 2)), kActorMsgWalkTo, I16(p, 6), I16(p, 8), 0, held ? 1 : 0);
}

void CActorStatePackets::OnPlaceAtCell(const uint8_t* p, size_t) {
  CGameActor* actor = PlayerOrActor(m_mode, I32(p, 2));
  if (!actor) return;
  float x = 0.0f, z = 0.0f;
  m_mode.CellToWorld(I16(p, 6), I16(p, 8), &x, &z);
  const C3dAttr* attr = m_mode.m_world ? m_mode.m_world->m_attr : nullptr;
  actor->m_pos = C3dVector{x, attr ? attr->GetHeight(x, z) : actor->m_pos.y, z};
  actor->m_facePointX = x;
  actor->m_facePointZ = z;
}

void CActorStatePackets::OnAttackPosition(const uint8_t* p, size_t) {
  const int32_t targetId = I32(p, 2);
  SessionStatus().Numbers().attackRange = I16(p, 14);
  Msg(ActorOnly(m_mode, targetId), kActorMsgPlace, I16(p, 6), I16(p, 8));
  CGameActor* player = PlayerActor(m_mode);
  Msg(player, kActorMsgPlace, I16(p, 10), I16(p, 12));
  Msg(player, kActorMsgAttackToggle, targetId);
}

namespace {

// --- Gauges and bars.

}  // namespace

void CActorStatePackets::OnHpGauge(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  if (SessionCompanions().IsOwnCompanionActor(id)) return;
  const bool narrow = plat::LoadLeU16(p) == 0x02E0;
  const int32_t hp = narrow ? I16(p, 30) : I32(p, 6);
  const int32_t maxHp = narrow ? I16(p, 32) : I32(p, 10);
  Msg(ActorOnly(m_mode, id), kActorMsgHpGauge, hp, maxHp);
}

void CActorStatePackets::OnMonsterGauge(const uint8_t* p, size_t) {
  CGameActor* actor = ActorOnly(m_mode, I32(p, 2));
  if (plat::LoadLeU16(p) == 0x0A36)
    Msg(actor, kActorMsgMonsterGauge, static_cast<int8_t>(p[6]), 20);
  else
    Msg(actor, kActorMsgMonsterGauge, I32(p, 6), I32(p, 10));
}

void CActorStatePackets::OnChargeBar(const uint8_t* p, size_t) {
  Msg(ActorOnly(m_mode, I32(p, 2)), kActorMsgChargeBar, static_cast<int64_t>(I32(p, 10)) * 1000);
}

void CActorStatePackets::OnCompanionGauge(const uint8_t* p, size_t) {
  CCharacterNumbers& n = SessionStatus().Numbers();
  n.companionId = I32(p, 2);
  n.companionHp = I32(p, 6);
  n.companionMaxHp = I32(p, 10);
  n.companionSp = I32(p, 14);
  n.companionMaxSp = I32(p, 18);
  Msg(ActorOnly(m_mode, n.companionId), kActorMsgHpGauge, 0, 0);
}

void CActorStatePackets::OnCompanionGaugeValue(const uint8_t* p, size_t) {
  CCharacterNumbers& n = SessionStatus().Numbers();
  if (n.companionId == -1) return;
  const int32_t value = I32(p, 4);
  switch (plat::LoadLeU16(p + 2)) {
    case 5:
      n.companionHp = value;
      break;
    case 6:
      n.companionMaxHp = value;
      break;
    case 7:
      n.companionSp = value;
      break;
    case 8:
      n.companionMaxSp = value;
      break;
    default:
      break;
  }
  Msg(ActorOnly(m_mode, n.companionId), kActorMsgHpGauge, 0, 0);
}

void CActorStatePackets::OnRecovery(const uint8_t* p, size_t) {
  const int type = plat::LoadLeU16(p + 2);
  if (type != 5 && type != 7) return;
  const int32_t amount = plat::LoadLeU16(p) == 0x0A27 ? I32(p, 4) : I16(p, 4);
  int32_t& field = type == 5 ? SessionStatus().m_hp : SessionStatus().m_sp;
  const int32_t before = field;
  field = static_cast<int32_t>(static_cast<int64_t>(field) + amount);
  if (field != before) SessionRefresh().RefreshBasicInfoWindow();
  CGameActor* player = PlayerActor(m_mode);
  Msg(player, kActorMsgFloatNumber, amount, type == 5 ? kGreen : kBlue, kFloatNumberKind);
  Launch(player, type == 5 ? kEffectRecoverHp : kEffectRecoverSp);
}

namespace {

// --- Titles and windows over actors.

}  // namespace

void CActorStatePackets::OnShopTitle(const uint8_t* p, size_t length) {
  const std::string title = TextField(p, length, 6, 80);
  const bool second = plat::LoadLeU16(p) == 0x0814;
  Msg(ActorOnly(m_mode, I32(p, 2)), second ? kActorMsgShopTitle2 : kActorMsgShopTitle,
      reinterpret_cast<intptr_t>(title.c_str()));
}

void CActorStatePackets::OnShopTitleGone(const uint8_t* p, size_t) {
  const bool second = plat::LoadLeU16(p) == 0x0816;
  Msg(ActorOnly(m_mode, I32(p, 2)), second ? kActorMsgShopTitle2Off : kActorMsgShopTitleOff);
}

void CActorStatePackets::OnFontCode(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  const uint16_t value = plat::LoadLeU16(p + 6);
  if (IsPlayerId(id)) {
    SessionStatus().Numbers().playerFontCode = static_cast<uint8_t>(value);
    return;
  }
  if (CGameActor* actor = ActorOnly(m_mode, id)) actor->m_fontCode = value;
}

void CActorStatePackets::OnChatRoomClosed(const uint8_t* p, size_t) {
  const int roomId = I32(p, 2);
  const int owner = m_mode.Social().m_chatRoomOwners[roomId];
  Msg(ActorOnly(m_mode, owner), kActorMsgChatRoomTitleOff);
  // The room window's own record says which room it shows: the player's own
  // room gets its id from the server's settings packet, not from the make
  // request the game mode kept.
  const auto* room = dynamic_cast<const UIChatRoomWnd*>(GetWnd(kWndChatRoom));
  if (room && room->GetRoom().roomId == roomId) {
    DeleteWnd(kWndChatRoom);
    DeleteWnd(kWndChatRoomChange);
  }
}

void CActorStatePackets::OnSide(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  const uint8_t side = p[30];
  if (IsPlayerId(id)) {
    SessionStatus().Numbers().sideByte = side;
    return;
  }
  CGameActor* actor = ActorOnly(m_mode, id);
  if (!actor) return;
  actor->m_sideByte = side;
  if (side == SessionStatus().Numbers().sideByte) {
    if (actor->m_wordWnd) {
      PostDeleteWnd(actor->m_wordWnd);
      actor->m_wordWnd = nullptr;
    }
  } else {
    m_mode.CreateWordDisplayWnd(actor);
  }
}

namespace {

// --- Visual states, effects and sounds.

}  // namespace

void CActorStatePackets::OnEnergyOrbs(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  CGameActor* actor = IsPlayerId(id) ? PlayerActor(m_mode) : (SessionWorld().FindActor(id));
  if (actor) actor->SetEnergyOrbs(I16(p, 6), I16(p, 8));
}

namespace {

bool EffectsOn() { return SessionOptions().m_isEffectOn != 0; }

}  // namespace

void CActorStatePackets::OnOwnPositionEffect(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  if (!EffectsOn() || id == 0) return;
  Launch(PlayerOrActor(m_mode, id), kEffectAtOwnPosition);
}

void CActorStatePackets::OnEffect68(const uint8_t* p, size_t) {
  Msg(PlayerOrActor(m_mode, I32(p, 2)), kActorMsgEffect68);
}

void CActorStatePackets::OnLinkLines(const uint8_t* p, size_t) {
  if (!EffectsOn()) return;
  const int32_t sourceId = I32(p, 2);
  CGameActor* source = PlayerOrActor(m_mode, sourceId);
  if (!source) return;
  for (int i = 0; i < 5; ++i) source->SendMsg(nullptr, CAbleToMakeEffect::kMsgRemoveEffect, kEffectLinkLine, 0, 0, 0);
  IEffectRouter* router = GetEffectRouter();
  for (int i = 0; i < 5; ++i) {
    const uint32_t targetId = plat::LoadLeU32(p + 6 + 4 * i);
    if (targetId == 0) continue;
    CTolvEffect* effect = source->LaunchEffect(kEffectLinkLine);
    CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr;
    if (!object) continue;
    const float pair[2] = {static_cast<float>(static_cast<uint32_t>(sourceId)), static_cast<float>(targetId)};
    object->SendMsg(source, kEffectMsgParameter, reinterpret_cast<intptr_t>(pair), 0, 0, 0);
  }
}

void CActorStatePackets::OnStateTime(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  const int32_t ms = I32(p, 6);
  SessionRecords().SetKeyValue(id, ms);
  if (CGameActor* actor = PlayerOrActor(m_mode, id))
    actor->m_stateEndTime = plat::GetTickMs() + static_cast<uint32_t>(ms);
}

void CActorStatePackets::OnStandUp(const uint8_t* p, size_t) {
  const int32_t id = I32(p, 2);
  Msg(ActorOnly(m_mode, id), kActorMsgStandUp);
  if (!IsPlayerId(id)) return;
  Msg(PlayerActor(m_mode), kActorMsgStandUp);
  m_mode.EntryState().m_bNpcTalk = 0;
  m_mode.EntryState().m_bPlayerDead = 0;
}

void CActorStatePackets::OnHitRecord(const uint8_t* p, size_t) {
  const int32_t code = I16(p, 18);
  if (code == kHitIgnored) return;
  const ActionRecord record{code, 0, p[22], I32(p, 6), I32(p, 10), I16(p, 20), I16(p, 14), I16(p, 16), 432, 288, 0};
  Msg(PlayerOrActor(m_mode, I32(p, 2)), kActorMsgHitRecord, reinterpret_cast<intptr_t>(&record));
}

void CActorStatePackets::OnEffectState(const uint8_t* p, size_t) {
  if (CGameActor* actor = PlayerOrActor(m_mode, I32(p, 2)))
    ApplyEffectStateVisuals(*actor, I32(p, 6), I32(p, 10), I32(p, 14));
}

void CActorStatePackets::OnActorSound(const uint8_t* p, size_t length) {
  const std::string name = TextField(p, length, 2, 24);
  const int act = p[26];
  const int32_t interval = I32(p, 27);
  const int32_t id = I32(p, 31);
  switch (act) {
    case 0: {
      float dx = 0.0f, dz = 0.0f;
      const CGameActor* actor = PlayerOrActor(m_mode, id);
      const CGameActor* player = PlayerActor(m_mode);
      if (actor && player) {
        dx = player->GetPos().x - actor->GetPos().x;
        dz = player->GetPos().z - actor->GetPos().z;
      }
      Sound(name, dx, 0.0f, dz);
      break;
    }
    case 1:
      m_mode.MapState().m_loopSounds.push_back(
          LoopSound{name, id, interval, plat::GetTickMs() + static_cast<uint32_t>(interval)});
      Sound(name);
      break;
    case 2: {
      auto& sounds = m_mode.MapState().m_loopSounds;
      const auto it =
          std::find_if(sounds.begin(), sounds.end(), [&](const LoopSound& s) { return s.waveName == name; });
      if (it != sounds.end()) sounds.erase(it);
      break;
    }
    default:
      break;
  }
}

void CActorStatePackets::OnMapType(const uint8_t* p, size_t) {
  CCharacterNumbers& n = SessionStatus().Numbers();
  const int16_t type = I16(p, 2);
  n.lighterEffects = n.lighterEffectsDefault;
  n.mapTypeWord = type;
  CWorld* world = m_mode.m_world;
  if (type == 5 || type == 6) {
    if (world) world->m_pvpFlag = 1;
  } else if (type != 11 && type != 12) {
    if (SessionCurrentMap().GetMapProperty9() || type == 8 || type == 18) {
      if (world) world->m_guildWarFlag = 1;
      n.lighterEffects = 1;
    } else if (type == 19 && world) {
      world->m_battlegroundFlag = 1;
      world->m_pvpFlag = 1;
    }
  }
  if (SessionCurrentMap().GetMapProperty15()) n.lighterEffects = 1;
  if (n.mapTypeCount <= 2) {
    if (CGameActor* player = PlayerActor(m_mode))
      for (const StatusIconRecord& e : g_statusIconList)
        player->SendMsg(nullptr, kActorMsgStatusVisual, e.statusId, 1, e.value, 0);
    ++n.mapTypeCount;
  }
}

namespace {

// --- Ground units and balloons.

}  // namespace

void CActorStatePackets::OnUnitTriggered(const uint8_t* p, size_t) {
  auto* unit = dynamic_cast<CGameActor*>(GroundUnit(m_mode, I32(p, 2)));
  if (!unit) return;
  const int job = unit->GetDisplayJob();
  if (job >= 139 && job <= 153) unit->SendMsg(nullptr, kActorMsgUnitTriggered, 0, 0, 0, 0);
}

void CActorStatePackets::OnUnitText(const uint8_t* p, size_t length) {
  const std::string text = TextField(p, length, 6, 80);
  if (CGameObject* unit = GroundUnit(m_mode, I32(p, 2)))
    unit->SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
}

void CActorStatePackets::OnTalkBalloon(const uint8_t* p, size_t length) {
  if (length <= 8) return;
  const std::string text = TextField(p, length, 8, 255);
  Msg(PlayerOrActor(m_mode, I32(p, 4)), kActorMsgTalk, reinterpret_cast<intptr_t>(text.c_str()));
}

// --- The lasting visuals of an actor's effect-state word (entry packets and
// the effect-state packet).

namespace {

constexpr int kActorMsgRemoveEffect = CAbleToMakeEffect::kMsgRemoveEffect;
constexpr int kRemoveAllLimit = 16;  // a shown effect that will not go away does not hang the loop

void RemoveEffect(CGameActor& actor, int id) { actor.SendMsg(nullptr, kActorMsgRemoveEffect, id, 0, 0, 0); }

void RemoveEvery(CGameActor& actor, int id) {
  for (int i = 0; i < kRemoveAllLimit && actor.HasEffect(id); ++i) RemoveEffect(actor, id);
}

void AddOnce(CGameActor& actor, int id) {
  if (!actor.HasEffect(id)) actor.LaunchEffect(id);
}

// Effect 166 with its colour parameter.
void AddTinted(CGameActor& actor, int tint) {
  if (actor.HasEffect(166)) return;
  CTolvEffect* effect = actor.LaunchEffect(166);
  IEffectRouter* router = GetEffectRouter();
  if (CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr)
    object->SendMsg(&actor, kActorMsgEffectParam, 65535, tint, 0, 0);
}

bool Bit(int32_t word, int32_t bit) { return (word & bit) != 0; }

void Greyed(CGameActor& actor, bool held) {
  if (held) actor.m_held = 1;
  actor.m_frozen = 1;
  actor.SetArgb(-1, 64, 64, 64);
}

void PlayerJobVisuals(CGameActor& actor, int job, int32_t state) {
  if (Bit(static_cast<int32_t>(actor.m_options), 0x2) || Bit(static_cast<int32_t>(actor.m_options), 0x4)) {
    for (int id : {203, 254, 1132, 418, 586}) RemoveEffect(actor, id);
    return;
  }
  if (Bit(state, 0x1))
    AddTinted(actor, 130);
  else if (Bit(state, 0x2))
    AddTinted(actor, 128);
  else if (Bit(state, 0x4))
    AddTinted(actor, 169);
  else if (Bit(state, 0x4000))
    AddOnce(actor, 617);
  if (Bit(state, 0x8)) AddOnce(actor, 203);
  if (Bit(state, 0x10) && !actor.HasEffect(254)) {
    actor.LaunchEffect(254);
    actor.LaunchEffect(1132);
  }
  if (Bit(state, 0x1000) && !actor.HasEffect(418)) {
    actor.LaunchEffect(418);
    actor.LaunchEffect(544);
  }
  const std::pair<int32_t, int> single[] = {{0x2000, 419}, {0x8000, 424}, {0x20000, 586}, {0x10000, 655}, {0x40, 474},
                                            {0x100, 382},  {0x80, 368},   {0x200, 394},   {0x400, 396}};
  for (const auto& [bit, id] : single)
    if (Bit(state, bit)) AddOnce(actor, id);
  if (Bit(state, 0x20)) {
    const bool posed = job == 15 || job == 4016 || job == 4038 || job == 4070 || job == 4077;
    if (posed)
      actor.SetTimedAction(kFrozenAction, kFrozenMotion, kFrozenMotion, kFrozenAction, kFrozenMotion, 1,
                           kFrozenForeverMs, 0);
    Greyed(actor, !posed);
  }
  if (Bit(state, 0x800)) AddOnce(actor, 375);
}

// An effect shown while its bit is set; a cleared bit removes it (and may
// leave a parting effect).
void Toggle(CGameActor& actor, bool on, int id, int parting) {
  if (on) {
    AddOnce(actor, id);
    return;
  }
  for (int i = 0; i < kRemoveAllLimit && actor.HasEffect(id); ++i) {
    RemoveEffect(actor, id);
    if (parting) actor.LaunchEffect(parting);
  }
}

void OtherJobVisuals(CGameActor& actor, int32_t state) {
  if (Bit(static_cast<int32_t>(actor.m_options), 0x2) || Bit(static_cast<int32_t>(actor.m_options), 0x4)) {
    for (int id : {203, 254, 1132, 418}) RemoveEffect(actor, id);
    return;
  }
  if (Bit(state, 0x20)) Greyed(actor, true);
  Toggle(actor, Bit(state, 0x2), 420, 540);
  if (Bit(state, 0x4))
    AddOnce(actor, 427);
  else
    RemoveEvery(actor, 427);
  if (Bit(state, 0x10)) {
    if (!actor.HasEffect(254)) {
      actor.LaunchEffect(254);
      actor.LaunchEffect(1132);
    }
  } else {
    for (int i = 0; i < kRemoveAllLimit && actor.HasEffect(254); ++i) {
      RemoveEffect(actor, 254);
      RemoveEffect(actor, 1132);
    }
  }
  Toggle(actor, Bit(state, 0x10000), 655, 656);
  if (Bit(state, 0x8000))
    AddOnce(actor, 667);
  else
    RemoveEvery(actor, 667);
}

}  // namespace

void mappk::ApplyEffectStateVisuals(CGameActor& actor, int32_t option, int32_t level, int32_t effectState) {
  actor.m_level = static_cast<int16_t>(level);
  if (!Bit(option, 0x40)) actor.UpdateAura();
  const int job = actor.GetDisplayJob();
  if (CGameActor::IsPcJob(job))
    PlayerJobVisuals(actor, job, effectState);
  else
    OtherJobVisuals(actor, effectState);
}
