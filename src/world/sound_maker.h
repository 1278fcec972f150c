#pragma once
// CSoundMaker: an invisible object per ambient sound source of the map. It
// replays its wave on a fixed cycle while the player is near the source's
// area, from the point where the line from the area's centre toward the
// player leaves the area. The world makes one per source while it places the
// map's effects (message 14 with the source record). Main thread only.

#include <cstdint>
#include <string>

#include "world/render_object.h"

struct RswSoundSource;

class CSoundMaker : public CRenderObject {
 public:
  static constexpr int kMsgSetSource = 14;
  static constexpr float kNearDistance = 130.0f;
  static constexpr float kEdgeDistance = 75.0f;

  CSoundMaker();
  ~CSoundMaker() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix&) override {}

  // The point where the line from the area's centre toward (px, pz) leaves
  // the area; false for a listener on the centre (no direction).
  bool EdgePoint(float px, float pz, float* ex, float* ez) const;

  std::string m_waveName;
  float m_volume = 100.0f;
  int m_width = 3, m_height = 3;
  float m_range = 1.0f;
  float m_diagonal = 0.0f;
  uint32_t m_lastPlayTime = 0;
  int m_cycle = 0;  // ms between starts
};
