#include "effect/prim/effect_prim.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "app/error_msg.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_table.h"
#include "platform/gfx_types.h"
#include "resource/act_res.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "world/able_to_make_effect.h"
#include "world/mode_services.h"

using prim::IsMultiple;
using prim::PackArgb;
using prim::Trunc;

namespace {

// Ids 0 and 16 also run in a pass without a due logic step while ring 0's
// mode letter says so: 'b' or above runs 0, 'c' runs 16. Only 'b' itself
// makes 0 a countdown icon: the agility sign runs every pass with 'c' and
// counts nothing down.
constexpr int kCountdownMode = 'b';
constexpr int kEveryPassMode = 'c';

int ClampParts(int n) { return std::clamp(n, 0, CEffectPrim::kMaxParts); }

static_assert(CEffectPrim::kMaxTriangles <= CRenderer::kMaxTriangleRun, "a drawing fits one run of records");

}  // namespace

namespace {

// Records as a primitive's constructor leaves them: no fog, and defined blend
// factors for a routine that queues a triangle on a list that reads them
// without writing them.
void ClearRecords(std::span<RPTriangle> records) {
  for (RPTriangle& t : records) {
    for (D3DTLVERTEX& v : t.verts) v = D3DTLVERTEX{0, 0, 0, 0, 0, 0xFF000000u, 0, 0};
    t.texture = nullptr;
    t.srcAlphaMode = plat::d3d::kBlendSrcAlpha;
    t.destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
  }
}

// What m_triangles shows before the first drawing: one cleared set shared by
// every primitive (the writers never write into it).
RPTriangle* UndrawnRecords() {
  static RPTriangle* const records = [] {
    static RPTriangle block[CEffectPrim::kMaxTriangles];
    ClearRecords(block);
    return block;
  }();
  return records;
}

}  // namespace

CEffectPrim::CEffectPrim() : m_triangles(UndrawnRecords()) {}

RPTriangle* CEffectPrim::OwnTriangleRecords() {
  if (!m_ownTriangles) {
    m_ownTriangles = std::make_unique<RPTriangle[]>(kMaxTriangles);
    ClearRecords(std::span(m_ownTriangles.get(), kMaxTriangles));
  }
  m_triangles = m_ownTriangles.get();
  return m_triangles;
}

CEffectPrim::~CEffectPrim() {
  if (m_ownerEffect) {
    if (CGameObject* effect = m_ownerEffect->GetPrimOwnerObject()) effect->SendMsg(this, kMsgPrimGone, 0, 0, 0, 0);
  }
}

void CEffectPrim::Init(IEffectPrimOwner* owner, int primId, float dx, float dy, float dz) {
  m_ownerEffect = owner;
  m_offset += C3dVector(dx, dy, dz);
  m_primId = primId;
  if (owner) m_basePos = owner->GetEffectPos();
  m_pos = m_basePos;
  m_mode = 0;
}

void CEffectPrim::TakeState(PrimPart* part) const {
  part->pos = m_pos;
  std::copy(std::begin(m_points), std::end(m_points), std::begin(part->points));
  part->radius = m_radius;
  part->size = m_size;
  part->yaw = m_yaw;
  part->matrix = m_matrix;
  part->alpha = m_alpha;
  part->argb = PackArgb(Trunc(m_alpha), m_red, m_green, m_blue);
}

void CEffectPrim::InitParts() {
  const int n = ClampParts(m_partCount);
  for (int i = 0; i < n; ++i) {
    PrimPart& part = m_parts[i];
    TakeState(&part);
    part.red = m_red;
    part.green = m_green;
    part.blue = m_blue;
  }
}

int CEffectPrim::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg == CAbleToMakeEffect::kMsgOwnerGone) m_ownerEffect = nullptr;
  return 0;
}

void CEffectPrim::PrefetchHot() const {
  // The trail is the last field: all but its first record are left out.
  constexpr size_t kLine = 64, kHot = sizeof(CEffectPrim) - (kMaxParts - 1) * sizeof(PrimPart);
  const char* const begin = reinterpret_cast<const char*>(this);
#pragma GCC unroll 32
  for (size_t at = 0; at < kHot; at += kLine) __builtin_prefetch(begin + at);
}

bool CEffectPrim::IsCountdown() const { return m_rings[0].active == kCountdownMode; }

bool CEffectPrim::OnProcess() {
  if (!m_ownerEffect) return false;
  const PrimIdEntry* entry = GetPrimIdEntry(m_primId);
  if (entry && entry->followsOwner) FollowOwner();
  if (g_dueStepCount <= 0) {
    const int mode = static_cast<int8_t>(m_rings[0].active);
    const bool runs = (m_primId == 0 && mode >= kCountdownMode) || (m_primId == 16 && mode == kEveryPassMode);
    if (!runs) return true;  // keeps its state and does not age in this pass
  }
  if (!entry || entry->noRoutine) {
    if (!m_illegalIdReported) ErrorMsg("Illegal Effect PrimitiveId " + std::to_string(m_primId));
    m_illegalIdReported = true;
  } else if (entry->step) {
    const bool alive = entry->step(*this);
    if (entry->resultCounts && !alive) return false;
  }
  ++m_frame;
  return m_frame <= m_lifetime;
}

void CEffectPrim::Render(const C3dMatrix& view) {
  if (!m_isVisible) return;
  if (m_ownerEffect) {
    // The effects of another player's hidden character are not drawn; those
    // of the player's own character are.
    const CRenderObject* owner = m_ownerEffect->GetEffectOwner();
    const uint32_t account = static_cast<uint32_t>(SessionStatus().m_accountId);
    if (owner && owner->m_isPlayerKind != 0 && !owner->m_isBodyVisible && owner->GetServerId() != account) return;
  }
  if (SessionOptions().m_isEffectOn == 0 && !(m_ownerEffect && m_ownerEffect->IsForceRender())) return;
  const PrimIdEntry* entry = GetPrimIdEntry(m_primId);
  if (!entry) return;
  PrimRenderFn routine = GetPrimRenderRoutine(entry->renderRoutine);
  if (!routine) return;
  if (g_renderer) m_triangles = g_renderer->BeginTriangleRun(kMaxTriangles);
  m_drawOverride = OwnerOverride();
  m_drawing = true;
  routine(*this, view);
  m_drawing = false;
  if (g_renderer) g_renderer->EndTriangleRun();
}

void CEffectPrim::StepAlpha() {
  // 1. Key lists: on a key frame the alpha (and its ceiling) or the alpha
  // speed take the key's values.
  const int keys = static_cast<int>(m_keyFrames.size());
  if (m_alphaKeysOn) {
    if (m_keyCursor < 0 || m_keyCursor > keys - 1) m_keyCursor = 0;
    const size_t k = static_cast<size_t>(m_keyCursor);
    if (k < m_keyFrames.size() && static_cast<float>(m_frame) == m_keyFrames[k]) {
      if (k < m_keyValues.size()) m_alpha = m_keyValues[k];
      if (k < m_keyValues2.size()) m_alphaMax = m_keyValues2[k];
      ++m_keyCursor;
    }
  } else if (m_alphaSpeedKeysOn) {
    if (m_keyCursor < 0 || m_keyCursor >= keys) m_keyCursor = 0;
    const size_t k = static_cast<size_t>(m_keyCursor);
    if (k < m_keyFrames.size() && static_cast<float>(m_frame) == m_keyFrames[k]) {
      if (k < m_keyValues.size()) m_alphaSpeed = m_keyValues[k];
      ++m_keyCursor;
    }
  }
  // 2. Bounce between the floor and the ceiling.
  if (m_flags & kFlagAlphaBounce) {
    if ((m_alphaSpeed < 0 && m_alpha <= m_alphaMin) || (m_alphaSpeed >= 0 && m_alpha >= m_alphaMax))
      m_alphaSpeed = -m_alphaSpeed;
  }
  // 3. A primitive that would outlive its effect fades out with it instead of
  // being cut off.
  if (!m_ownerFadeStarted && m_ownerEffect) {
    const int ownerLeft = m_ownerEffect->GetEffectLifetime() - m_ownerEffect->GetEffectFrame();
    if (m_lifetime - m_frame > ownerLeft + 1) {
      m_ownerFadeStarted = 1;
      m_flags &= ~kFlagAlphaBounce;
      m_alphaSpeed = -m_alpha / static_cast<float>(std::max(ownerLeft, 1));
    }
  }
  // 4. The final fade.
  if (m_frame == m_fadeOutFrame) {
    m_flags &= ~kFlagAlphaBounce;
    m_alphaSpeed = -(m_alpha / static_cast<float>(std::max(m_lifetime - m_frame, 1))) * m_fadeOutFactor;
  }
  // 5, 6.
  m_alpha += m_alphaSpeed;
  if (m_alpha < m_alphaMin) m_alpha = m_alphaMin;
  if (m_alpha > m_alphaMax) m_alpha = m_alphaMax;
  m_argb = PackArgb(Trunc(m_alpha), m_red, m_green, m_blue);
}

namespace {

// The frame advance shared by the texture and act animations.
bool AdvanceFrame(CEffectPrim& p, int count, bool holdAllowed) {
  if (!IsMultiple(p.m_frame, p.m_frameDelay)) return true;
  count = std::max(count, 1);
  ++p.m_curMotion;
  if (p.m_loopFrames) {
    p.m_curMotion = prim::Mod(p.m_curMotion, count);
    return true;
  }
  if (p.m_curMotion < count) return true;
  if (holdAllowed && (p.m_flags & CEffectPrim::kFlagHoldLastFrame)) {
    --p.m_curMotion;  // the last motion holds
    return true;
  }
  return false;
}

}  // namespace

bool CEffectPrim::StepActFrame() {
  const CActRes* act = GetAct();
  return AdvanceFrame(*this, act ? act->GetMotionCount(m_curAction) : 1, true);
}

bool CEffectPrim::StepTextureFrame() { return AdvanceFrame(*this, m_textureCount, false); }

void CEffectPrim::ShiftParts() {
  const int n = ClampParts(m_partCount);
  if (n == 0) return;
  const float share = static_cast<float>(n);
  for (int i = n - 1; i >= 1; --i) {
    PrimPart& part = m_parts[i];
    const PrimPart& prev = m_parts[i - 1];
    part.pos = prev.pos;
    std::copy(std::begin(prev.points), std::end(prev.points), std::begin(part.points));
    part.radius = prev.radius;
    part.yaw = prev.yaw;
    part.matrix = prev.matrix;
    part.alpha = m_alpha - m_alpha / share * static_cast<float>(i);
    part.argb = PackArgb(Trunc(part.alpha), m_red, m_green, m_blue);
    part.size = m_size - m_size / share * static_cast<float>(i) * 0.5f;
  }
  TakeState(&m_parts[0]);
}

void CEffectPrim::GetOwnerColor(int* red, int* green, int* blue) const {
  if (!m_ownerEffect) return;
  const PrimColorOverride o = m_ownerEffect->GetColorOverride();
  if (o.red != -1) *red = o.red & 0xFF;
  if (o.green != -1) *green = o.green & 0xFF;
  if (o.blue != -1) *blue = o.blue & 0xFF;
}

void CEffectPrim::FollowOwner() {
  if (m_ownerEffect) m_pos = m_ownerEffect->GetEffectPos();
}

void CEffectPrim::RefreshBillboard() {
  const CView* view = RunningView();
  if (!view) return;
  m_rings[0].aux = static_cast<int16_t>(360 - Trunc(view->m_curLongitude));
  int pitch = 450 - Trunc(view->m_curLatitude);
  if (pitch >= 360) pitch -= 360;
  m_rings[1].aux = static_cast<int16_t>(pitch);
}

CTexture* CEffectPrim::FallbackTexture() {
  CTexMgr* textures = CTexMgr::Instance();
  return textures ? textures->GetFallbackTexture() : nullptr;
}

int16_t GetDirectionDeg(float dx, float dz) {
  const float length = std::sqrt(dx * dx + dz * dz);
  if (!(length > 0.0f) || !std::isfinite(length)) return 180;
  const float c = dx / length;
  // The table's cosine of 90 degrees is 3e-7 rather than 0 (pi as the engine
  // has it), so the test allows for that much.
  constexpr float kTableSlack = 1e-6f;
  // The first whole degree whose cosine is at most c. The table falls over
  // 0..180, so from any start the walk below finds the same degree as a walk
  // from 0: down while the degree below also qualifies, then up while this
  // one does not. The arc cosine starts it within a step or two of the
  // answer (the tube drawings ask this for every segment of every frame).
  const float* cosines = g_degTables[kDegCosine];  // GetCosDeg of 0..180, read directly
  const float key = c + kTableSlack;
  if (!(cosines[180] <= key)) return 180;
  const float guess = std::acos(std::clamp(c, -1.0f, 1.0f)) * (180.0f / kPi3d);
  int low = std::clamp(static_cast<int>(guess), 0, 180);
  while (low > 0 && cosines[low - 1] <= key) --low;
  while (!(cosines[low] <= key)) ++low;  // the table's 180 qualifies
  return static_cast<int16_t>(dz / length >= 0.0f ? low : 360 - low);
}
