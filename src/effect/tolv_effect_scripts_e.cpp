// Object-effect scripts of the second group that run on after their first
// frame: the ice and stone streams to a target point, the lock-on ring, the
// adrenaline and flasher bursts, the copies of the owner and the king's
// grace glows. Each is a timeline over the effect's frame.
#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "effect/tolv_effect_script_kit.h"
#include "platform/rand.h"
#include "session/session_ids.h"
#include "world/actor_copies.h"

using namespace tolv_kit;

namespace {

// The owner copies wrap their frame here, so that they keep coming.
constexpr int kCopyWrapFrame = 9998;
// A stream has arrived once its head is this near the target.
constexpr float kArrivalDistance = 2.5f;

// The look of one stream of shards (kind 9) from the effect to the target.
struct StreamLook {
  uint8_t texIndex;  // sub-texture of the shard
  float height;      // offset y of a shard
  bool scatter;      // shards scattered round the head
  RandRange scale;   // hundredths
  RandRange size;    // tenths; n 0: from = whole units
  int pitchFrom;     // 75 .. 75 + pitchRange - 1
  int pitchRange;
  int interval;
  const char* texture;
};

// Turns the effect to the target and sets the stream's head (m_work) and
// its two-unit step away from the target (m_target2).
void StartStream(CTolvEffect& e, float start) {
  e.SetDirectionTo(e.m_target.x, e.m_target.z);
  C3dMatrix r;
  Yaw(r, static_cast<float>(prim::Trunc(-e.m_angle)));
  e.m_target2 = Along(r, 0, 0, start);
  e.m_work = e.m_work - e.m_target2;
  e.m_target2 = Along(r, 0, 0, 2);
}

// Whether the head (the effect's position plus m_work) is at the target.
bool HeadArrived(CTolvEffect& e) {
  const C3dVector saved = e.m_pos;
  e.m_pos = e.m_pos + e.m_work;
  const float d = e.GetDistance(e.m_target.x, e.m_target.z);
  e.m_pos = saved;
  return d <= kArrivalDistance;
}

void LaunchShard(CTolvEffect& e, const StreamLook& look) {
  CEffectPrim* p = Launch(e, 9);
  p->m_lifetime = 40;
  p->m_flags |= 1;
  p->m_rings[0].grown[0] = look.texIndex;
  C3dVector at(0, look.height, 0);
  if (look.scatter) {
    const int a = R(360);
    const float d = RF(10, 5, 10);
    at = C3dVector(GetSinDeg(a) * d, look.height, -GetCosDeg(a) * d);
  }
  p->m_ownerOffset = at + e.m_work;
  p->m_size = RF(look.scale.n, look.scale.from, look.scale.div);
  p->m_height = look.size.n > 0 ? RF(look.size.n, look.size.from, look.size.div) : static_cast<float>(look.size.from);
  p->m_yaw = static_cast<float>(R(360));
  p->m_pitch = static_cast<float>(R(look.pitchRange, look.pitchFrom));
  YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_matrix2 = p->m_matrix;
  p->m_speed = 3;
  p->m_accel = p->m_speed / Life(p) * -2;
  p->m_interval = look.interval;
  p->m_fadeOutFrame = p->m_lifetime - 10;
  Texture(p, look.texture);
}

// The owner's tint of the copy scripts: the effect's position holds the
// colour; an owner with a saved colour gets the mean of both.
struct CopyTint {
  bool saved;
  int r, g, b;
};

CopyTint TintOwner(CTolvEffect& e, CRenderObject& owner) {
  const int x = prim::Trunc(e.m_pos.x), y = prim::Trunc(e.m_pos.y), z = prim::Trunc(e.m_pos.z);
  if (owner.m_colorLocked) {
    const int r = (static_cast<int>((owner.m_argb >> 16) & 0xFF) + x) >> 1;
    const int g = (static_cast<int>((owner.m_argb >> 8) & 0xFF) + y) >> 1;
    const int b = (static_cast<int>(owner.m_argb & 0xFF) + z) >> 1;
    owner.SetArgb(-1, r, g, b);
    return {true, r, g, b};
  }
  owner.SetArgb(-1, x, y, z);
  return {false, x, y, z};
}

enum CopyClass { kBlurCopy = 0, kHalluCopy = 1, kHallu2Copy = 2, kJobCopy = 3 };

// A copy of the owner of the class, tinted as the owner, in the world.
void AppendCopy(CTolvEffect& e, CRenderObject& owner, int cls, const CopyTint& tint) {
  CWorld* world = EffectWorld();
  if (!world) return;
  CRenderObject* copy = nullptr;
  auto* pc = dynamic_cast<CPc*>(&owner);
  auto* actor = dynamic_cast<CGameActor*>(&owner);
  if (cls == kJobCopy && actor && !(pc && CSessionIds::IsPcJob(static_cast<uint32_t>(actor->GetDisplayJob())))) {
    copy = new CHalluNPC(*actor);
  } else if (pc) {
    if (cls == kBlurCopy)
      copy = new CBlurPC(*pc);
    else if (cls == kHallu2Copy)
      copy = new CHalluPC2(*pc);
    else
      copy = new CHalluPC(*pc);
  }
  if (!copy) return;
  if (tint.saved)
    copy->SetArgb(-1, tint.r, tint.g, tint.b);
  else
    copy->SendMsg(&e, 0, tint.r, tint.g, tint.b, 0);
  world->AddGameObject(copy);
}

}  // namespace

// A stream of ice shards from the owner to the target point, two units a
// frame until its head arrives (a.n[0] 3: the second sub-texture set).
bool CTolvEffect::Script27(const TolvScriptArgs& a) {
  if (LighterEffects()) return true;
  if (m_frame == 0) StartStream(*this, 5);
  if (m_phase != 0) return true;
  if (HeadArrived(*this)) m_phase = 1;
  const uint8_t texIndex = a.n[0] == 3 ? 3 : 0;
  LaunchShard(*this, {texIndex, 30, true, {40, 60, 100}, {30, 150, 10}, 75, 30, 20, "effect\\ice.tga"});
  m_work = m_work - m_target2;
  return true;
}

// A stream of stones, a shard every third frame, the head moving on every
// frame until it arrives.
bool CTolvEffect::Script123(const TolvScriptArgs&) {
  if (m_frame == 0) {
    PlaySound("effect\\EF_FrostDiver.wav");
    StartStream(*this, 2);
  }
  if (m_phase != 0) return true;
  if (m_frame % 3 == 0) {
    if (HeadArrived(*this)) m_phase = 1;
    LaunchShard(*this, {0, 20, false, {40, 60, 100}, {0, 10, 1}, 75, 30, 6, "effect\\stone.bmp"});
  }
  m_work = m_work - m_target2;
  return true;
}

// Two lock-on rings on the ground turning red to white.
bool CTolvEffect::Script60(const TolvScriptArgs&) {
  FollowOwner();
  m_pos.y = tolv_handlers::GroundHeight(m_pos.x, m_pos.z) - 2;
  if (m_frame != 0) return true;
  for (float yaw : {0.0f, 45.0f}) {
    CEffectPrim* p = Launch(*this, 15);
    p->m_yaw = yaw;
    p->m_lifetime = m_lifetime;
    p->m_flags |= 0x800;
    p->m_yawSpeed = 4.5f;
    p->m_spin = 90;
    p->m_width = p->m_height = 30;
    p->m_widthSpeed = p->m_heightSpeed = -1;
    p->m_changeFrame = 20;
    p->m_colorStepDelay = 20;
    p->m_red = 250, p->m_green = 150, p->m_blue = 150;
    p->m_greenStep = p->m_blueStep = -15;
    p->m_change2 = p->m_change3 = p->m_change4 = p->m_change5 = 0;
    Texture(p, "effect\\LockOn128.tga");
  }
  return true;
}

// Adrenaline: rays slowing to a stop and four sparks circling the owner.
bool CTolvEffect::Script98(const TolvScriptArgs&) {
  if (m_frame == 0) {
    m_lifetime = 300;
    PlaySound("effect\\black_adrenalinerush_a.wav");
  }
  if (m_frame == 30) PlaySound("effect\\black_adrenalinerush_b.wav");
  Anchor(*this);
  if (m_frame != 0) return true;
  for (int i = 0; i < 20; ++i) {
    CEffectPrim* p = LaunchBurstRay(*this, 80);
    p->m_height = 0;
    p->m_heightSpeed = RF(20, 50, 13);
    p->m_changeFrame = 40;
    p->m_change0 = RF(10, 15, 10);
    p->m_change1 = 0;
    p->m_change4 = 0;
    Texture(p, "EFFECT\\alpha_center.tga");
  }
  for (int n = 0; n < 360; n += 90) {
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 100;
    p->m_radius = 7;
    p->m_riseSpeed = -0.1f;
    p->m_riseAccel = -0.002f;
    p->m_yaw = static_cast<float>(n);
    Yaw(p->m_matrix, p->m_yaw);
    p->m_yawAccel = 0.2f;
    p->m_yawSpeed = 0.3f;
    p->m_size = 1.2f;
    p->m_fadeOutFrame = FadeLess(p, 10);
    Sprite(p, "particle1");
  }
  return true;
}

// The flasher: a flash glowing up and down and twenty rays.
bool CTolvEffect::Script99(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\hunter_flasher.wav");
  Anchor(*this);
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 15);
  p->m_lifetime = 70;
  p->m_flags = 0x41;
  p->m_renderFlags |= 2;
  p->m_ownerOffset.y = -10;
  p->m_width = p->m_height = 20;
  p->m_alpha = 0;
  p->m_alphaMax = 200;
  p->m_alphaSpeed = p->m_alphaMax / 6;
  SetGlowAlphaKeys(p);
  p->m_fadeOutFrame = p->m_lifetime - 10;
  Texture(p, "effect\\thunder_center.bmp");
  for (int i = 0; i < 20; ++i) {
    CEffectPrim* r = LaunchBurstRay(*this, 70);
    r->m_height = static_cast<float>(R(40, 20));
    r->m_heightSpeed = RF(30, 50, 10);
    r->m_alpha = 0;
    r->m_alphaMax = 200;
    r->m_alphaSpeed = r->m_alphaMax / 10;
    r->m_fadeOutFrame = FadeLess(r, 3);
    Texture(r, "EFFECT\\alpha_center.tga");
  }
  return true;
}

// Copies of the owner tinted by the effect's colour (m_pos). a.n[0] the
// copy class (0 blur, 1 hallucination, 2 the second hallucination, 3 by the
// owner's job); a.n[1] the period while the owner keeps a saved colour
// (0: once, at frame 0); a.n[2] the lifetime that copies every frame
// otherwise (0: never); a.n[3] 1: the blur's special colours and states.
bool CTolvEffect::ScriptOwnerCopies(const TolvScriptArgs& a) {
  CRenderObject* owner = OwnerObject();
  if (!owner) return true;
  if (m_frame == kCopyWrapFrame) m_frame = 0;
  const bool blur = a.n[3] != 0;
  const int x = prim::Trunc(m_pos.x);
  // Without a saved colour the blur's special colours flicker the owner
  // instead of copying it.
  if (blur && !owner->m_colorLocked && (x == -1 || x == -2)) {
    if (x == -2)
      owner->SetArgb(-1, 250, 250, 200);
    else if (plat::Rand() % 14 == 0)
      owner->SetArgb(-1, 250, 250, 250);
    else
      owner->SetArgb(-1, 250, 200, 200);
    return true;
  }
  const CopyTint tint = TintOwner(*this, *owner);
  const int period = a.n[1];
  bool copy;
  if (tint.saved) {
    copy = period > 0 ? m_frame % period == 0 : m_frame == 0;
  } else if (period == 0) {
    copy = m_frame == 0;
  } else if (a.n[2] != 0 && m_lifetime == a.n[2]) {
    copy = true;
  } else {
    copy = m_frame % period == 0;
    if (blur && copy) {
      const int state = owner->m_state;
      copy = !(state == 0 || state == 6 || state == 10 || state == 11 || state == 13);
    }
  }
  if (copy) AppendCopy(*this, *owner, a.n[0], tint);
  return true;
}

// Four glows of the king's grace circling the owner.
bool CTolvEffect::Script1051(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  for (int a = 0; a < 360; a += 90) {
    CEffectPrim* p = Launch(*this, 171);
    p->m_renderFlags = 5;
    p->m_lifetime = m_lifetime;
    EffectRing& ring = p->m_rings[0];
    ring.active = 1;
    for (int i = 0; i <= 10; ++i) ring.heights[i] = 0;
    ring.heights[6] = static_cast<float>(a);
    ring.heights[7] = -8;
    ring.radius = 8;
    ring.grown[0] = 1;
    ring.alpha = 0;
    ring.frame = 0;
    p->m_textureCount = 1;
    Texture(p, "effect\\lg_kings_grace.tga");
  }
  return true;
}
