#include "session/cooltimer_mgr.h"

#include <bit>
#include <cmath>
#include <new>

#include "3dlib/tex_mgr.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "session/shortcut_records.h"

namespace {

CCooltimerMgr* s_instance = nullptr;

// Just in front of everything, and drawn unscaled.
constexpr float kOverlayZ = std::bit_cast<float>(0x358637BDu);
constexpr float kOverlayRhw = std::bit_cast<float>(0x3F7FFFEFu);

// A light face is shown in its last minute on a face of one minute.
constexpr uint32_t kFinalMinuteMs = 60000;

// The coordinate the hand moves in each octant: the sweep vertex and its
// axis, for light records and their left-right mirror, dark records.
struct MovingCoordinate {
  int vertex;
  bool isX;
};
constexpr MovingCoordinate kLightMoving[8] = {{2, true},  {5, false},  {8, false},  {11, true},
                                              {14, true}, {17, false}, {20, false}, {23, true}};
constexpr MovingCoordinate kDarkMoving[8] = {{23, true}, {20, false}, {17, false}, {14, true},
                                             {11, true}, {8, false},  {5, false},  {2, true}};

void SetMoving(CCooltimer& record, const MovingCoordinate& where, float value) {
  D3DTLVERTEX& vertex = record.m_vertices[static_cast<size_t>(where.vertex)];
  (where.isX ? vertex.sx : vertex.sy) = value;
}

void MoveVertices(CCooltimer& record, float dx, float dy) {
  for (D3DTLVERTEX& vertex : record.m_vertices) {
    vertex.sx += dx;
    vertex.sy += dy;
  }
}

}  // namespace

int32_t CooltimerNow() {
  if (g_replayPlaying) {
    if (CReplayMgr* replay = CReplayMgr::GetInstance()) return replay->GetPlayClock();
  }
  return static_cast<int32_t>(plat::GetTickMs());
}

CSkillCooldown::CSkillCooldown(int32_t skill, uint32_t start, uint32_t duration)
    : skillId(skill), endTime(start + duration), startTime(start) {}

CCooltimer::CCooltimer(int32_t ownerKey, int32_t x, int32_t y, uint32_t duration, int32_t startTime,
                       int32_t elapsedOffset, int32_t light)
    : m_duration(duration),
      m_startTime(startTime),
      m_elapsedOffset(elapsedOffset),
      m_light(light),
      m_x(x),
      m_y(y),
      m_ownerKey(ownerKey),
      m_color(light ? kLightColor : kDarkColor) {}

float CCooltimer::UpdateSweep() {
  uint32_t elapsed = static_cast<uint32_t>(CooltimerNow()) - static_cast<uint32_t>(m_startTime) +
                     static_cast<uint32_t>(m_elapsedOffset);
  if (m_light == 1 && m_finalMinute == 0 && m_duration - elapsed <= kFinalMinuteMs) {
    // Same remaining time, shown on a one-minute face.
    m_elapsedOffset = static_cast<int32_t>(elapsed - m_duration + kFinalMinuteMs);
    m_finalMinute = 1;
    m_duration = kFinalMinuteMs;
    m_startTime = CooltimerNow();
    m_angle = 0.0f;
    m_color = kFinalMinuteColor;
    elapsed = static_cast<uint32_t>(m_elapsedOffset);
  }
  UpdateAngle(elapsed);
  auto it = m_edges.find(m_octant);
  if (it == m_edges.end()) return 0.0f;  // never built: nothing to move
  CCooltimerEdge& edge = it->second;
  float result = edge.base;
  if (m_duration > elapsed) {
    const float slope = static_cast<float>(std::tan(static_cast<double>(m_angle * 0.017453292f)));
    const float step = static_cast<float>(edge.extent) / slope;
    result = edge.increasing ? edge.base + step : edge.base - step;
  }
  edge.last = result;
  return result;
}

void CCooltimer::UpdateAngle(uint32_t elapsed) {
  if (m_duration == 0) return;
  const float theta = elapsed == 0 ? 0.0f : static_cast<float>(elapsed) / static_cast<float>(m_duration) * 360.0f;
  int octant = 7;
  for (int k = 0; k < 7; ++k) {
    if (theta >= 45.0f * static_cast<float>(k) && theta < 45.0f * static_cast<float>(k) + 45.0f) {
      octant = k;
      break;
    }
  }
  m_octant = octant;
  m_vertexCount = m_light ? 3 * (octant + 1) : 3 * (8 - octant);
  m_angle = 90.0f - (theta - 45.0f * static_cast<float>(octant));
}

void CCooltimer::SetEdge(int octant, float base, int extent, bool increasing) {
  m_edges.try_emplace(octant, CCooltimerEdge{base, 0.0f, extent, static_cast<uint8_t>(increasing ? 1 : 0)});
}

CCooltimerMgr::CCooltimerMgr() {
  m_darkQueue.clear();
  m_lightQueue.clear();
  m_timers.clear();
  m_bOk = true;
}

CCooltimerMgr::~CCooltimerMgr() = default;

bool CCooltimerMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CCooltimerMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CCooltimerMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CCooltimerMgr* CCooltimerMgr::GetInstance() { return s_instance; }

void CCooltimerMgr::AddTimer(uint32_t id, uint32_t duration, int32_t startTime, int32_t elapsedOffset) {
  m_timers.erase(id);
  m_timers.emplace(id, CCooltimer(0, 0, 0, duration, startTime, elapsedOffset, 1));
}

void CCooltimerMgr::BuildOverlay(int cx, int cy, int halfWidth, int halfHeight, CCooltimer& record, int clipHeight,
                                 int originX, int originY) {
  if (record.m_x <= 0 || record.m_y <= 0 || (record.m_color >> 24) == 0) return;
  const float l = static_cast<float>(cx - halfWidth);
  const float r = static_cast<float>(cx + halfWidth);
  const float t = static_cast<float>(cy - halfHeight);
  const float b = static_cast<float>(cy + halfHeight);
  const float x = static_cast<float>(cx);
  const float y = static_cast<float>(cy);

  for (size_t i = 0; i < record.m_vertices.size(); ++i) {
    D3DTLVERTEX& vertex = record.m_vertices[i];
    if (i % 3 == 0) {
      vertex.sx = x;
      vertex.sy = y;
    }
    vertex.sz = kOverlayZ;
    vertex.rhw = kOverlayRhw;
    vertex.color = record.m_color;
    vertex.tu = 0.0f;
    vertex.tv = 0.0f;
  }

  // The two rim points of each triangle, clockwise from the top centre for
  // a light record; a dark record mirrors them left to right.
  struct Point {
    float x, y;
  };
  const Point lightRim[8][2] = {{{x, t}, {r, t}}, {{r, t}, {r, y}}, {{r, y}, {r, b}}, {{r, b}, {x, b}},
                                {{x, b}, {l, b}}, {{l, b}, {l, y}}, {{l, y}, {l, t}}, {{l, t}, {x, t}}};
  const bool light = record.m_light != 0;
  for (size_t k = 0; k < 8; ++k) {
    for (size_t j = 0; j < 2; ++j) {
      Point point = lightRim[k][j];
      if (!light) point.x = l + r - point.x;
      record.m_vertices[3 * k + 1 + j].sx = point.x;
      record.m_vertices[3 * k + 1 + j].sy = point.y;
    }
  }

  record.SetEdge(0, x, halfWidth, true);
  record.SetEdge(1, t, halfHeight, true);
  record.SetEdge(2, y, halfHeight, true);
  record.SetEdge(3, r, halfWidth, false);
  record.SetEdge(4, x, halfWidth, false);
  record.SetEdge(5, b, halfHeight, false);
  record.SetEdge(6, y, halfHeight, false);
  record.SetEdge(7, l, halfWidth, true);

  if (light) {
    QueueLightOverlay(record);
  } else {
    QueueDarkOverlay(record, clipHeight, originX, originY);
  }
}

RPFace* CCooltimerMgr::MakePrimitive(CCooltimer& record, float dx, float dy) {
  MoveVertices(record, dx, dy);
  if (!g_renderer) return nullptr;
  RPFace* face = g_renderer->GetRP();
  if (!face) return nullptr;
  face->verts = record.m_vertices.data();
  face->numVerts = record.m_vertexCount;
  CTexMgr* textures = CTexMgr::Instance();
  face->texture = textures ? textures->GetFallbackTexture() : nullptr;
  return face;
}

void CCooltimerMgr::QueueLightOverlay(CCooltimer& record) {
  if (record.m_duration == 0) return;
  const int before = record.m_octant;
  SetMoving(record, kLightMoving[before & 7], record.UpdateSweep());
  if (record.m_octant != before && before <= 6) {
    // The hand left triangle k in this frame: show it full and the next one
    // still empty.
    const size_t k = static_cast<size_t>(before);
    record.m_vertices[3 * k + 2] = record.m_vertices[3 * k + 4];
    record.m_vertices[3 * k + 5] = record.m_vertices[3 * k + 4];
  }
  if (RPFace* face = MakePrimitive(record, static_cast<float>(record.m_x), static_cast<float>(record.m_y))) {
    m_lightQueue.push_back(face);
  }
}

void CCooltimerMgr::QueueDarkOverlay(CCooltimer& record, int clipHeight, int originX, int originY) {
  if (record.m_duration == 0) return;
  const int before = record.m_octant;
  SetMoving(record, kDarkMoving[before & 7], record.UpdateSweep());
  const int limit = clipHeight != 0 ? clipHeight : 6;
  if (record.m_y >= limit) return;
  if (RPFace* face = MakePrimitive(record, static_cast<float>(record.m_x + 12 + originX),
                                   static_cast<float>(record.m_y + 12 + originY))) {
    m_darkQueue.push_back(face);
  }
}

void CCooltimerMgr::SubmitOverlays() {
  if (g_renderer) {
    for (RPFace* face : m_lightQueue) g_renderer->AddRP(face, kRpInterface);
  }
  m_lightQueue.clear();
}

void CCooltimerMgr::SubmitOverlays2() {
  if (g_renderer) {
    for (RPFace* face : m_darkQueue) g_renderer->AddRP(face, kRpInterface);
  }
  m_darkQueue.clear();
}

void CCooltimerMgr::ClearOverlayQueue() { m_lightQueue.clear(); }
