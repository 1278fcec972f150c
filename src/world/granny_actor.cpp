// Model actors and their corpses on the 3D engine's model runtime.

#include "world/granny_actor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/granny_model_res.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "platform/gfx_texture.h"
#include "resource/ebm_res.h"
#include "resource/res_mgr.h"
#include "session/session_social.h"
#include "world/game_mode_state.h"
#include "world/weather.h"
#include "world/world_spawn.h"

namespace {

constexpr float kDegToRad = 3.141592f / 180.0f;
constexpr int kJobGuildFlag = 722;
constexpr int kEmblemMesh = 1;
constexpr int kJobBigModelA = 1181, kJobBigModelB = 1284;
constexpr float kBigModelRadius = 30.0f;
// The guild flag asks for its emblem at once (the actors' own emblem request,
// CGameActor::kRequestEmblem, is queued and resent).
constexpr int kRequestGuildEmblem = 108;
constexpr int kEffectOnMesh = 373;
constexpr int kEffectMesh = 28, kEffectVertex = 64;
constexpr float kTurnStep = 6.0f, kTurnSlack = 12.0f;
constexpr size_t kVertexBytes = 32;  // position, normal, texture coordinates

// One vertex of the model runtime's draw data, read field by field.
struct ModelVertex {
  C3dVector pos, normal;
  float u = 0, v = 0;
};
ModelVertex ReadVertex(const uint8_t* at) {
  float f[8];
  std::memcpy(f, at, sizeof f);
  ModelVertex out;
  out.pos = C3dVector(f[0], f[1], f[2]);
  out.normal = C3dVector(f[3], f[4], f[5]);
  out.u = f[6];
  out.v = f[7];
  return out;
}

uint32_t Shade(float n, float base, float range, uint8_t alpha) {
  const auto c = static_cast<uint32_t>(std::clamp(static_cast<int>(range * n + base), 0, 255));
  return (static_cast<uint32_t>(alpha) << 24) | (c << 16) | (c << 8) | c;
}

C3dVector ViewLight(const C3dVector& direction, const C3dMatrix& view) {
  C3dVector light = view.TransformPoint(direction);
  light.Normalize();
  return light;
}

}  // namespace

// --- The model and its drawing.

CGrannyModelDraw::~CGrannyModelDraw() { Release(); }

bool CGrannyModelDraw::Make(const std::string& modelName) {
  Release();
  m_modelRes = GetResAs<C3dGrannyModelRes>(modelName);
  if (!m_modelRes || !m_modelRes->m_model || !m_modelRes->m_instance) {
    m_modelRes = nullptr;
    return false;
  }
  m_modelInstance = GrannyInstantiateModel(m_modelRes->m_model);
  // Meshes beyond the per-mesh arrays are not drawn.
  const int meshes = std::min(m_modelRes->m_instance->meshCount, kMaxMeshes);
  for (int i = 0; i < meshes; ++i) {
    auto* face = new RPFace;
    face->AllocVertices(m_modelRes->GetMeshTriangleCount(i));
    m_meshFaces[static_cast<size_t>(i)] = face;
  }
  GrannyGetSystemSeconds(&m_clockLast);
  m_animClock = 0.0f;
  return m_modelInstance != nullptr;
}

void CGrannyModelDraw::Release() {
  for (RPFace*& face : m_meshFaces) {
    if (!face) continue;
    face->FreeVertices();
    delete face;
    face = nullptr;
  }
  if (m_modelInstance) GrannyFreeModelInstance(m_modelInstance);
  m_modelInstance = nullptr;
  m_modelRes = nullptr;
}

void CGrannyModelDraw::Advance(float speedFactor) {
  GrannyGetSystemSeconds(&m_clockNow);
  const float elapsed = GrannyGetSecondsElapsed(&m_clockLast, &m_clockNow);
  m_animClock += 2.0f * elapsed / (speedFactor > 0.0f ? speedFactor : 1.0f);
  if (m_modelRes && m_modelInstance) m_modelRes->SampleAnimation(m_animClock, m_modelInstance);
  m_clockLast = m_clockNow;
}

C3dMatrix CGrannyModelDraw::ModelMatrix(const std::string& modelName, float yaw, const C3dVector& at) {
  C3dMatrix base, turn, place, m, out;
  base.MakeRotationZ((modelName.find("90") != std::string::npos ? 90.0f : 180.0f) * kDegToRad);
  turn.MakeRotationY((yaw + 180.0f) * kDegToRad);
  place.MakeTranslation(at.x, at.y, at.z);
  m.SetProduct(base, turn);
  out.SetProduct(m, place);
  return out;
}

void CGrannyModelDraw::Draw(const C3dMatrix& world, const C3dMatrix& view, const C3dVector& light, float base,
                            float range, uint8_t alpha, CTexture* meshOneTexture) {
  m_haveMarkVertex = false;
  if (!m_modelRes || !g_renderer) return;
  for (int mesh = 0; mesh < kMaxMeshes; ++mesh) {
    RPFace* face = m_meshFaces[static_cast<size_t>(mesh)];
    if (!face) continue;
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    C3dMatrix drawMatrix;
    const auto* data = static_cast<const uint8_t*>(
        m_modelRes->GetMeshDrawData(mesh, &texture, &indices, &triangles, &drawMatrix, nullptr));
    if (mesh == kEmblemMesh && meshOneTexture) texture = meshOneTexture;
    if (!data || !indices || !texture) continue;
    triangles = std::min(triangles, m_modelRes->GetMeshTriangleCount(mesh));
    C3dMatrix toWorld;
    toWorld.SetProduct(drawMatrix, world);
    const C3dGrannyMeshEntry& entry = m_modelRes->m_instance->meshes[static_cast<size_t>(mesh)];
    const size_t bytes =
        data == m_modelRes->m_deformBuffer.data() ? m_modelRes->m_deformBuffer.size() : entry.rigidVertices.size();
    const int vertexCount = static_cast<int>(bytes / kVertexBytes);
    int out = 0;
    for (int t = 0; t < triangles * 3; ++t) {
      const int index = indices[t];
      if (index >= vertexCount) continue;  // an index past the mesh's vertices
      const ModelVertex v = ReadVertex(data + static_cast<size_t>(index) * kVertexBytes);
      const C3dVector p = toWorld.TransformPoint(v.pos);
      if (mesh == kEffectMesh && index == kEffectVertex) {
        m_haveMarkVertex = true;
        m_markVertex = p;
      }
      D3DTLVERTEX& tl = face->verts[out++];
      g_renderer->ProjectVertex(p, view, &tl);
      C3dVector n = view.TransformDirection(toWorld.TransformDirection(v.normal));
      n.Normalize();
      tl.color = Shade(std::clamp(Dot(n, light), 0.0f, 1.0f), base, range, alpha);
      tl.tu = v.u;
      tl.tv = v.v;
    }
    face->numVerts = out;
    face->texture = texture;
    g_renderer->AddRP(face, 0);
  }
}

// --- The actor.

C3dGrannyGameActor::C3dGrannyGameActor(const char* modelName) : m_modelName(modelName ? modelName : "") {
  if (m_modelName.size() > 259) m_modelName.resize(259);
}

C3dGrannyGameActor::~C3dGrannyGameActor() { FreeControls(); }

void C3dGrannyGameActor::MakeEmblemTexture() {
  m_emblemMade = true;
  CTexMgr* textures = CTexMgr::Instance();
  if (!textures) return;
  m_emblemTexture.reset(textures->CreateEmptyTexture(kEmblemSide, kEmblemSide, 0, nullptr));
  if (!m_emblemTexture) return;
  std::array<uint32_t, kEmblemSide * kEmblemSide> pixels{};
  std::string name;
  SessionSocial().GetEmblemFileName(name, m_guildId, m_emblemVersion);
  CResMgr* mgr = CResMgr::GetInstance();
  const auto* emblem =
      mgr && mgr->IsExist(name.c_str()) ? dynamic_cast<CEmblemRes*>(mgr->GetRes(name.c_str())) : nullptr;
  if (emblem && emblem->m_bitmap.GetWidth() == kEmblemSide && emblem->m_bitmap.GetHeight() == kEmblemSide)
    for (int y = 0; y < kEmblemSide; ++y)
      for (int x = 0; x < kEmblemSide; ++x)
        pixels[static_cast<size_t>(y * kEmblemSide + x)] = emblem->m_bitmap.GetPixel(x, y);
  m_emblemTexture->Update(0, 0, kEmblemSide, kEmblemSide, pixels.data(), false, 0);
}

void C3dGrannyGameActor::FreeControls() {
  for (granny_control*& control : m_animControls) {
    if (control && m_draw.m_modelRes) m_draw.m_modelRes->FreeControl(control);
    control = nullptr;
  }
}

void C3dGrannyGameActor::SetJobAndSex(int job, int sex, int) {
  SetJob(job);
  SetSex(sex);
  FreeControls();
  m_draw.Make(m_modelName);
  if (job == kJobGuildFlag) {
    m_modelKind = 2;
    std::string emblem;
    SessionSocial().GetEmblemFileName(emblem, m_guildId, m_emblemVersion);
    CResMgr* mgr = CResMgr::GetInstance();
    CGameModeState* mode = GetGameModeState();
    if (mgr && mode && !mgr->IsExist(emblem.c_str())) mode->SendRequest(kRequestGuildEmblem, m_guildId);
  } else if (job == kJobBigModelA || job == kJobBigModelB) {
    m_modelKind = 1;
    if (m_draw.m_modelRes) m_draw.m_modelRes->m_radius1 = m_draw.m_modelRes->m_radius2 = kBigModelRadius;
  } else {
    m_modelKind = 0;
  }
}

int C3dGrannyGameActor::AnimationForAction(int action) {
  switch (action) {
    case 0:
      return kAnimStand;
    case 8:
      return kAnimMove;
    case 24:
      return 5;
    case 32:
      return 11;
    case 40:
      return 12;
    case 48:
      return kAnimDamage;
    case 64:
      return kAnimDead;
    case 80:
    case 88:
      return kAnimAttack;
    default:
      return kAnimStand;
  }
}

void C3dGrannyGameActor::SetAction(int action, int, int playMode) {
  const int index = AnimationForAction(action);
  m_curAnim = index;
  m_state = index;
  FreeControls();
  m_draw.m_animClock = 0.0f;
  if (index <= kAnimDamage && m_draw.m_modelRes)
    m_animControls[static_cast<size_t>(index)] =
        m_draw.m_modelRes->PlayAnimation(index, m_draw.m_modelInstance, nullptr, playMode == 1 ? 1 : 0);
}

void C3dGrannyGameActor::CheckAttackEnd(bool resetSpeed) {
  granny_control* attack = m_animControls[kAnimAttack];
  if (m_curAnim != kAnimAttack || !attack || GrannyGetControlDurationLeft(attack) > 0.0f) return;
  m_curAnim = kAnimStand;
  if (m_draw.m_modelRes)
    m_animControls[kAnimStand] =
        m_draw.m_modelRes->PlayAnimation(kAnimStand, m_draw.m_modelInstance, m_animControls[kAnimStand], 0);
  if (resetSpeed) m_moveSpeedFactor = 1.0f;
}

void C3dGrannyGameActor::ProcessMotion() {
  m_motionFinished = m_state != kStateAttack;
  if (m_state == kStateAttack && m_moveSpeedFactor < 1.0f) {
    m_draw.Advance(m_moveSpeedFactor);
    CheckAttackEnd(true);
  }
}

void C3dGrannyGameActor::TurnHeading() {
  if (m_modelYaw > 360.0f) m_modelYaw = static_cast<float>(static_cast<int>(m_modelYaw) % 360);
  if (m_modelYaw < 0.0f) m_modelYaw += 360.0f;
  int d = static_cast<int>(m_modelYaw - std::trunc(180.0f - std::trunc(m_angle)));
  if (std::abs(d) > 360) d %= 360;
  if (d < 0) d += 360;
  if (static_cast<float>(d) > kTurnSlack) m_modelYaw += d >= 180 ? kTurnStep : -kTurnStep;
}

bool C3dGrannyGameActor::OnProcess() {
  ProcessMotion();
  ProcessIdleEffects();
  ProcessQueuedHits();
  PlaceHpGauge();
  const bool alive = ProcessState();
  if (m_angle > 360.0f) m_angle = static_cast<float>(static_cast<int>(m_angle) % 360);
  if (m_firstStep) {
    m_firstStep = false;
    m_modelYaw = 180.0f - m_angle;
    return alive;
  }
  TurnHeading();
  return alive;
}

void C3dGrannyGameActor::Render(const C3dMatrix& view) {
  m_draw.Advance(1.0f);
  CheckAttackEnd(false);
  if (m_gid == -1) return;
  const bool flag = m_modelKind == 2;
  C3dVector at = m_pos;
  if (!flag) at.x -= 2, at.z -= 2;
  const C3dMatrix world = CGrannyModelDraw::ModelMatrix(m_modelName, m_modelYaw, at);
  C3dVector direction(0, -1, 0);
  if (flag) {
    const CGameModeState* mode = GetGameModeState();
    if (mode && mode->m_view) direction = mode->m_view->GetViewDirection();
  } else {
    g_weather.GetLightDirection(&direction);
  }
  if (flag && !m_emblemMade) MakeEmblemTexture();
  m_draw.Draw(world, view, ViewLight(direction, view), flag ? 155.0f : 127.0f, flag ? 100.0f : 128.0f, m_alpha,
              flag ? m_emblemTexture.get() : nullptr);
  if (m_baseJob == kJobBigModelA && m_draw.m_haveMarkVertex) {
    const C3dVector offset = m_draw.m_markVertex - m_pos;
    LaunchEffect(kEffectOnMesh, offset.x, offset.y, offset.z, -m_modelYaw);
  }
  float rect[5] = {};
  const CGameModeState* mode = GetGameModeState();
  const C3dVector camera = mode && mode->m_view ? mode->m_view->m_eye : C3dVector();
  if (m_draw.m_modelRes && m_draw.m_modelRes->ProjectBounds(rect, view, world, camera)) {
    m_screenRhw = rect[4];
    SetRenderedRect(SpriteRect{rect[0], rect[1], rect[2], rect[3]}, ToScreenInt((rect[0] + rect[2]) / 2),
                    ToScreenInt(rect[3]));
  } else if (g_renderer) {
    SetScreenPosFromWorld(view);
  }
}

CRenderObject* C3dGrannyGameActor::CreateCorpse() {
  if (CWorld* world = RunningWorld()) SpawnModelCorpse(*world, m_pos, m_modelYaw, m_modelName);
  return nullptr;
}

// --- The corpse.

CGrannyCorpse3d::CGrannyCorpse3d(const char* modelName) : m_modelName(modelName ? modelName : "") {
  if (m_draw.Make(m_modelName))
    m_control = m_draw.m_modelRes->PlayAnimation(C3dGrannyGameActor::kAnimDead, m_draw.m_modelInstance, nullptr, 1);
}

CGrannyCorpse3d::~CGrannyCorpse3d() {
  if (m_control && m_draw.m_modelRes) m_draw.m_modelRes->FreeControl(m_control);
}

bool CGrannyCorpse3d::OnProcess() {
  const int a = m_age;
  if (a >= kOpaqueSteps) m_alpha = static_cast<uint8_t>((88 - a) & 0xFF);
  m_age = a + 1;
  return a <= kLastStep;
}

void CGrannyCorpse3d::Render(const C3dMatrix& view) {
  m_draw.Advance(1.0f);
  const C3dMatrix world = CGrannyModelDraw::ModelMatrix(m_modelName, m_modelYaw, m_pos);
  m_draw.Draw(world, view, ViewLight(C3dVector(0, -300, 0), view), 155.0f, 100.0f, m_alpha);
}
