#include "effect/effect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "platform/rand.h"
#include "resource/gat_res.h"
#include "resource/trunc_to_int.h"
#include "session/session_ids.h"
#include "session/session_status.h"
#include "world/game_actor.h"
#include "world/mode_services.h"

namespace {

constexpr int kSoundCueWave = 0;
constexpr int kSoundCueShake = 1;

float DistanceToPlayer(const C3dVector& pos) {
  const C3dVector player = GetPlayerPosition();
  const float dx = pos.x - player.x, dy = pos.y - player.y, dz = pos.z - player.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

CEffect::CEffect(int effectId) : m_effectId(effectId) {}

CEffect::~CEffect() = default;

bool CEffect::Cull() {
  m_bCulled = !(DistanceToPlayer(m_pos) < kCullDistance);
  return m_bCulled;
}

bool CEffect::IsNear() const { return DistanceToPlayer(m_pos) < kCullDistance; }

void CEffect::SetTarget(int targetId) {
  if (const CGameActor* target = FindOwner(targetId)) {
    m_targetId = targetId;
    m_targetPos = target->m_pos;
  }
}

bool CEffect::HasOwner() const { return m_ownerId == 0 || FindOwner(m_ownerId) != nullptr; }

void CEffect::AddSoundCue(int kind, const char* waveName, int frame, float height) {
  CEffectSoundCue cue;
  cue.kind = kind;
  cue.frame = frame;
  cue.height = height;
  if (waveName) cue.waveName = waveName;
  m_soundCues.push_back(std::move(cue));
}

void CEffect::RemoveSoundCues(int kind) {
  std::erase_if(m_soundCues, [kind](const CEffectSoundCue& cue) { return cue.kind == kind; });
}

void CEffect::PlayDueSoundCues() {
  for (const CEffectSoundCue& cue : m_soundCues) {
    if (cue.frame != m_frame) continue;
    if (cue.kind == kSoundCueWave && !cue.waveName.empty()) {
      // The listener is the player; before the player exists, where it will stand.
      const C3dVector listener = GetPlayerPosition();
      PlayEffectWave(cue.waveName.c_str(), m_pos.x - listener.x, cue.height, m_pos.z - listener.z);
    } else if (cue.kind == kSoundCueShake) {
      SendViewShake();
    }
  }
}

void CEffect::FrameTick(int ownerId) {
  if (const CGameActor* owner = FindOwner(ownerId)) m_pos = owner->m_pos;
  Cull();
  if (m_bCulled) return;
  PlayDueSoundCues();
  Update();
  ++m_frame;
}

void CEffect::RenderIfVisible() {
  if (!EffectsShown() && !m_bForceRender) return;
  const CGameActor* owner = FindOwner(m_ownerId);
  const bool others = owner && (m_ownerId != SessionStatus().m_accountId);
  if (others && owner->m_isPlayerKind == 1) {
    const bool shown =
        owner->m_isVisible && owner->m_isBodyVisible && !CSessionIds::IsBodyStateBit2(owner->m_bodyState);
    if (!shown) return;
  }
  if (!m_bCulled) Render();
}

CGameActor* FindOwner(int id) {
  // No object is filed under 0: the ownerless effects never look one up.
  if (id == 0) return nullptr;
  CWorld* world = EffectWorld();
  if (!world) return nullptr;
  if (id == SessionStatus().m_accountId) return dynamic_cast<CGameActor*>(world->m_player);
  const auto serverId = static_cast<uint32_t>(id);
  if (CGameObject* actor = world->FindActor(serverId)) return dynamic_cast<CGameActor*>(actor);
  return dynamic_cast<CGameActor*>(world->FindSkill(serverId));
}

C3dVector GetPlayerPosition() {
  CWorld* world = EffectWorld();
  if (!world) return {};
  if (world->m_player) return world->m_player->GetPos();
  C3dVector start;
  RunningCellToWorld(SessionStatus().m_startX, SessionStatus().m_startY, &start.x, &start.z);
  if (world->m_attr) start.y = world->m_attr->GetHeight(start.x, start.z);
  return start;
}

float RandomRange(float lo, float hi) {
  if (lo == hi) return lo;
  // Values from map data may be anything: the conversions saturate and the
  // span is counted in 64 bits.
  const int64_t a = TruncToInt(lo * 10.0f);
  const int64_t b = TruncToInt(hi * 10.0f);
  const int64_t n = std::llabs(b - a) + 1;
  return static_cast<float>(static_cast<double>(a + plat::Rand() % n) * 0.1);
}

float GetAngleDeg(float x, float y) {
  const float len = std::sqrt(x * x + y * y);
  if (len == 0.0f) return 0.0f;  // no heading: the first one
  const float a = static_cast<float>(std::acos(static_cast<double>(x / len)) / 3.141592 * 180.0);
  return y < 0 ? 360.0f - a : a;
}
