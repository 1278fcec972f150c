#pragma once
// The key stepping and the layer quads of a .str key-frame animation, shared
// by the .str particle and the object effects. Each layer walks its key list:
// a set key (type 0) replaces the layer's state, a morph key adds its values
// every frame and moves the texture index by its animation type. Layer 0 is
// never drawn; a layer is drawn in a frame in which it has a current key.
// Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "effect/particle.h"

class CEZeffectRes;

// The 29 values of a key frame without its frame number and type, in the
// key's order and with its names.
struct StrLayerState {
  float x = 0, y = 0;  // the layer's centre in a 640 x 480 frame anchored at (320, 240)
  float u = 0, v = 0, us = 0, vs = 0;
  float u2 = 0, v2 = 0, us2 = 0, vs2 = 0;  // carried along, not drawn
  float ax[4] = {0, 0, 0, 0};              // corners 0 top left, 1 top right, 2 bottom right, 3 bottom left
  float ay[4] = {0, 0, 0, 0};
  float aniFrame = 0;  // texture index
  int32_t aniType = 0;
  float aniDelta = 0;
  float rz = 0;                   // 1024 units per turn
  float color[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  int32_t srcAlpha = 0;
  int32_t destAlpha = 0;
  int32_t mtPreset = 0;
};

class StrKeyPlayer {
 public:
  static constexpr int kMaxLayers = 128;

  // Starts over on a resource (null: nothing plays): every layer at its first
  // key; the layers to finish are all but an empty layer 0.
  void Restart(CEZeffectRes* res);
  bool IsFinished() const { return m_finishedLayers >= m_layersToFinish; }
  // One frame of every layer's keys, then the frame count advances.
  void Step();
  // Queues a quad per visible layer from 1 on: anchor is the screen point
  // the animation frame's (320, 240) lands on, rhw and scale those of the
  // effect's position; mirrorY (the screen-distortion mode) flips the layers
  // about py. textureFolder, when not empty, is where the layer textures lie.
  void Draw(const C3dVector& anchor, float py, float rhw, float scale, bool mirrorY, std::string_view textureFolder,
            const ParticleSubmit& submit, uint32_t flags) const;

  CEZeffectRes* m_res = nullptr;  // its layers fetch their textures on first use
  std::array<StrLayerState, kMaxLayers> m_layerState{};
  std::array<bool, kMaxLayers> m_layerVisible{};
  std::array<int32_t, kMaxLayers> m_keyCursor{};  // -1: the layer has finished
  int32_t m_finishedLayers = 0;
  int32_t m_layersToFinish = 0;
  int32_t m_frame = 0;
};
