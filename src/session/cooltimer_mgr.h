#pragma once
// Cool-down overlays: a translucent clock face over a skill slot or a status
// icon, eight triangles around the centre covering what a hand sweeping
// clockwise from twelve o'clock has (light record) or has not yet (dark
// record) swept. CCooltimerMgr keeps the light records of status effects by
// status id and turns records into render primitives, queued until the status
// icons or a window hand them to the renderer. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "3dlib/renderer.h"

struct CCooltimerEdge {
  float base = 0.0f;
  float last = 0.0f;  // the coordinate of the last update, kept for inspection
  int32_t extent = 0;
  uint8_t increasing = 0;
};

class CCooltimer {
 public:
  static constexpr uint32_t kLightColor = 0xAAFFFFFFu;
  static constexpr uint32_t kDarkColor = 0xAA000000u;
  static constexpr uint32_t kFinalMinuteColor = 0xAAFF6633u;

  CCooltimer(int32_t ownerKey, int32_t x, int32_t y, uint32_t duration, int32_t startTime, int32_t elapsedOffset,
             int32_t light);

  // Advances the clock and returns the hand's coordinate in its octant.
  float UpdateSweep();
  // Octant, angle and vertex count from the elapsed ms.
  void UpdateAngle(uint32_t elapsed);
  // An octant already present keeps its first edge.
  void SetEdge(int octant, float base, int extent, bool increasing);

  std::map<int, CCooltimerEdge> m_edges;
  int32_t m_octant = 0;
  int32_t m_vertexCount = 24;
  float m_angle = 0.0f;
  uint32_t m_duration = 0;
  int32_t m_startTime = 0;
  int32_t m_elapsedOffset = 0;
  int32_t m_finalMinute = 0;
  int32_t m_light = 0;
  std::array<D3DTLVERTEX, 24> m_vertices{};
  int32_t m_x = 0;
  int32_t m_y = 0;
  int32_t m_ownerKey = 0;
  uint32_t m_color = 0;
};

class CCooltimerMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CCooltimerMgr* GetInstance();

  // Replaces the light record of a status id.
  void AddTimer(uint32_t id, uint32_t duration, int32_t startTime, int32_t elapsedOffset);
  // Lays the record out on the rectangle around (cx, cy), records its edges
  // on the first build and queues a primitive by the record's kind.
  void BuildOverlay(int cx, int cy, int halfWidth, int halfHeight, CCooltimer& record, int clipHeight, int originX,
                    int originY);
  void QueueLightOverlay(CCooltimer& record);
  void QueueDarkOverlay(CCooltimer& record, int clipHeight, int originX, int originY);
  // Hands the light (status) or dark (window slot) queue to the renderer
  // as interface primitives and empties it.
  void SubmitOverlays();
  void SubmitOverlays2();
  // Empties the light queue without drawing.
  void ClearOverlayQueue();

  bool m_bOk = false;
  std::vector<RPFace*> m_darkQueue;
  std::vector<RPFace*> m_lightQueue;
  std::map<uint32_t, CCooltimer> m_timers;

  ~CCooltimerMgr();
  CCooltimerMgr(const CCooltimerMgr&) = delete;
  CCooltimerMgr& operator=(const CCooltimerMgr&) = delete;

 private:
  CCooltimerMgr();
  // A primitive over the record's vertices moved by (dx, dy); null without a
  // renderer.
  RPFace* MakePrimitive(CCooltimer& record, float dx, float dy);
};

// The time the overlays run on: the replay's play clock while a replay plays,
// else the multimedia timer.
int32_t CooltimerNow();
