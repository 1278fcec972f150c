#include "world/render_object.h"

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "world/game_mode_state.h"

int g_eventSpriteFlag = 0;

namespace {

constexpr int kPlaceholderClass = 46;  // any NPC sprite serves until a subclass sets its own

float CameraAngle() {
  const CGameModeState* state = GetGameModeState();
  return state ? state->GetCameraAngle() : 0.0f;
}

}  // namespace

CRenderObject::CRenderObject() : m_lastHitTime(plat::GetTickMs()) {
  const std::string name = SessionNameTables().GetJobClassName(kPlaceholderClass);
  if (!name.empty()) {
    const std::string npc = "NPC\\" + name;
    SetSpr((npc + ".spr").c_str());
    SetAct((npc + ".act").c_str());
  }
}

int ToScreenInt(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kScreenValueLimit, kScreenValueLimit));
}

CRenderObject::~CRenderObject() {
  if (m_spr) m_spr->Unlock();
  if (m_act) m_act->Unlock();
}

bool CRenderObject::OnProcess() { return false; }

void CRenderObject::Render(const C3dMatrix& view) {
  if (!m_isVisible) return;
  RenderShadow(view, m_scale);
  RenderBody(view, 0);
}

int CRenderObject::GetDirection(float angle) {
  if (!GetGameModeState()) return 0;
  const int d = static_cast<int>(WrapDegrees(-CameraAngle() - angle) / 45.0f);
  return std::clamp(d, 0, 7);
}

void CRenderObject::SetRenderedRect(const SpriteRect&, int screenX, int screenY) {}

void CRenderObject::SetScreenPos(float x, float y) {
  m_screenX = ToScreenInt(x);
  m_screenY = ToScreenInt(y);
}

CSprRes* CRenderObject::SetSpr(const char* name) {
  if (m_spr) m_spr->Unlock();
  m_spr = LockRememberedResAs<CSprRes>(name ? name : "");
  return m_spr;
}

CActRes* CRenderObject::SetAct(const char* name) {
  if (m_act) m_act->Unlock();
  m_act = LockRememberedResAs<CActRes>(name ? name : "");
  return m_act;
}

void CRenderObject::SetArgb(int a, int r, int g, int b) {
  const int values[4] = {b, g, r, a};  // blue is the lowest byte
  for (int i = 0; i < 4; ++i) {
    if (values[i] == -1) continue;
    const uint32_t shift = 8u * static_cast<uint32_t>(i);
    m_argb = (m_argb & ~(0xFFu << shift)) | (static_cast<uint32_t>(values[i] & 0xFF) << shift);
  }
}

void CRenderObject::AddArgb(int da, int dr, int dg, int db) {
  if (m_colorLocked) return;
  const int deltas[4] = {db, dg, dr, da};
  for (int i = 0; i < 4; ++i) {
    const uint32_t shift = 8u * static_cast<uint32_t>(i);
    const int v = std::clamp(static_cast<int>((m_argb >> shift) & 0xFF) + deltas[i], 0, 255);
    m_argb = (m_argb & ~(0xFFu << shift)) | (static_cast<uint32_t>(v) << shift);
  }
}

float CRenderObject::GetAngleBetween(float x1, float z1, float x2, float z2) {
  const float degrees = std::atan2(x2 - x1, -(z2 - z1)) * 180.0f / kPi3d;
  return WrapDegrees(degrees);
}

void CRenderObject::SetDirectionTo(float x, float z) { m_angle = GetAngleBetween(m_pos.x, m_pos.z, x, z); }

float CRenderObject::GetDistance(float x, float z) const {
  const float dx = x - m_pos.x, dz = z - m_pos.z;
  return std::sqrt(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3(float x, float y, float z) const {
  const float dx = x - m_pos.x, dy = y - m_pos.y, dz = z - m_pos.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CRenderObject::UpdateCurAction() { m_curAction = GetDirection(m_angle) + m_baseAction; }

int CRenderObject::GetDirectionRounded(float angle, bool rounded) const {
  if (!GetGameModeState()) return 0;
  const float r = WrapDegrees(-CameraAngle() - angle);
  if (!rounded) return std::clamp(static_cast<int>(r / 45.0f), 0, 7);
  if (r < 22.5f || r > 337.5f) return 0;
  return std::clamp(static_cast<int>((r + 22.5f) / 45.0f), 0, 7);
}

bool CRenderObject::GetTargetPosition(int id, float* x, float* y, float* z) const {
  const CGameModeState* state = GetGameModeState();
  const CWorld* world = state ? state->m_world : nullptr;
  const CGameObject* player = world ? world->m_player : nullptr;
  const CGameObject* target = nullptr;
  if (player && id == SessionStatus().m_accountId)
    target = player;
  else if (world)
    target = world->FindActor(static_cast<uint32_t>(id));
  if (target) {
    const C3dVector p = target->GetPos();
    *x = p.x;
    *y = p.y;
    *z = p.z;
    return true;
  }
  const C3dVector from = player ? player->GetPos() : m_pos;
  *x = 2 * m_pos.x - from.x;
  *y = 2 * m_pos.y - from.y;
  *z = 2 * m_pos.z - from.z;
  return false;
}

C3dVector CRenderObject::GetDirectionVector(float x, float y, float z, float length) const {
  C3dVector v(x - m_pos.x, y - m_pos.y, z - m_pos.z);
  const float l = v.Length();
  if (!(l > 0.0f)) return {};
  return v * (length / l);
}

int CRenderObject::GetRelativeAngle(float angle) {
  const float v = -CameraAngle() - angle;
  int r = std::isfinite(v) && std::fabs(v) < 2.0e9f ? static_cast<int>(v) : 0;
  r %= 360;
  return r < 0 ? r + 360 : r;
}

void CRenderObject::SetMotionSpeed(float factor) {
  if (!m_act) return;
  float d = m_act->GetDelay(m_baseAction) * factor;
  if (g_replayPlaying)
    if (CReplayMgr* replay = CReplayMgr::GetInstance()) d *= replay->GetActionSpeedFactor();
  if (d > 0.0f) m_motionDelay = d;
}
