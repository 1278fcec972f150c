#pragma once
// Action files ("act"): actions of motions of layers that place sprite frames.
// Accessors never fail: out-of-range indexes give shared empty or default
// records, so drawing an unknown action draws nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

class CSprRes;

// One layer of a motion.
struct CSprClip {
  int32_t x = 0;
  int32_t y = 0;
  int32_t sprIndex = -1;  // frame in the sprite's list of clipType; -1 = empty layer
  uint32_t flags = 0;     // 1 = mirrored
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float zoomx = 1.0f;
  float zoomy = 1.0f;
  int32_t angle = 0;
  int32_t clipType = 0;  // 0 palette frames, 1 true-colour frames
};

struct SprAttachPoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t attr = 0;
};

struct CMotion {
  int32_t range1[4] = {};
  int32_t range2[4] = {};
  std::vector<CSprClip> sprClips;
  int32_t numClips = 0;
  int32_t eventId = -1;
  std::vector<SprAttachPoint> attachInfo;
  int32_t attachCnt = 0;

  // The layer, or the default layer when index is out of range.
  const CSprClip* GetClip(int index) const;
};

// What moves motion b so that its first attach point lies on motion a's: the
// offset a - b, when both motions have attach points and their first ones are
// of one kind; false, with dx and dy untouched, otherwise.
bool GetAttachOffset(const CMotion* a, const CMotion* b, int* dx, int* dy);

class CActRes : public CRes {
 public:
  // More layers than this in one motion refuse the file.
  static constexpr int32_t kMaxLayers = 1000;

  CActRes();
  ~CActRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;

  // Parses a whole action file. For versions 0x0200 to 0x0204 the layer
  // origins need the frame sizes of the sprite of the same name: getSprite is
  // asked for it (once, when the first layer needs it) and may return null,
  // which keeps the stored positions.
  using SpriteSource = std::function<const CSprRes*()>;
  bool LoadFromBytes(std::span<const uint8_t> bytes, const std::string& fullName, const SpriteSource& getSprite);

  const std::vector<CMotion>& GetAction(int action) const;
  // The motion; the action's first for a motion out of range; a shared empty
  // motion when the action has none.
  const CMotion* GetMotion(int action, int motion) const;
  int GetMotionCount(int action) const;  // at least 1
  float GetDelay(int action) const;      // 4.0 out of range
  const std::string& GetEventName(int index) const;
  int GetActionCount() const { return static_cast<int>(m_actions.size()); }
  int GetEventCount() const { return static_cast<int>(m_events.size()); }
  int GetMaxClipsPerMotion() const { return m_numMaxClipPerMotion; }
  const std::string& GetFileName() const { return m_fileName; }

 private:
  std::vector<std::vector<CMotion>> m_actions;
  int32_t m_numMaxClipPerMotion = 0;
  std::vector<std::string> m_events;
  std::vector<float> m_delay;
  std::string m_fileName;
};
