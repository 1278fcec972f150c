// The texture-sequence and column handlers of the object effects: pictures
// that appear one after another (souls, auras, falling item pictures),
// waterfalls, and light or cloud columns climbing from the owner to a point
// above it. Their records carry a texture index, a start delay and the two
// ends of a column; the column handlers also move the effect's target to the
// column's top.
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "session/skill_data.h"

using tolv_handlers::Rand;

namespace {

// The item pictures' folder ("유저인터페이스\item\").
constexpr const char* kItemPictures = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\";
constexpr int kShownItemSkill = 2285;

// Longer names are not picture names; the fallback texture is drawn instead.
constexpr size_t kMaxPictureName = 128;

std::string ItemPicture(int id) {
  std::string name = GetSkillIdName(id);
  if (name.size() > kMaxPictureName) name.resize(kMaxPictureName);
  return std::string(kItemPictures) + name + ".bmp";
}

}  // namespace

// a.n[0] the launch step (0: the texture argument, a large slow picture;
// above 0: an item picture falling from above), a.n[1] 2: always the shown
// item's picture.
bool CTolvEffect::ScriptFallingPicture(const TolvScriptArgs& a) {
  FollowOwner();
  const int step = a.n[0];
  if (m_frame != step) return true;
  std::string texture = a.tex ? a.tex : "";
  if (a.n[1] == 2) {
    texture = ItemPicture(kShownItemSkill);
  } else if (step >= 1) {
    const int id = Rand(2) == 0 ? 9 + Rand(12) : 80 + Rand(13);
    texture = ItemPicture(id);
  }
  CEffectPrim* prim = LaunchStandard(68);
  tolv_handlers::SetTextures(prim, {texture});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  const bool falling = step >= 1;
  r.radius = falling ? 5.0f : 18.0f;
  r.heights[0] = falling ? 1.0f : 0.0f;
  r.grown[4] = falling ? 4 : 1;
  r.alpha = 0;
  return true;
}

// Four letters of a word on step 1 and of a second word on step 21, each 20
// steps after the one before.
bool CTolvEffect::ScriptSoulPictures(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 1 && m_frame != 21) return true;
  const bool first = m_frame == 1;
  CEffectPrim* prim =
      first
          ? LaunchStandard(68, {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"})
          : LaunchStandard(68,
                           {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"});
  prim->m_size = 0;
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, (first ? -60 : -120) + 20 * i);
    r.radius = 5;
    r.alpha = 0;
    r.heights[0] = static_cast<float>((first ? -4 : 22) - 6 * i);
    r.grown[0] = static_cast<uint8_t>(i);
    r.grown[4] = 2;
  }
  return true;
}

// a.n[0] the picture set (0 or 1): two ring sets on step 0, three pictures
// on step 1 and three mirrored ones on step 21.
bool CTolvEffect::ScriptAuraPictures(const TolvScriptArgs& a) {
  FollowOwner();
  const bool second = a.n[0] == 1;
  if (m_frame == 0) {
    RaiseLifetime(350);
    PlaySound("effect\\EF_BeginSpell.wav");
    LaunchRingSetPair("effect\\ring_white.tga", "effect\\ring_white.tga", 2);
    return true;
  }
  if (m_frame != 1 && m_frame != 21) return true;
  const bool first = m_frame == 1;
  const int base = second ? (first ? 13 : 14) : (first ? 3 : 4);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back("effect\\asura" + std::to_string(first ? base - i : base + i) + ".tga");
  CEffectPrim* prim = LaunchStandard(68);
  tolv_handlers::SetTextures(prim, names);
  prim->m_size = 0;
  ClearRings(prim);
  const float spacing = second ? 16.0f : 12.0f;
  const float lowest = second ? 8.0f : 6.0f;
  for (int i = 0; i < 3; ++i) {
    const auto fi = static_cast<float>(i);
    EffectRing& r = StartRing(prim, i, first ? -40 + 20 * i : -40 - 20 * i);
    r.alpha = 0;
    r.grown[0] = static_cast<uint8_t>(i);
    r.radius = second ? 24.0f : 18.0f;
    r.heights[0] = first ? -lowest - spacing * fi : lowest + spacing * fi;
    r.grown[4] = second ? 3 : 0;
  }
  return true;
}

// a.n[0] the texture flag, a.n[1] the height kind (0 tall, 1 low, 10 flat
// and faint), a.n[2] the pictures (0 water, 10 plain).
bool CTolvEffect::ScriptWaterfall(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  const int b = a.n[1];
  CEffectPrim* prim =
      a.n[2] == 10
          ? LaunchStandard(79, {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"})
          : LaunchStandard(79, {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"});
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    const auto fi = static_cast<float>(i);
    EffectRing& r = StartRing(prim, i);
    r.alpha = 120;
    r.grown[0] = static_cast<uint8_t>(a.n[0]);
    r.radius = 36 + fi;
    r.grown[2] = 10;
    for (int h = 0; h < 20; ++h) r.heights[h] = static_cast<float>(40 * h);
    r.vectors[0].z = 0.25f * fi - 1;
    if (b == 10) {
      r.height = 0;
      r.alpha = 70;
      r.grown[1] = 10;
    } else {
      r.height = b == 1 ? 30 - 6 * fi : 80 - 13 * fi;
      r.grown[1] = 1;
    }
  }
  return true;
}

namespace {

// A column record from the effect's position to its (new) target.
void SetColumn(EffectRing& r, const CTolvEffect& e, float height, int index, int kind) {
  r.height = height;
  r.heights[0] = height;
  r.radius = 0;
  r.startAngle = static_cast<int16_t>(25 * index);
  r.vectors[1] = e.m_pos;
  r.vectors[3] = e.m_target;
  r.grown[0] = static_cast<uint8_t>(kind);
}

}  // namespace

bool CTolvEffect::ScriptLightColumn(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(129, {a.tex});
  ClearRings(prim);
  m_target = C3dVector(m_pos.x, m_pos.y - 40, m_pos.z);
  for (int i = 0; i < 3; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.alpha = 30;
    SetColumn(r, *this, 3 + 0.5f * static_cast<float>(i), i, a.n[0]);
  }
  return true;
}

// a.n[0] the kind: 10 a short column, the others 300 units tall; kinds set
// the alpha and the cloud sizes.
bool CTolvEffect::ScriptCloudColumn(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(66, {a.tex});
  ClearRings(prim);
  m_target = k == 10 ? C3dVector(m_pos.x - 15, m_pos.y - 60, m_pos.z - 15)
                     : C3dVector(m_pos.x - 70, m_pos.y - 300, m_pos.z - 70);
  int16_t alpha = 40;
  if (k == 2 || k == 12 || k == 13) alpha = 30;
  if (k == 10) alpha = 25;
  if (k == 11) alpha = 0;
  for (int i = 0; i < 4; ++i) {
    const bool top = i == 3;
    const float fi = top ? 0.0f : static_cast<float>(i);
    float height = 2 + fi;
    if (k == 1 || k == 11)
      height = top ? 4 : 4 + 2 * fi;
    else if (k == 2 || k == 12 || k == 13)
      height = top ? 1 : 1 + 0.5f * fi;
    else if (top)
      height = 2;
    // The top cloud starts aged.
    EffectRing& r = StartRing(prim, i, top ? 180 : 0);
    r.alpha = alpha;
    SetColumn(r, *this, height, i, k);
  }
  return true;
}
