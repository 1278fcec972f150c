#pragma once
// CRenderObject: a game object drawn from an action file and a sprite file.
// It keeps the position, facing, colour and the two resources, runs the
// motion clock in 24 ms frames (one looping or play-once action, or one of
// three timed sequence modes), plays the sound events of the frames it passes,
// and draws its shadow and its body layer by layer as screen-facing quads with
// visual-effect passes. Subclasses (actors, items, effects) replace the
// virtual stages. Main thread only.

#include <cstdint>
#include <string>

#include "3dlib/world_objects.h"
#include "3dmath/math3d.h"

class CActRes;
class CSprRes;
struct CSprClip;
struct RPQuadFace;
struct SprImg;

// A screen rectangle (pick boxes, drawn areas). Empty while right < left.
struct SpriteRect {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// One sprite layer ready to queue: screen corners (left > right for a mirrored
// layer), the reciprocal depths of its top and bottom edges, its turn in whole
// degrees about its centre, its ARGB colour and its image.
struct SpriteQuad {
  float left = 0, top = 0, right = 0, bottom = 0;
  float depthTop = 0, depthBottom = 0;
  int angle = 0;
  uint32_t colour = 0xFFFFFFFF;
  uint8_t layerAlpha = 255;  // the layer's own alpha, before the object's
  const SprImg* image = nullptr;
  int imageKind = 0;  // 0 palette frame, 1 true-colour frame
};

// What ComputeLayerQuad is given for one layer.
struct LayerInput {
  int screenLayer = 0;  // the layer's place among screen-space layers
  int depthLayer = 0;   // the layer's place for world depth (one depth step each)
  const CSprClip* clip = nullptr;
  const SprImg* image = nullptr;
  float screenX = 0, screenY = 0;  // the object's anchor on the screen
  float rhw = 1;                   // reciprocal camera depth of the anchor
  float scale = 1;                 // sprite scale at that depth
  float xShift = 0;                // horizontal shift of the whole sprite
  float extraX = 0, extraY = 0;    // added to the layer's offsets
  bool flatTilt = false;
};

// A projected screen value (a position, offset or size in pixels) as an int.
// A camera on top of or behind an object makes such values infinite or no
// number at all: no number gives 0, and anything past kScreenValueLimit is
// held there, far off the screen, so that sums of a few stay inside an int.
inline constexpr float kScreenValueLimit = 1.0e6f;
int ToScreenInt(float v);

// Blend kinds of the sprite quads (renderer queueing flags).
inline constexpr int kBlendAlpha = 1;         // alpha-blended, sorted by depth
inline constexpr int kBlendAdditive = 5;      // source alpha onto the destination
inline constexpr int kBlendEarlyAlpha = 257;  // the default for bodies and shadows
inline constexpr int kBlendLast = 513;        // after everything, in order of queueing

// Visual-effect bits of m_fxBits.
inline constexpr uint32_t kFxAdditive = 0x1;
inline constexpr uint32_t kFxBlueBody = 0x2;
inline constexpr uint32_t kFxPulse = 0x8;
inline constexpr uint32_t kFxShrink = 0x10;
inline constexpr uint32_t kFxSquash = 0x20;
inline constexpr uint32_t kFxSpin = 0x40;
inline constexpr uint32_t kFxHop = 0x80;
inline constexpr uint32_t kFxWhiteFlash = 0x100;
inline constexpr uint32_t kFxRings = 0x200;
inline constexpr uint32_t kFxGrow = 0x400;
inline constexpr uint32_t kFxSpread = 0x800;
inline constexpr uint32_t kFxAfterImages = 0x1000;
inline constexpr uint32_t kFxShake = 0x2000;
inline constexpr uint32_t kFxBlueFlash = 0x4000;
inline constexpr uint32_t kFxFootprints = 0x8000;  // a character's kind-2 footprint trail
inline constexpr uint32_t kFxRedFlash = 0x40000;
inline constexpr uint32_t kFxGreenGlow = 0x80000;
inline constexpr uint32_t kFxTilt60 = 0x100000;

// The renderer's quad primitive of one sprite layer, not queued: the image's
// own texture (true-colour frames) or its sprite-atlas cell with the palette
// (palette frames; none without a palette), corners + 0.5 turned by the angle
// about the centre, edge depths as given, source-alpha blending onto the
// destination (additive for kBlendAdditive, else inverse source alpha).
// Null without a renderer, an image or a texture.
RPQuadFace* MakeSpriteQuadRP(const SpriteQuad& quad, const uint32_t* palette, int blendKind, float xShift,
                             float yShift);

// Set and cleared by two packet handlers: while 1, bodies drawn with the
// special flag use one of three seasonal monster sprites.
extern int g_eventSpriteFlag;

class CRenderObject : public CGameObject {
 public:
  // Colour word meaning "no fixed colour".
  static constexpr uint32_t kNoFixedColor = 0xFFFF0000u;
  // The depth step between layers (reciprocal-depth units).
  static constexpr float kDepthStep = 0.000009f;

  CRenderObject();
  ~CRenderObject() override;

  // --- Virtual operations, in slot order after the root's.
  bool OnProcess() override;  // false: subclasses give their own
  void Render(const C3dMatrix& view) override;
  int GetDirection(float angle) override;
  uint32_t GetServerId() const override { return static_cast<uint32_t>(m_gid); }
  // Changes the server id; the world's actor index follows.
  void SetGid(int id) {
    m_gid = id;
    ServerIdChanged();
  }
  C3dVector GetPos() const override { return m_pos; }
  // A drawn body's rectangle and anchor; the base only stores the anchor.
  virtual void SetRenderedRect(const SpriteRect& rect, int screenX, int screenY);
  virtual void SetScreenPos(float x, float y);
  virtual void SetAction(int action, int ignored, int playMode);
  virtual void ProcessMotion();
  // The quad of one layer; false when it lies wholly off the screen.
  virtual bool ComputeLayerQuad(const LayerInput& in, SpriteQuad* out);
  virtual void DrawAfterImages(const SpriteQuad& quad, const uint32_t* palette);
  // The four after-images of bit 0x1000 shifted by the given distance.
  void DrawAfterImagesBy(const SpriteQuad& quad, const uint32_t* palette, float shift);
  virtual void DrawRings(const SpriteQuad& quad, const uint32_t* palette, int blendKind);
  virtual void ShakeQuad(SpriteQuad* quad, int range, int centre);

  // --- Resources. The held resources are locked; a missing file leaves the
  // object without one (nothing is drawn) rather than keeping the old one.
  CSprRes* SetSpr(const char* name);
  CActRes* SetAct(const char* name);
  CActRes* GetAct() const { return m_act; }
  CSprRes* GetSpr() const { return m_spr; }

  // --- Colour: -1 leaves a component; AddArgb clamps to 0..255 and does
  // nothing while m_colorLocked.
  void SetArgb(int a, int r, int g, int b);
  void AddArgb(int da, int dr, int dg, int db);

  // --- Facing and distances on the ground plane (x, z).
  void SetDirectionTo(float x, float z);
  float GetDistance(float x, float z) const;
  float GetDistance3(float x, float y, float z) const;
  static float GetAngleBetween(float x1, float z1, float x2, float z2);
  void UpdateCurAction();
  int GetDirectionRounded(float angle, bool rounded) const;
  bool GetTargetPosition(int id, float* x, float* y, float* z) const;
  C3dVector GetDirectionVector(float x, float y, float z, float length) const;
  static int GetRelativeAngle(float angle);
  void SetMotionSpeed(float factor);

  // --- Motion sequences (three modes; each setter switches the other two off).
  void SetMotionSequence(const int actions[5], const int motions[5], int timed, uint32_t duration, int loop);
  void SetDoubleRun(int action, int startMotion, int endMotion, int timed, uint32_t duration, int loop);
  void SetTimedAction(int action, int startMotion, int endMotion, int nextAction, int nextMotion, int timed,
                      uint32_t duration, int loop);
  void SetSeqTicksPerStep(int n) { m_seqTicksPerStep = static_cast<uint8_t>(n); }
  void SetSeqEndTime(uint32_t msFromNow);
  bool AnySequenceOn() const { return m_stepSeqOn || m_doubleRunOn || m_timedActionOn; }
  void ClearSequences();
  // Plays the ".wav" events of the frames passed since the last call.
  void PlayMotionSounds();
  // The frame count used for the play-once rule: the body-sprite table's, else the act's.
  int GetFrameCount(int action) const;

  // --- Drawing stages the subclasses reuse.
  void RenderBody(const C3dMatrix& view, int special);
  void RenderShadow(const C3dMatrix& view, float scale);
  void DrawQuad(const SpriteQuad& quad, const uint32_t* palette, int blendKind, float xShift, float yShift);
  // The passes of the visual-effect bits before a layer is queued; may change
  // the blend kind and the quad's colour.
  void RenderLayerFx(SpriteQuad* quad, const uint32_t* palette, int* blendKind);
  // The additive halo of the pulse bit: one copy widened on each side, drawn
  // a little behind the quad.
  void DrawPulseHalo(const SpriteQuad& quad, const uint32_t* palette);
  // The flash passes after a layer is queued.
  void RenderFlashes(const SpriteQuad& quad, const uint32_t* palette);
  // The sprite scale a body is drawn at for the perspective scale
  // (m_perspScale = scale / this), and the pick rectangle grown over a quad.
  static float ReferenceSpriteScale();
  static void GrowRect(SpriteRect* rect, const SpriteQuad& quad);
  // The palette layers are drawn with: the named one with m_usePalName, else the sprite's.
  const uint32_t* GetDrawPalette() const;

  // --- Fields (the object's data, in order).
  C3dVector m_pos;
  std::string m_palName;
  int m_baseAction = 0;
  int m_curAction = 0;
  int m_curMotion = 0;
  int m_soundAction = 0, m_soundMotion = 0;
  int m_usePalName = 0;
  float m_angle = 0.0f;
  float m_scale = 1.0f;
  float m_shadowScale = 1.0f;
  float m_motionDelay = 1.0f;  // 24 ms frames per motion frame
  float m_perspScale = 1.0f;
  float m_repeatCount = 1.0f;
  float m_motionSpeed = 1.0f;
  float m_moveSpeedFactor = 1.0f;
  int m_playMode = 0;  // 0 loop, 1 once, other: motion left alone
  int m_state = 0;
  int m_prevState = 0;
  int m_xOffset = 0;
  int m_rotation = 0;  // low 16 bits used
  int m_depthLevel = 0;
  uint32_t m_fixedColor = kNoFixedColor;
  uint32_t m_lastHitTime = 0;
  uint32_t m_actionStartTime = 0;
  uint32_t m_msgTime1 = 0, m_msgTime2 = 0;  // set with m_actionStartTime by the messages
  uint32_t m_argb = 0xFFFFFFFF;
  bool m_altDepth = false;
  bool m_motionFinished = false;
  bool m_holdMotion = false;
  bool m_useFixedColor = false;
  bool m_isVisible = true;
  bool m_isBodyVisible = true;
  bool m_isScreenSpace = false;
  bool m_colorLocked = false;
  bool m_hasShadow = false;
  bool m_isPickable = false;
  int m_isPlayerKind = 0;
  int m_screenX = 0, m_screenY = 0;
  float m_screenRhw = 0.0f;  // reciprocal depth of the anchor at the last body draw
  // The motion sequences.
  uint8_t m_seqAction = 0;
  uint8_t m_seqMotion = 0;
  uint8_t m_seqStepActions[5] = {};
  uint8_t m_seqStepMotions[5] = {};
  uint8_t m_seqEndMotion = 0;
  uint8_t m_seqTicksPerStep = 10;
  uint8_t m_seqNextAction = 0;
  uint8_t m_seqNextMotion = 0;
  uint8_t m_seqIndex = 0;
  int m_timedActionOn = 0;
  int m_seqLoop = 0;
  int m_seqTimed = 0;
  int m_seqEnded = 0;
  int m_stepSeqOn = 0;
  int m_doubleRunOn = 0;
  uint32_t m_seqTick = 0;
  uint32_t m_seqEndTime = 0;
  // The visual effects.
  uint32_t m_fxBits = 0;
  uint8_t m_rendered = 0;
  uint8_t m_weaponFlashToggle = 0;
  uint8_t m_pulseIndex = 0;
  uint8_t m_ringIndex = 0;
  uint8_t m_shrinkIndex = 0, m_growIndex = 0;
  uint8_t m_glowAlpha = 0;
  int16_t m_fxFrame = 0;
  uint8_t m_flashStep = 0;
  int16_t m_bobAngle = 0;
  uint8_t m_bobAmplitude = 0;
  uint8_t m_doubleRunState = 0;  // 2 or 3 while a double run goes
  int m_job = 0;
  int m_gid = 0;  // the server id: change it with SetGid
  uint8_t m_msgFlag = 0;

 protected:
  // The motion clock's own modes (ProcessMotion calls them in turn).
  void StepSequence(uint32_t now);
  void StepDoubleRun(uint32_t now, float elapsed);
  void StepTimedAction(uint32_t now);
  void ShowRunOrNextPair();
  // The act whose frame counts the clock uses (a fixed one in state 45).
  const CActRes* ClockAct() const;
  // Steps the per-body counters of the effect bits (pulse, rings, shrink,
  // grow) and gives the sprite scale s changed by the shrink and grow bits.
  // A body whose own layer pass steps the pulse leaves it to that pass.
  float StepBodyFx(float s, bool stepPulse = true);
  // The halo's pulse one step on: 1 to 180, then 0 again.
  void StepPulse() { m_pulseIndex = m_pulseIndex >= 180 ? 0 : static_cast<uint8_t>(m_pulseIndex + 1); }

 private:
  CSprRes* m_spr = nullptr;  // locked while held
  CActRes* m_act = nullptr;  // locked while held
};
