#include "effect/sprite_effect.h"

#include "effect/particle_list.h"
#include "effect/sprite_particle.h"
#include "resource/trunc_to_int.h"
#include "world/game_actor.h"

namespace {

// "이팩트\" (code page 949).
#define FX "\xC0\xCC\xC6\xD1\xC6\xAE\\"
#define IMMUNE(prop) FX "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_" prop

struct SpriteRow {
  int id;
  const char* spr;
  const char* act;
  float frameDelay;
  int32_t playMode;
  int32_t renderFlags;  // 0 keeps the acquire's
  float depthBias;
  float size;
};

constexpr float kBias = 0.0003f;
constexpr SpriteRow kRows[] = {
    {990, FX "m_ef03.spr", FX "m_ef03.act", 4.0f, 0, 0, 0, 1.5f},
    {1130, FX "bakuretsu_hadou\\bakuretsu_hadou.spr", FX "bakuretsu_hadou\\bakuretsu_hadou.act", 8.0f, 0, 257, kBias,
     1.0f},
    {1147, FX "EF_POPCORN\\EF_POPCORN.spr", FX "EF_POPCORN\\EF_POPCORN.act", 8.0f, 1, 0, kBias, 1.0f},
    {1151, IMMUNE("NOTHING.spr"), IMMUNE("NOTHING.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1152, IMMUNE("WATER.spr"), IMMUNE("WATER.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1153, IMMUNE("GROUND.spr"), IMMUNE("GROUND.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1154, IMMUNE("FIRE.spr"), IMMUNE("FIRE.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1155, IMMUNE("WIND.spr"), IMMUNE("WIND.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1156, IMMUNE("POISON.spr"), IMMUNE("POISON.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1157, IMMUNE("SAINT.spr"), IMMUNE("SAINT.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1158, IMMUNE("DARKNESS.spr"), IMMUNE("DARKNESS.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1159, IMMUNE("TELEKINESIS.spr"), IMMUNE("TELEKINESIS.act"), 2.0f, 0, 0, kBias, 1.0f},
    {1160, IMMUNE("UNDEAD.spr"), IMMUNE("UNDEAD.act"), 2.0f, 0, 0, kBias, 1.0f},
};
#undef IMMUNE
#undef FX

const SpriteRow* FindRow(int id) {
  for (const SpriteRow& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

bool IsMarker(int id) { return id >= 1151 && id <= 1160; }
bool FollowsOwner(int id) { return id == 1130 || IsMarker(id); }

}  // namespace

void CSpriteEffect::Init() {
  auto* s = AcquireSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 512);
  if (!s) return;
  s->m_intParam[0] = m_effectId;
  s->m_intParam[1] = 1;
  s->m_intParam[2] = 1;
  s->m_intParam[3] = 0;
  s->m_flags |= 0x200;
  s->m_frameDelay = 2.0f;
  s->m_alpha = 255;
  m_lastFrame = 100;
  m_sprites.push_back(s);
  const SpriteRow* row = FindRow(m_effectId);
  if (!row) return;
  s->SetSprite(row->spr);
  s->SetAct(row->act);
  s->m_frameDelay = row->frameDelay;
  s->m_playMode = row->playMode;
  if (row->renderFlags != 0) s->m_renderFlags = row->renderFlags;
  s->m_depthBias = row->depthBias;
  s->m_size = row->size;
  // A file that did not load was reported by the resource manager (once per
  // file): the sprite then draws nothing and the effect ends by its id's rule.
}

void CSpriteEffect::Update() {
  float lift = 0;
  if (m_effectId == 1147) lift = 10.0f;
  if (FollowsOwner(m_effectId)) {
    const float base = m_effectId == 1130 ? 8.0f : 25.0f;
    const CGameActor* owner = FindOwner(m_ownerId);
    lift = owner ? static_cast<float>(TruncToInt(owner->GetHeadHeightOffset() + base)) : base;
  }
  for (CParticle* p : m_sprites) {
    ++p->m_age;
    p->m_pos = C3dVector(m_pos.x, m_pos.y - lift, m_pos.z);
  }
}

void CSpriteEffect::Render() {
  for (CParticle* p : m_sprites)
    if (p->m_age > 0) static_cast<CSpriteParticle*>(p)->Render();
}

void CSpriteEffect::ReleaseParticles() { ReleaseParticleList(m_sprites); }

bool CSpriteEffect::IsAlive() {
  if (m_effectId == 990) return !IsPastLastFrame();
  if (FollowsOwner(m_effectId)) return HasOwner();
  for (const CParticle* p : m_sprites)
    if (p->m_lifetime == 0 || p->m_lifetime * 60.0f > static_cast<float>(p->m_age)) return true;
  return false;
}
