#pragma once
// Model-action text files ("rma"): model names and, per action number, the
// model and numbers to use, plus interior and shadow settings.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

struct RmaAction {
  int32_t second = -1;  // -1 marks a slot no "#action" line defined
  int32_t third = -1;
  int32_t first = 4;
  std::vector<int32_t> values;
};

class CRmaRes : public CRes {
 public:
  // "#action" numbers outside 0..kMaxAction are refused.
  static constexpr int32_t kMaxAction = 4095;

  CRmaRes();
  ~CRmaRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;
  // Parses the text (up to its first zero byte).
  bool LoadFromBytes(std::span<const uint8_t> bytes);

  const std::vector<RmaAction>& GetActions() const { return m_actions; }
  const std::vector<std::string>& GetModelNames() const { return m_rsxNames; }
  const std::vector<int32_t>& GetModelOfAction() const { return m_rsxIndex; }
  float GetInteriorZoom() const { return m_interiorZoom; }
  float GetShadowZoom() const { return m_shadowZoom; }
  int32_t GetInteriorOffsetX() const { return m_interiorOffsetX; }
  int32_t GetInteriorOffsetY() const { return m_interiorOffsetY; }
  const int32_t* GetInteriorFrames() const { return m_interiorFrames; }

 private:
  std::vector<RmaAction> m_actions;
  std::vector<std::string> m_rsxNames;
  std::vector<int32_t> m_rsxIndex;
  float m_interiorZoom = 1.0f;
  float m_shadowZoom = 1.0f;
  int32_t m_interiorOffsetX = 0;
  int32_t m_interiorOffsetY = 0;
  int32_t m_interiorFrames[2] = {};
};
