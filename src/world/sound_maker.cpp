#include "world/sound_maker.h"

#include <cmath>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/rsw_res.h"
#include "sound/sound_mgr.h"
#include "world/mode_services.h"

CSoundMaker::CSoundMaker() {
  m_diagonal = std::sqrt(static_cast<float>(m_width * m_width + m_height * m_height));
  m_lastPlayTime = plat::GetTickMs() - 4000;
}

CSoundMaker::~CSoundMaker() = default;

int CSoundMaker::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  const auto* source = reinterpret_cast<const RswSoundSource*>(p1);
  if (msg != kMsgSetSource || !source) return CRenderObject::SendMsg(sender, msg, p1, p2, p3, p4);
  m_waveName = source->waveName;
  // The map file's numbers: a value that is no number counts as 0.
  const auto finite = [](float v) { return std::isfinite(v) && std::fabs(v) < 1.0e6f ? v : 0.0f; };
  m_volume = finite(source->volume);
  m_width = source->width;
  m_height = source->height;
  m_range = finite(source->range);
  m_pos = source->position;
  m_diagonal = std::sqrt(static_cast<float>(m_width) * static_cast<float>(m_width) +
                         static_cast<float>(m_height) * static_cast<float>(m_height));
  const float cycleMs = source->cycle * 1000.0f;
  m_cycle = std::isfinite(cycleMs) && cycleMs > 0.0f && cycleMs < 2.0e9f ? static_cast<int>(cycleMs) : 0;
  m_lastPlayTime = plat::GetTickMs() - static_cast<uint32_t>(m_cycle);
  return 0;
}

bool CSoundMaker::EdgePoint(float px, float pz, float* ex, float* ez) const {
  const float dx = px - m_pos.x, dz = pz - m_pos.z;
  if (dx == 0.0f && dz == 0.0f) return false;
  const float sx = dx >= 0.0f ? 1.0f : -1.0f, sz = dz >= 0.0f ? 1.0f : -1.0f;
  float ox = 0, oz = 0;
  // A vertical line (dx 0) leaves through the top or the bottom.
  const bool throughSide =
      dx != 0.0f && static_cast<float>(m_height) / static_cast<float>(m_width) >= std::fabs(dz / dx);
  if (throughSide) {
    ox = sx * static_cast<float>(m_width) * 0.5f;
    oz = ox * (dz / dx);
  } else {
    oz = sz * static_cast<float>(m_height) * 0.5f;
    ox = dx == 0.0f ? 0.0f : oz / (dz / dx);
  }
  *ex = m_pos.x + ox;
  *ez = m_pos.z + oz;
  return true;
}

bool CSoundMaker::OnProcess() {
  const CWorld* world = RunningWorld();
  const CGameObject* player = world ? world->m_player : nullptr;
  if (!player) return true;
  const C3dVector p = player->GetPos();
  if (GetDistance(p.x, p.z) - (m_diagonal + m_range) > kNearDistance) return true;
  float ex = 0, ez = 0;
  // A listener on the centre hears the source from its centre.
  if (!EdgePoint(p.x, p.z, &ex, &ez)) ex = m_pos.x, ez = m_pos.z;
  const float d1 = std::hypot(p.x - ex, p.z - ez);
  const uint32_t now = plat::GetTickMs();
  if (d1 - m_range > kEdgeDistance || m_waveName.empty() ||
      !plat::TimeAfter(now, m_lastPlayTime + static_cast<uint32_t>(m_cycle)))
    return true;
  m_lastPlayTime = now;
  CSoundMgr::PlayWave(m_waveName, ex - p.x, 0.0f, ez - p.z, static_cast<int>(m_range), static_cast<int>(m_range / 6.0f),
                      m_volume);
  return true;
}
