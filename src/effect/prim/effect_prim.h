#pragma once
// CEffectPrim: the drawing primitive of the object effects. An object effect
// (CTolvEffect) launches primitives while it plays, each a world object with a
// primitive id 0..171 that picks two routines (prim_table.h): a step routine
// run once per logic step that moves and animates it, and a render routine run
// once per drawn frame that turns its state into pre-transformed triangles for
// the renderer. The launching effect writes the fields below right after the
// launch; the primitive's own routines never choose textures or sizes.
//
// Ownership: the world's object list owns the primitive and deletes it when
// OnProcess returns false; the owner effect keeps a plain pointer to it in its
// primitive list. The primitive owns its texture array (the textures belong to
// the texture manager), its key lists and, through CRenderObject, its act and
// sprite resources. The part and ring records live inside the object; the
// triangle records of a drawing are a run of the renderer's shared per-frame
// records (CRenderer::BeginTriangleRun), which the renderer keeps until the
// frame is drawn, so drawing allocates nothing and a thousand primitives
// touch one warm run of memory. Main thread only.
//
// Coordinates are world units with y growing downwards (up is negative y;
// the ground plane is x, z), or screen pixels for the screen-space kinds.
// Angles are degrees, read from the whole-degree tables at their integer part.
//
// Other names of these fields. The object-effect scripts and the layer step
// routines were first written against other names for the same fields; the
// names here are the only ones in code. Script name / step-routine name:
//
//   this class          scripts                   step routines
//   m_ownerEffect       (owner)                   m_owner
//   m_renderFlags       m_drawFlags               m_renderFlags
//   m_interval          m_interval                m_randPeriod
//   m_flags             m_flags                   m_motionFlags
//   m_frameDelay        m_frameDelay              m_frameStep
//   m_moveDelay         -                         m_startFrame
//   m_changeFrame       m_switchFrame             m_applyFrame
//   m_textureCount      m_spriteFrames            m_frameCount
//   m_flipInterval      m_count                   -
//   m_mode              m_extra                   -
//   m_loopFrames        m_loop                    (loop flag)
//   m_colorStepDelay    m_colourInterval          -
//   m_redStep ..        m_redSpeed, m_greenSpeed, m_blueSpeed
//   m_alphaKeysOn       m_useAlphaKeys            -
//   m_alphaSpeedKeysOn  m_useAlphaSpeedKeys       -
//   m_keyCursor         m_alphaKeyIndex           -
//   m_keyFrames         m_alphaKeyFrames          -
//   m_keyValues         m_alphaKeyValues          -
//   m_keyValues2        m_alphaKeyMax             -
//   m_angleStep         m_stepAngle               -
//   m_axis              m_rotationAxis            -
//   m_change0, 1        m_speed2, m_accel2        -
//   m_change2 .. 5      m_sizeMotion2[0..3]       -
//   m_changeVel         m_motion2[0..2]           m_storedVelocity
//   m_changeAccel       m_motion2[3..5]           m_storedAccel
//   m_accel             m_accel                   m_speedDelta
//   m_innerRadius       m_size1 (and its speed and acceleration, likewise below)
//   m_topRadius         m_size2                   -
//   m_radius            m_size3                   m_radius
//   m_width             m_size4                   -
//   m_height            m_size5                   -
//   m_heightMax         m_size5Max                -
//   m_yaw, m_pitch      m_angle, m_angle2         m_yaw, m_pitch
//   m_spin              m_angle3                  m_angle
//   m_spinSpeed         m_angle3Speed             m_angleSpeed
//   m_riseSpeed         m_spin                    -
//   m_riseAccel         m_spinSpeed               -
//   m_size              m_scale                   m_size
//   m_sizeSpeed, Accel  m_scaleSpeed, Accel       m_sizeSpeed, m_sizeAccel
//   m_step              m_step                    m_velocity
//   m_velAccel          m_velocity                m_accel (the vector)
//   m_offset            m_displacement            m_displacement
//   m_ownerOffset       m_offset                  m_offset
//   m_drift             m_drift                   m_wobbleX, m_wobbleZ (x, z)
//   m_points            -                         m_motionValues (12 floats)
//   m_matrix            m_matrix                  m_dirMatrix
//   m_rings             -                         m_layers
//   m_curAction         (action)                  (action index)
//   m_curMotion         m_motionFrame             (current frame)
//   m_angle             m_facing                  (facing angle)
// (m_curAction, m_curMotion, m_angle, m_argb and m_scale, the zoom, are the
// render object's own fields.)
//   StepAlpha           -                         UpdateAlpha
//   ShiftParts          -                         PushTrail
//   StepActFrame        -                         AdvanceSprite
//   AddQuad             -                         DrawQuad
//   AddStripQuad        -                         DrawStripQuad
//   AddColorStripQuad   -                         DrawStripQuadV
//   RotateQuad          -                         RotateQuadCorners
//   RenderFlashCluster  -                         DrawOrbitSprites
//   AddSpiralColumn     -                         DrawSpiralColumn
//
// Ring records (EffectRing; the step routines call them layers):
//
//   this record   step routines   scripts (ring 0 only)
//   active        active          m_variant
//   alpha         alpha           m_pulseAlpha
//   aux           facing          -
//   arc           turn            -
//   height        radius          -
//   frame         counter         m_tick
//   startAngle    angle           m_iconId
//   heights[21]   values[21]      m_wave = [0..5], m_ringAngle = [6],
//                                 m_ringHeight = [7], m_ringParam = [8..10]
//   grown[21]     marks[21]       m_subTexIndex = [0]
//   tilt          size            -
//   radius        scale           m_subCounter
//   vectors[0]    pos             -
//   vectors[1]    points[0..2]    -
//   vectors[2]    points[3..5]    -
//   vectors[3]    points[6..8]    -

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/renderer.h"
#include "3dmath/math3d.h"
#include "effect/prim/effect_prim_owner.h"
#include "world/render_object.h"

class CTexture;

// A general record of four per primitive; each primitive id gives the fields
// a meaning of its own. The constructor clears every field.
struct EffectRing {
  uint8_t active = 0;  // 1 = animated and drawn; ring 0's byte is also a mode letter
  int16_t alpha = 0;
  int16_t aux = 0;
  int16_t arc = 0;  // arc length or in-plane angle
  float height = 0;
  int32_t frame = 0;  // the ring's own step counter; below 0 it waits
  int16_t startAngle = 0;
  float heights[21] = {};
  uint8_t grown[21] = {};
  int16_t tilt = 0;
  float radius = 0;
  C3dVector vectors[4];
};

// Sets a ring's alpha held to the field's range: the steps add to and take
// from it freely, and a wrapped value would flash a faded ring back on.
inline void SetRingAlpha(EffectRing& r, int a) {
  r.alpha = static_cast<int16_t>(a < -32768 ? -32768 : a > 32767 ? 32767 : a);
}

// One copy of the primitive's state: all parts start alike (InitParts) and
// ShiftParts turns them into a fading, shrinking trail.
struct PrimPart {
  C3dVector pos;
  C3dVector points[4];
  float radius = 0;
  float size = 0;
  float yaw = 0;
  C3dMatrix matrix;
  int red = 0, green = 0, blue = 0;
  float alpha = 0;
  uint32_t argb = 0;
};

class CEffectPrim : public CRenderObject {
 public:
  static constexpr int kIdCount = 172;  // ids 0..171
  static constexpr int kMaxParts = 50;
  static constexpr int kMaxTriangles = 512;
  // A quad writer called with a triangle count above this draws nothing, so
  // one primitive draws at most 255 quads a frame.
  static constexpr int kLastQuadCount = 509;
  // The message a primitive sends its effect when it goes (sender: the primitive).
  static constexpr int kMsgPrimGone = 25;
  // The message an effect sends each primitive when it goes: CAbleToMakeEffect::kMsgOwnerGone (24).

  // Quad blend selectors of AddQuad (any other value: blended).
  static constexpr int kBlendAdditive = 0;
  static constexpr int kBlendOpaque = 10;

  // Bits of m_flags the shared steps read.
  static constexpr uint32_t kFlagMoveAtOnce = 0x1;
  static constexpr uint32_t kFlagWobble = 0x2;
  static constexpr uint32_t kFlagRandomTurns = 0x4;
  static constexpr uint32_t kFlagSmallTurns = 0x8;
  static constexpr uint32_t kFlagFaceCamera = 0x20;
  static constexpr uint32_t kFlagAlphaBounce = 0x80;
  static constexpr uint32_t kFlagEndAtTarget = 0x100;
  static constexpr uint32_t kFlagVelocity = 0x400;
  static constexpr uint32_t kFlagHoldLastFrame = 0x800;

  CEffectPrim();
  ~CEffectPrim() override;

  // One world pass: runs the id's step when the pass carries a logic step (or
  // the id runs in every pass) and counts it; false when the primitive ends.
  bool OnProcess() override;
  // Queues the primitive's triangles for the current frame (view: the
  // current view's matrix).
  void Render(const C3dMatrix& view) override;
  // Message 24 (the owner effect goes) forgets the owner; the next step then
  // ends the primitive. Every other message is ignored.
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  // The fields before the trail and the trail's first record: what steps
  // and drawings read (a thousand primitives step and draw in a frame).
  void PrefetchHot() const override;

  // Called once by the launching effect right after construction.
  void Init(IEffectPrimOwner* owner, int primId, float dx, float dy, float dz);
  // Copies the primitive's values into part records 0 .. m_partCount - 1.
  void InitParts();

  // --- Shared steps.
  // The alpha and colour step: key lists, bounce, the fade towards the owner
  // effect's end, the final fade, clamping and the packed colour m_argb.
  void StepAlpha();
  // Advances m_curMotion every m_frameDelay steps over the motions of the act
  // resource's action m_curAction; false when a non-looping animation ran out.
  bool StepActFrame();
  // The same over the m_textureCount frames of m_textures.
  bool StepTextureFrame();
  // The trail: each part takes the one before it, part 0 the current state.
  void ShiftParts();
  // Writes the low byte of each colour override of the owner effect that is set.
  void GetOwnerColor(int* red, int* green, int* blue) const;
  // m_pos = the owner effect's position (nothing without an owner).
  void FollowOwner();
  // The camera-facing angles from the current view: m_billboardYaw (ring 0's
  // aux) = 360 - longitude, m_billboardPitch (ring 1's aux) = 450 - latitude,
  // less 360 when 360 or more (integer parts).
  void RefreshBillboard();
  int16_t BillboardYaw() const { return m_rings[0].aux; }
  int16_t BillboardPitch() const { return m_rings[1].aux; }
  // The texture at an index of m_textures; the texture manager's fallback
  // for an index outside the array.
  CTexture* TextureAt(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_textures.size()) return m_textures[static_cast<size_t>(index)];
    return FallbackTexture();
  }
  // Whether the first ring's mode byte makes primitive 0 a countdown icon.
  bool IsCountdown() const;

  // --- Quad writers: each fills the triangle records at *count and *count + 1,
  // queues both with m_renderFlags and adds 2 to *count; nothing when *count is
  // above kLastQuadCount. The owner effect's colour and destination-blend
  // overrides apply to every quad.
  //
  // A textured quad c1 c2 c3 c4 (c1-c2 the texture's top edge, c4-c3 its
  // bottom): blend kBlendAdditive (source alpha onto the destination),
  // kBlendOpaque (one, zero: the destination override does not apply) or any
  // other value (source alpha, inverse source alpha); the corners are offsets
  // from m_pos unless absolute; only the low byte of alpha is used. Depth mode
  // 1 puts the quad in front of everything, 2 pulls it slightly towards the
  // camera, 3 centres it on the primitive's projected position 30 pixels (of a
  // 480-pixel screen, times m_scale) higher and then as 1.
  void AddQuad(int* count, int alpha, const C3dVector& c1, const C3dVector& c2, const C3dVector& c3,
               const C3dVector& c4, const C3dMatrix& view, int16_t blend, int8_t textureIndex, uint8_t absolute,
               uint8_t red, uint8_t green, uint8_t blue, float vBottom, float vTop, float uLeft, float uRight,
               uint8_t depthMode);
  // AddQuad in two halves, for drawings whose quads share corners (strips,
  // tube rings, dome rows) or repeat one quad in several colour layers: each
  // point is projected once by ProjectCorners and every quad that uses it
  // takes the projected corner. The result is the same as AddQuad's with the
  // same points, absolute flag and depth mode.
  struct ProjectedCorner {
    float sx, sy, sz, rhw;
  };
  // One vertex from a projected corner, no fog: the corner's four values are
  // the vertex's first four, copied in one piece (the projection stores each
  // corner whole, so the copy reads what it stored); the rest field by field,
  // since a vertex assembled on the stack and copied whole would be read back
  // before its parts have left the store buffer.
  static void PutCorner(D3DTLVERTEX& v, const ProjectedCorner& c, uint32_t argb, float u, float tv) {
    static_assert(sizeof(ProjectedCorner) == offsetof(D3DTLVERTEX, color));
    std::memcpy(&v, &c, sizeof c);
    v.color = argb;
    v.specular = 0xFF000000u;
    v.tu = u;
    v.tv = tv;
  }
  void ProjectCorners(const C3dVector* points, int n, const C3dMatrix& view, uint8_t absolute, uint8_t depthMode,
                      ProjectedCorner* out) const;
  void AddProjectedQuad(int* count, int alpha, const ProjectedCorner& c1, const ProjectedCorner& c2,
                        const ProjectedCorner& c3, const ProjectedCorner& c4, const C3dMatrix& view, int16_t blend,
                        int8_t textureIndex, uint8_t red, uint8_t green, uint8_t blue, float vBottom, float vTop,
                        float uLeft, float uRight, uint8_t depthMode);
  // For drawings that queue many quads of a few looks: the colour, texture
  // and blend factors AddQuad gives a quad of these values, worked out once,
  // and AddProjectedQuad of the whole texture (u 0 to 1 from c1 to c2, v 1
  // along c1-c2 and 0 along c4-c3) with the depth as projected in that look.
  struct QuadStyle {
    uint32_t argb = 0;
    CTexture* texture = nullptr;
    uint32_t srcBlend = 0, destBlend = 0;
  };
  QuadStyle StyleOf(int alpha, int16_t blend, int8_t textureIndex, uint8_t red, uint8_t green, uint8_t blue) const;
  void AddStyledQuad(int* count, const QuadStyle& style, const ProjectedCorner& c1, const ProjectedCorner& c2,
                     const ProjectedCorner& c3, const ProjectedCorner& c4, const C3dMatrix& view);
  // One segment of a band (corners offsets from m_pos) cut from a texture of
  // 21 strips side by side (strips 100, 101 and above: fixed narrow ranges);
  // its colour and destination blend come from the colour scheme held in the
  // integer part of m_size.
  void AddStripQuad(int* count, int strip, int16_t alpha, const C3dVector& c1, const C3dVector& c2, const C3dVector& c3,
                    const C3dVector& c4, const C3dMatrix& view, int8_t textureIndex);
  // The same with 21 strips stacked vertically, texture 0, the given colour
  // and blend (0 additive, other values blended).
  void AddColorStripQuad(int* count, int strip, int16_t alpha, const C3dVector& c1, const C3dVector& c2,
                         const C3dVector& c3, const C3dVector& c4, const C3dMatrix& view, uint8_t blend, uint8_t red,
                         uint8_t green, uint8_t blue);

  // --- Composite drawings.
  // Four flashes per active ring circling m_pos; those of the textures other
  // than 0 and 2 only on the camera's side of it (the drawing of primitive
  // 35). Keeps its own triangle count.
  void RenderFlashCluster(const C3dMatrix& view, float scale, int red, int green, int blue);
  // 36 squares of one ring stacked along a rising helix around the ring's
  // centre (part of the drawing of primitive 136).
  void AddSpiralColumn(const C3dMatrix& view, int* count, float scale, int16_t ring, int16_t blend, uint8_t red,
                       uint8_t green, uint8_t blue);

  // --- Own fields, in order; the defaults are the constructor's.
  int m_changed = 0;                          // 1 once the change frame was reached
  int m_mode = 0;                             // mode of a few kinds; set by the effect's message 143
  IEffectPrimOwner* m_ownerEffect = nullptr;  // null once the effect went
  std::vector<CTexture*> m_textures;          // entry 0 or m_curMotion is drawn
  int m_arrived = 0;                          // a homing kind reached the target
  int m_alphaSpeedKeysOn = 0;                 // the key list drives m_alphaSpeed
  int m_alphaKeysOn = 0;                      // the key list drives m_alpha and m_alphaMax
  int m_radiusKeysOn = 0;                     // the key list drives the radius speed
  int m_ownerFadeStarted = 0;
  C3dMatrix m_matrix;   // orientation; copied into the parts
  C3dMatrix m_matrix2;  // second orientation
  // (m_argb, the packed colour rebuilt by StepAlpha, is the render object's.)
  uint32_t m_renderFlags = kRpBlended;  // flags of every queued triangle (renderer lists)
  int m_flipInterval = 0;
  int m_primId = 0;
  // An id without a step routine is reported at the primitive's first step
  // only: a box at every step (60 a second) would stop the game.
  bool m_illegalIdReported = false;
  int m_interval = 0;  // interval, threshold or small counter, per kind
  int m_keyCursor = 0;
  uint32_t m_flags = 0;
  int m_frame = 0;  // steps done
  int m_lifetime = 100;
  int m_frameDelay = 4;
  int m_moveDelay = -1;
  int m_fadeOutFrame = -1;  // -1: never
  int m_partCount = 1;      // 1..kMaxParts
  int m_colorStepCount = 0;
  int m_changeFrame = -1;
  int m_textureCount = 1;
  int m_bounceSound = 0;
  int m_colorStepDelay = 0;
  int m_red = 255, m_green = 255, m_blue = 255;
  int m_redStep = 0, m_greenStep = 0, m_blueStep = 0;
  bool m_loopFrames = true;  // false: the primitive ends after its last frame
  std::vector<float> m_keyFrames;
  std::vector<float> m_keyValues;
  std::vector<float> m_keyValues2;
  std::vector<float> m_keyValues3;
  float m_angleStep = 36;
  C3dVector m_axis;
  float m_change0 = 0.0001f, m_change1 = 0.0001f;  // 0.0001: not set
  C3dVector m_changeVel;
  C3dVector m_changeAccel;
  float m_speed = 0;
  float m_accel = 0;
  float m_change2 = 0.0001f, m_change3 = 0.0001f, m_change4 = 0.0001f, m_change5 = 0.0001f;
  float m_alphaMax = 254;
  float m_alphaMin = 0;
  float m_u0 = 0, m_u1 = 1;
  float m_v0 = 0, m_v1 = 1;
  float m_riseSpeed = 0, m_riseAccel = 0;
  float m_innerRadius = 0, m_topRadius = 0;
  float m_innerRadiusSpeed = 0, m_topRadiusSpeed = 0;
  float m_innerRadiusAccel = 0, m_topRadiusAccel = 0;
  float m_yaw = 0;
  float m_pitch = 0;
  float m_spin = 0;
  float m_size = 1;  // size, width or inner radius; a colour scheme for the strip writer
  float m_sizeSpeed = 0, m_sizeAccel = 0;
  float m_alpha = 254;
  float m_alphaSpeed = 0;
  float m_fadeOutFactor = 1;
  float m_yawSpeed = 0, m_pitchSpeed = 0, m_spinSpeed = 0;
  float m_yawAccel = 0, m_pitchAccel = 0, m_spinAccel = 0;
  float m_radius = 0, m_radiusSpeed = 0, m_radiusAccel = 0;
  float m_width = 0, m_widthSpeed = 0, m_widthAccel = 0;
  float m_height = 0, m_heightSpeed = 0, m_heightAccel = 0;
  float m_heightMax = 100;
  C3dVector m_step;         // displacement of the current step
  C3dVector m_basePos;      // the owner's position, usually plus m_ownerOffset
  C3dVector m_offset;       // accumulated displacement from m_basePos
  C3dVector m_ownerOffset;  // fixed offset from the owner's position
  C3dVector m_drift;        // random drift per step, or a spiral point
  C3dVector m_velAccel;     // change of m_step per step
  C3dVector m_points[4];
  EffectRing m_rings[4];
  // (m_parts, the trail, comes last.)
  // The kMaxTriangles triangle records of the latest drawing: during Render
  // a run of the renderer's per-frame records (valid until the frame's lists
  // are cleared); a quad writer called outside Render uses the primitive's
  // own records, made on first use; before either, a cleared set shared by
  // all primitives (read only). Records hold what their last writer left: a
  // routine writes every field it queues.
  RPTriangle* m_triangles = nullptr;
  // m_triangles for a writer (see above).
  RPTriangle* TriangleRecords() { return m_drawing && m_triangles ? m_triangles : OwnTriangleRecords(); }

 private:
  // Colour and destination blend after the owner effect's overrides.
  void ApplyOverrides(int* red, int* green, int* blue, uint32_t* destBlend) const;
  // The owner effect's overrides now (none without an owner).
  PrimColorOverride OwnerOverride() const;
  static CTexture* FallbackTexture();
  // A part takes the primitive's current state (not its colour words).
  void TakeState(PrimPart* part) const;
  // Fills the two triangle records of a quad at *count, (c1 c2 c3) and
  // (c4 c3 c1) with each corner's texture coordinates, and queues them.
  void QueueQuad(int* count, const C3dVector corners[4], const float uv[4][2], const C3dMatrix& view, uint32_t argb,
                 CTexture* texture, uint32_t srcBlend, uint32_t destBlend, uint8_t depthMode);
  // The same from projected corners (inlined: most quads pass through here).
  [[gnu::always_inline]] void QueueProjectedQuad(int* count, const ProjectedCorner* const corners[4],
                                                 const float uv[4][2], const C3dMatrix& view, uint32_t argb,
                                                 CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                                                 uint8_t depthMode);
  // The blend factors and colour of a quad of AddQuad after the overrides.
  uint32_t QuadLook(int alpha, int16_t blend, uint8_t red, uint8_t green, uint8_t blue, uint32_t* srcBlend,
                    uint32_t* destBlend) const;

  // The primitive's own records, made on first use, as m_triangles.
  RPTriangle* OwnTriangleRecords();

  std::unique_ptr<RPTriangle[]> m_ownTriangles;
  bool m_drawing = false;  // inside Render
  // The owner's overrides, read once per drawing: every quad of a drawing
  // takes the same ones.
  PrimColorOverride m_drawOverride;

 public:
  // The trail, declared last: 7 KB of which most kinds touch only the first
  // records, so that the fields every step and drawing read share a few
  // neighbouring cache lines.
  PrimPart m_parts[kMaxParts];
};

// Turns four points in place about the x axis by pitch, then about the
// vertical axis by yaw (whole degrees): a quad drawn in the x-z plane then
// faces a camera at those angles.
void RotateQuad(C3dVector* p1, C3dVector* p2, C3dVector* p3, C3dVector* p4, int16_t yaw, int16_t pitch);
// The whole-degree direction of a ground vector: 0 along +x, 90 along +z,
// 180 for a zero vector.
int16_t GetDirectionDeg(float dx, float dz);
