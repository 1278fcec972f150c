#include "effect/ez2str_particle.h"

#include <set>

#include "effect/effect_env.h"
#include "resource/res_mgr.h"
#include "resource/str_res.h"
#include "session/session_ids.h"

namespace {

// Names whose load failed in this run: a missing animation is reported once,
// not at every launch of its effect.
std::set<std::string>& FailedNames() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

void ForgetFailedStrNames() { FailedNames().clear(); }

CEZ2STRParticle::CEZ2STRParticle(float x, float y, float z, int32_t renderFlags) : CParticle(x, y, z, renderFlags) {
  Reset();
}

CEZ2STRParticle::~CEZ2STRParticle() = default;

void CEZ2STRParticle::Reset() {
  CParticle::Reset();
  m_strRes = nullptr;
  m_keys.Restart(nullptr);
  m_keys.m_keyCursor.fill(0);
  m_anchor = C3dVector();
  m_loop = false;
}

void CEZ2STRParticle::DropResource() {
  if (m_strRes) m_strRes->Unlock();
  m_strRes = nullptr;
  m_keys.Restart(nullptr);
}

bool CEZ2STRParticle::Load(const std::string& name) {
  DropResource();
  CResMgr* mgr = CResMgr::GetInstance();
  if (mgr && !FailedNames().contains(name)) {
    m_strRes = dynamic_cast<CEZeffectRes*>(mgr->GetRes(name.c_str()));
    if (m_strRes)
      m_strRes->Lock();
    else
      FailedNames().insert(name);
  }
  m_strName = name;
  const size_t slash = name.rfind('\\');
  m_texFolder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  Restart();
  return m_strRes != nullptr;
}

void CEZ2STRParticle::Restart() {
  if (m_strRes) m_keys.Restart(m_strRes);
}

bool CEZ2STRParticle::Advance(float dx, float dy, float dz) {
  if (!m_strRes) return false;
  if (m_keys.IsFinished()) {
    if (!m_loop) {
      m_lifetime = -1.0f;
      return false;
    }
    Restart();
  }
  D3DTLVERTEX projected;
  ProjectToTLVertex(projected, EffectViewMatrix(), m_pos);
  m_anchor = C3dVector(projected.sx + dx, projected.sy + dy, projected.sz + dz);
  m_keys.Step();
  return true;
}

void CEZ2STRParticle::Render(const C3dMatrix& view) {
  if (!m_strRes || !g_renderer) return;
  float px = 0, py = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &px, &py, &rhw);
  m_keys.Draw(m_anchor, py, rhw, g_renderer->GetSpriteScale(rhw), CSessionIds::IsScreenEffectMode2(), m_texFolder,
              m_submit, static_cast<uint32_t>(m_renderFlags));
}
