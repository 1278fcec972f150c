#include "mode/packets/ground_skill_packets.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "session/session_world.h"
#include "ui/game_requests.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/world_spawn.h"

namespace {

using namespace mappk;

constexpr size_t kGroundSkillLength = 18;
constexpr size_t kWarningAreaLength = 18;

constexpr int kEffectWarningArea = 1114;
constexpr float kArrowSpeed = 18.0f;
// The Lua table's rectangle is kept to this many cells a side: a broken
// entry must not stall the frame drawing planes.
constexpr int kMaxWarningSide = 64;

// The eight neighbours of a cell, in the order the arrows fly.
constexpr int kNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

// Wave files (code page 949 names where the file has one).
constexpr const char* kWaveBasilica = "effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav";
constexpr const char* kWaveGospel = "effect\\\xB0\xA1\xBD\xBA\xC6\xE7.wav";
constexpr const char* kWavePsychicWave = "effect\\S\xBB\xE7\xC0\xCC\xC5\xB1\xBF\xFE\xC0\xCC\xBA\xEA.wav";
constexpr const char* kWaveCloudKill = "effect\\S\xC5\xAC\xB6\xF3\xBF\xEC\xB5\xE5\xC5\xB3.wav";
constexpr const char* kWaveLullaby = "effect\\\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav";
constexpr const char* kWaveThornTrap = "effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.wav";

// An effect on the map for the lifetime (frames); nothing without a world.
void LaunchAt(const CGameModeState& mode, const C3dVector& at, int effectId, int lifetime) {
  if (mode.m_world) LaunchEffectAt(*mode.m_world, at, effectId, lifetime, 0.0f);
}

void PsychicWave(CGameModeState& mode, CGameActor* source, const C3dVector& at) {
  Sound(kWavePsychicWave);
  Launch(source, 886);
  LaunchAt(mode, at, 922, 150);
}

}  // namespace

std::span<const PacketRoute<CGroundSkillPackets>> CGroundSkillPackets::Routes() {
  using C = CGroundSkillPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0117, &C::OnGroundSkill}, {0x0A41, &C::OnSkillWarningAreaPacket}};
  return kRoutes;
}

C3dVector CGroundSkillPackets::CellPoint(int cellX, int cellY) const {
  C3dVector p;
  m_game.CellToWorld(cellX, cellY, &p.x, &p.z);
  p.y = m_game.m_world && m_game.m_world->m_attr ? m_game.m_world->m_attr->GetHeight(p.x, p.z) : 0.0f;
  return p;
}

void CGroundSkillPackets::OnGroundSkill(const uint8_t* packet, size_t length) {
  if (length < kGroundSkillLength) return;
  GroundSkillRecord record;
  record.skillId = plat::LoadLeU16(packet + 2);
  const int32_t sourceId = plat::LoadLeI32(packet + 4);
  record.level = plat::LoadLeI16(packet + 8);
  record.cellX = plat::LoadLeI16(packet + 10);
  record.cellY = plat::LoadLeI16(packet + 12);
  record.unused1 = plat::LoadLeI32(packet + 14);  // the start tick
  const int skill = record.skillId;

  CGameActor* source = PlayerOrActor(m_game, sourceId);
  if (source) source->SendMsg(nullptr, kActorMsgGroundSkill, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  const C3dVector at = CellPoint(record.cellX, record.cellY);

  if (CSessionIds::IsMonsterActor(source)) {
    // A monster's cell skills show only a few visuals and no shout.
    if (skill == 712) Launch(source, 409);
    if (skill == 736) PsychicWave(m_game, source, at);
    return;
  }
  m_game.SendRequest(kReqSkillShout, skill, reinterpret_cast<intptr_t>(source), record.level, 0);
  switch (skill) {
    case 47:
      if (!source || !m_game.m_world) break;
      {
        // A volley over the nine cells: the centre first, then its neighbours.
        const C3dVector from = source->GetPos();
        SpawnArrow(*m_game.m_world, from, at, kArrowSpeed);
        for (const auto& d : kNeighbours)
          SpawnArrow(*m_game.m_world, from, CellPoint(record.cellX + d[0], record.cellY + d[1]), kArrowSpeed);
      }
      break;
    case 362:
      Sound(kWaveBasilica);
      break;
    case 369:
      Sound(kWaveGospel);
      break;
    case 541:
      LaunchAt(m_game, at, 622, 200);
      break;
    case 736:
    case 2449:
      PsychicWave(m_game, source, at);
      break;
    case 739:
    case 2450:
      Launch(source, 886);
      Sound(kWaveCloudKill);
      break;
    case 2301:
      Sound("effect\\chaospanic.wav");
      break;
    case 2302:
      Sound("effect\\maelstrom.wav");
      break;
    case 2303:
      Sound("effect\\bloodylust.wav");
      break;
    case 2317:
      Launch(source, 886);
      for (int i = 0; i < 3; ++i) LaunchAt(m_game, at, 366, 210);
      Sound("effect\\LG_OVERBRAND.wav");
      break;
    case 2417:
      if (CTolvEffect* effect = Launch(source, 863)) {
        Aim(effect, at);
        m_game.SendRequest(CGameActor::kRequestQuake, 0);
        Sound("effect\\invisibility.wav");
      }
      break;
    case 2422:
      Sound(kWaveLullaby);
      Aim(Launch(source, 858), at);
      break;
    case 2446:
      Sound(kWaveThornTrap);
      Launch(source, 886);
      LaunchAt(m_game, at, 927, 150);
      break;
    case 2483:
      Sound(kWaveThornTrap);
      LaunchAt(m_game, at, 915, 150);
      break;
    case 2518:
      Launch(source, 886);
      LaunchAt(m_game, at, 886, 300);
      LaunchAt(m_game, at, 885, 200);
      LaunchAt(m_game, at, 899, 999);
      Sound("effect\\SR_RIDEINLIGHTNING.wav");
      break;
    default:
      break;
  }
}

void CGroundSkillPackets::OnSkillWarningAreaPacket(const uint8_t* packet, size_t length) {
  if (length < kWarningAreaLength) return;
  OnSkillWarningArea(plat::LoadLeI32(packet + 2), plat::LoadLeU16(packet + 6), plat::LoadLeI16(packet + 8),
                     plat::LoadLeI16(packet + 10), plat::LoadLeI16(packet + 12), plat::LoadLeU32(packet + 14));
}

void CGroundSkillPackets::OnSkillWarningArea(int32_t actorId, int skillId, int level, int cellX, int cellY,
                                             uint32_t durationMs) {
  // Only actors of the list: the player never shows a warning area.
  if (!SessionWorld().FindActor(actorId)) return;
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  int columns = 0, rows = 0;
  if (!lua || !CallLuaFunction(lua, "GetSkillScale", "dd>dd", skillId, level, &columns, &rows)) return;
  IEffectRouter* router = GetEffectRouter();
  CEffect* area = router ? router->LaunchPooled(actorId, kEffectWarningArea, 0, 0, 0, 0, -1, 0) : nullptr;
  if (!area) return;
  columns = std::min(columns, kMaxWarningSide);
  rows = std::min(rows, kMaxWarningSide);
  const uint32_t endTime = plat::GetTickMs() + durationMs;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      const C3dVector p = CellPoint(cellX + i - columns / 2, cellY + j - rows / 2);
      router->AddWarningPlane(area, p.x, p.y, p.z, endTime);
    }
  router->SetWarningEndTime(area, endTime);
}
