#pragma once
// Layer priorities and pixel offsets of a multi-layer sprite (".imf"): per
// layer, action and frame, which layer draws at which priority and where.
// Loaded once, then only read.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

struct ImfAction {
  std::vector<int32_t> priority;
  std::vector<int32_t> cx;
  std::vector<int32_t> cy;
};

class CImfRes : public CRes {
 public:
  std::unique_ptr<CRes> Clone() const override;
  // A missing file fails without a message.
  bool Load(const std::string& fullName) override;
  static constexpr int kMaxLayers = 15;
  static constexpr int kMaxActions = 104;

  // Fails without a message on a version below 1.01, more than 15 layers,
  // more than 104 actions in a layer, or frames running past the end of the
  // file. Negative action and frame counts read nothing.
  bool LoadFromMemory(std::span<const uint8_t> image);
  void Reset() override;

  // The first layer whose priority at (action, frame) equals priority, or -1.
  // The bounds are those of the layer numbered like the priority; each layer
  // searched is checked against its own shape as well.
  int GetLayerByPriority(int priority, int action, int frame) const;
  // Writes (0, 0) for a layer, action or frame that does not exist.
  void GetOffset(int out[2], int layer, int action, int frame) const;
  int GetNumLayer() const { return static_cast<int>(m_layers.size()); }
  int GetNumAction(int layer) const;
  int GetNumFrame(int layer, int action) const;
  int GetLongestFrameNum(int layer) const;
  // -1 where the layer, action or frame does not exist.
  int GetPriority(int layer, int action, int frame) const;

  std::vector<std::vector<ImfAction>> m_layers;
  int32_t m_maxAction[kMaxLayers] = {};
  int32_t m_maxFrame[kMaxLayers][kMaxActions] = {};

 private:
  const ImfAction* Action(int layer, int action) const;
};
