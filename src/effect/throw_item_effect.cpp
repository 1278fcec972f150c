#include "effect/throw_item_effect.h"

#include <algorithm>
#include <cmath>

#include "effect/effect_env.h"
#include "effect/particle_list.h"
#include "resource/trunc_to_int.h"
#include "world/game_actor.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr int kHeadingSlot = 1, kDistanceSlot = 3;
constexpr int kMaxFlightFrames = 100;

// Item pictures under "유저인터페이스\item\" (code page 949).
#define ITEM(name) "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\" name
constexpr const char kEmptyBottle[] = ITEM("\xBA\xF3\xBA\xB4.bmp");
constexpr const char kEmptyPotion[] = ITEM("\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp");
constexpr const char kBerserkPotion[] = ITEM("\xB9\xF6\xBC\xAD\xC5\xA9\xC6\xF7\xBC\xC7.bmp");
constexpr const char kSporeBomb[] = ITEM("\xC6\xF8\xC5\xBA\xB9\xF6\xBC\xB8\xC6\xF7\xC0\xDA.bmp");
constexpr const char kStone[] = ITEM("\xB5\xB9.bmp");
constexpr const char kFireBottle[] = ITEM("\xC8\xAD\xBF\xB0\xBA\xB4.bmp");
constexpr const char kAcidBottle[] = ITEM("\xBF\xB0\xBB\xEA\xBA\xB4.bmp");
constexpr const char kVenomKnife[] = ITEM("\xBA\xA3\xB3\xD1\xB3\xAA\xC0\xCC\xC7\xC1.bmp");
constexpr const char kShuriken[] = ITEM("\xBC\xF6\xB8\xAE\xB0\xCB.bmp");
constexpr const char kPoisonKunai[] = ITEM("\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp");
constexpr const char kWindMill[] = ITEM("\xC7\xB3\xB8\xB6_\xBF\xAD\xC8\xAD.bmp");
constexpr const char kFireKunai[] = ITEM("\xC4\xED\xB3\xAA\xC0\xCC_\xC8\xAD.bmp");
#undef ITEM
constexpr const char kCoin[] = "effect\\coin_a.bmp";
constexpr const char* kOrbPictures[] = {"effect\\WaterOrb.bmp", "effect\\StoneOrb.bmp", "effect\\FireOrb.bmp",
                                        "effect\\LightningOrb.bmp"};

// One look of a thrown item.
struct ThrowRow {
  const char* texture;
  int32_t lastFrame;
  float arcHeight;
  float size;
  int16_t r, g, b;  // -1 keeps a channel
  float angle;
  float speed;  // < 0: distance / 25
};
constexpr float kByDistance = -1.0f;

bool FindRow(int id, ThrowRow& row) {
  switch (id) {
    case 298:
      row = {kEmptyBottle, 300, 30, 1.5f, 135, 255, 135, 0, kByDistance};
      return true;
    case 299:
      row = {kEmptyPotion, 300, 30, 1.5f, -1, -1, -1, 0, kByDistance};
      return true;
    case 541:
      row = {kBerserkPotion, 300, 30, 1.5f, -1, -1, -1, 0, kByDistance};
      return true;
    case 914:
      row = {kSporeBomb, 300, 30, 1.5f, -1, -1, -1, 0, kByDistance};
      return true;
    case 308:
      row = {kStone, 300, 10, 1, 255, 255, 255, 0, 2};
      return true;
    case 539:
      row = {kFireBottle, 300, 1, 1.5f, 255, 255, 255, 0, kByDistance};
      return true;
    case 980:
      row = {kAcidBottle, 300, 1, 1.5f, 255, 255, 255, 0, kByDistance};
      return true;
    case 600:
      row = {kVenomKnife, 200, 1, 2, 255, 200, 255, 330, 3};
      return true;
    case 613:
      row = {kShuriken, 200, 1, 2, 255, 200, 255, 330, 3};
      return true;
    case 614:
      row = {kPoisonKunai, 200, 1, 2, 255, 200, 255, 330, 3};
      return true;
    case 615:
      row = {kWindMill, 200, 1, 2, 255, 200, 255, 330, 3};
      return true;
    case 616:
      row = {kCoin, 200, 1, 2, 255, 200, 255, 330, 3};
      return true;
    case 983:
      row = {kFireKunai, 200, 1, 2, 255, 200, 255, 330, 1};
      return true;
    case 981:
      row = {kPoisonKunai, 200, 1, 3, 255, 200, 255, 330, 1.5f};
      return true;
    case 982:
      row = {kCoin, 200, 10, 2.5f, 255, 200, 0, 330, 2};
      return true;
    default:
      return false;
  }
}

// The potion tints by variant; any other variant keeps the colour.
void TintVariant(int variant, CParticle& p) {
  switch (variant) {
    case 1:
      p.SetColor(255, 135, 135);
      break;
    case 2:
      p.SetColor(255, 205, 135);
      break;
    case 3:
      p.SetColor(255, 255, 135);
      break;
    case 4:
    case 6:
      p.SetColor(255, 255, 255);
      break;
    case 5:
      p.SetColor(135, 135, 255);
      break;
    default:
      break;
  }
}

}  // namespace

void CThrowItemEffect::Init() {
  if (m_effectId == 981) m_groupCount = 8;
  if (m_effectId == 982) m_groupCount = 10;
  if (m_effectId == 989) {
    if (const CGameActor* owner = FindOwner(m_ownerId)) {
      m_groupCount = owner->m_orbCount;
      m_groupSize = 1;
    }
  }
  if (m_groupCount > 0 && m_groupSize > 0) m_particles.reserve(static_cast<size_t>(m_groupCount * m_groupSize));
  for (int g = 0; g < m_groupCount; ++g) {
    for (int j = 0; j < m_groupSize; ++j) {
      CParticle* p = AcquireParticle(m_pos.x, m_pos.y, m_pos.z, 5);
      if (!p) continue;
      p->m_intParam[0] = m_effectId;
      p->m_intParam[1] = 1;
      p->m_intParam[2] = j;
      p->m_intParam[3] = g;
      SetupParticle(*p);
      m_particles.push_back(p);
    }
  }
}

void CThrowItemEffect::SetupParticle(CParticle& p) {
  ThrowRow row{};
  if (FindRow(m_effectId, row)) {
    m_lastFrame = row.lastFrame;
    m_arcHeight = row.arcHeight;
    p.SetTexture(row.texture);
    p.m_size = row.size;
    p.SetColor(row.r, row.g, row.b);
    p.m_angle = row.angle;
    p.m_offset = C3dVector(m_pos.x, m_pos.y - 8.0f, m_pos.z);
    p.m_alpha = 255;
    int variant = 0;
    if (m_effectId == 299 || m_effectId == 541 || m_effectId == 914) {
      variant = m_count == -1 ? 1 : m_count;
      TintVariant(variant, p);
    }
    // Variant 6 keeps the pool's additive blend.
    if (variant != 6) p.m_destBlend = 6;
    if (m_effectId == 539) m_startDelay = 5;
    if (m_effectId == 980) m_startDelay = 10;
    if (m_effectId == 981 && m_targetId == 0) m_targetPos = C3dVector(m_pos.x - 8.0f, m_pos.y, m_pos.z);
    if (row.speed == kByDistance) {
      ComputePath(p);
      p.m_speed = p.ParamFloat(kDistanceSlot) / 25.0f;
    } else {
      p.m_speed = row.speed;
    }
  } else if (m_effectId == 989) {
    m_lastFrame = 200;
    // Without the owner the orb keeps the pool's reset look.
    if (const CGameActor* owner = FindOwner(m_ownerId)) {
      const int element = owner->m_orbKind;
      if (element >= 1 && element <= 4) p.SetTexture(kOrbPictures[element - 1]);
      p.m_size = element == 1 ? 1.0f : 2.0f;
      p.m_angle = 330;
      p.m_speed = 1.5f;
      p.m_offset = C3dVector(m_pos.x, m_pos.y - 15.0f, m_pos.z);
      p.m_alpha = 255;
    }
  }
  ComputePath(p);
}

void CThrowItemEffect::ComputePath(CParticle& p) {
  const float dx = m_targetPos.x - m_pos.x, dz = m_targetPos.z - m_pos.z;
  m_heightDelta = m_targetPos.y - m_pos.y;
  const float distance = std::sqrt(dx * dx + dz * dz);
  // A target at the thrower's own feet has no heading: the item then has
  // nowhere to fly (m_flightFrames stays 0) and only fades where it is.
  int heading = 0;
  if (distance > 0) {
    float h = std::acos(std::clamp(dx / distance, -1.0f, 1.0f)) * 180.0f / kPi;
    if (dz < 0) h = 360.0f - h;
    heading = TruncToInt(h);
  }
  if (m_effectId == 981 && m_groupCount > 0) heading += 360 / m_groupCount * p.m_intParam[3];
  p.SetParamInt(kHeadingSlot, heading % 360);
  p.SetParamFloat(kDistanceSlot, distance);
  if (distance <= 0) {
    m_flightFrames = 0;
    return;
  }
  for (int i = 0; i < kMaxFlightFrames; ++i) {
    if (static_cast<float>(i) * p.m_speed > distance) {
      m_flightFrames = i;
      break;
    }
  }
}

void CThrowItemEffect::Update() {
  for (CParticle* p : m_particles) {
    p->m_pos = m_pos;
    UpdateParticle(*p);
    ++p->m_age;
  }
}

void CThrowItemEffect::UpdateParticle(CParticle& p) {
  if (m_frame < m_startDelay) return;
  const int j = p.m_intParam[2];
  if (j == 0) {
    p.m_angle = static_cast<float>((TruncToInt(p.m_angle) + 45) % 360);
  } else {
    m_prevAlpha += j == 1 ? -150 : -25;
    p.m_alpha = m_prevAlpha;
    p.m_offset = m_prevOffset;
    p.m_angle = m_prevAngle;
  }
  // No flight (no distance, or a target beyond reach): the item has landed.
  const float t = m_flightFrames > 0 ? static_cast<float>(m_frame) / static_cast<float>(m_flightFrames) : 2.0f;
  float lift = 0;
  if (t > 1.05f) {
    p.m_alpha = std::max(0, p.m_alpha - 20);
  } else {
    const int h = p.ParamInt(kHeadingSlot);
    const float distance = p.ParamFloat(kDistanceSlot);
    p.m_offset.x += GetCosDeg(h) * p.m_speed;
    p.m_offset.z += GetSinDeg(h) * p.m_speed;
    p.m_offset.y += p.m_speed / distance * m_heightDelta;
    lift = GetSinDeg(TruncToInt(180.0f * t)) * m_arcHeight;
  }
  m_prevOffset = p.m_offset;
  m_prevAngle = p.m_angle;
  m_prevAlpha = p.m_alpha;
  if (p.m_alpha <= 0) return;
  p.m_local.MakeScale(p.m_size, p.m_size, 1);
  p.m_local.AppendRotationX(CameraLatitude() * kPi / 180.0f);
  p.m_local.AppendRotationY(p.m_angle * kPi / 180.0f);
  p.m_local.AppendTranslation(C3dVector(p.m_offset.x, p.m_offset.y - lift, p.m_offset.z));
  SpinOwner(p);
}

void CThrowItemEffect::SpinOwner(const CParticle& p) {
  if (m_effectId != 981 || p.m_intParam[2] != 0 || p.m_intParam[3] != 0) return;
  if (CGameActor* owner = FindOwner(m_ownerId))
    owner->m_angle = static_cast<float>((TruncToInt(owner->m_angle) + 45) % 360);
}

void CThrowItemEffect::Render() {
  // Before its first move a particle's matrix does not place it yet (it
  // would show at the world's origin), so a delayed throw shows nothing.
  if (m_frame <= m_startDelay) return;
  for (CParticle* p : m_particles) p->Render(true, 0, 1, 0, 1, 0, true);
}

void CThrowItemEffect::ReleaseParticles() { ReleaseParticleList(m_particles); }

void CThrowItemEffect::InitSoundCues() {
  switch (m_effectId) {
    case 298:
      AddSoundCue(0, "_heal_effect.wav", 0, 0);
      break;
    case 613:
    case 614:
    case 615:
    case 616:
      // "effect\닌자_던지기.wav" (code page 949).
      AddSoundCue(0, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav", 0, 0);
      break;
    case 914:
      // "effect\G스포어익스플로젼.wav" (code page 949).
      AddSoundCue(0, "effect\\G\xBD\xBA\xC6\xF7\xBE\xEE\xC0\xCD\xBD\xBA\xC7\xC3\xB7\xCE\xC1\xAF.wav", 0, 0);
      break;
    default:
      break;
  }
}
