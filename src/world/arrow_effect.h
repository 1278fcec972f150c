#pragma once
// CArrowEffect: an arrow or a monster's bullet flying from a point to a
// target actor or to a point. It waits for its delay (in 24 ms frames), then
// crosses any distance of 40 units or more in 8 frames and shorter ones at 5
// units a frame. The target is kept by server id and looked up when the
// flight starts, so a target that leaves the map meanwhile leaves nothing
// dangling. Main thread only.

#include "world/render_object.h"

class CArrowEffect : public CRenderObject {
 public:
  // 14: p1 const C3dVector* start, p2 target actor id, p3 const float* delay
  // (null: none), p4 the shooter's class id (picks the bullet sprite).
  static constexpr int kMsgShootAtActor = 14;
  // 64: p1 const C3dVector* start, p2 const C3dVector* aim point, p3 const
  // float* delay.
  static constexpr int kMsgShootAtPoint = 64;
  // Frames of flight for any distance of at least kFullSpeedDistance.
  static constexpr float kFlightFrames = 8.0f;
  static constexpr float kFullSpeedDistance = 40.0f;

  CArrowEffect();
  ~CArrowEffect() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;

  // The sprite name (without ".spr" / ".act") of a shooter's class id.
  static const char* BulletName(int classId);

  C3dVector m_startPos;
  C3dVector m_velocity;  // per frame of flight
  C3dVector m_aimPos;
  float m_speedFactor = 0.0f;
  float m_delay = 0.0f;  // frames before the flight starts
  int m_targetId = 0;    // 0: the aim is a point
  int m_flightTicks = 0;
};
