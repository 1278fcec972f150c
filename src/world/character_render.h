#pragma once
// CCharacterRender: a player-like character (body, head, up to three
// headgears, garment, shadow) for one action and frame, as a list of
// pre-transformed screen quads from the renderer's per-frame pool. Two
// variants share every layer rule:
//
//  - Render: a camera of its own (distance, pitch, yaw about the target
//    point) projecting into a target of the given size; the quads go into a
//    window's primitive list (the render-target and equipment preview
//    windows).
//  - RenderInWorld: the game view's camera projecting to the screen; the
//    quads go to the renderer (a player-like NPC).
//
// The layers are drawn in the order the layer-order file and the facing give
// (body and head, then the headgears in ascending Lua priority in front of
// them), each quad one depth step (0.000009 rhw, the world view's factor)
// behind the next before the per-layer biases. Nothing is loaded here but
// through the resource manager by the session's path builders; every Lua
// question goes through the session's bridge with its fall-back answer.
//
// Callers set the look, the action and the frame before every draw. The
// quads returned belong to the renderer's pool (valid until the frame is
// drawn); the caller frees only the list. Main thread only.

#include <cstdint>
#include <vector>

#include "3dmath/math3d.h"
#include "world/render_object.h"  // SpriteQuad, SpriteRect

class CActRes;
class CSprRes;
struct CMotion;
struct RPQuadFace;

class CCharacterRender {
 public:
  // Layers of the character (also the layer numbers of the Lua questions).
  enum Layer { kLayerBody = 0, kLayerHead = 1, kLayerBottom = 2, kLayerTop = 3, kLayerMid = 4 };

  CCharacterRender(int targetWidth, int targetHeight);
  virtual ~CCharacterRender();
  CCharacterRender(const CCharacterRender&) = delete;
  CCharacterRender& operator=(const CCharacterRender&) = delete;

  // The UI variant: appends the quads of the current look, action and frame
  // in drawing order.
  void Render(std::vector<RPQuadFace*>* out);
  // The world variant: the same through the game view; *drawn tells whether a
  // body, head or headgear quad was made; with collectPickBox the pick box
  // grows over the body and head quads. Nothing outside a map.
  void RenderInWorld(std::vector<RPQuadFace*>* out, bool collectPickBox, bool* drawn);

  // Whether the garment goes on top of the body for the current look, action
  // and frame (Lua "DrawOnTop", or "_New_DrawOnTop" with the session's
  // new-layer-table byte); true when the question fails.
  bool IsDrawOnTop() const;
  // The body's attach point below the head's for the middle headgears that
  // sit on the base body (body attach y - head attach y, else 0).
  int GetBodyHeadShiftY(const CMotion* headMotion) const;
  bool UsesBodyHeadShift(int layer) const;

  // --- The look and the camera, set by the owner.
  C3dVector m_target;  // the point looked at (UI); where the character stands (world)
  int m_job = 0;
  int m_sex = 0;
  int m_head = 0;         // hair style; the session's lookups clamp it in place
  int m_bodyPalette = 0;  // 0: the sprite's own
  int m_headPalette = 0;
  int m_accessoryBottom = 0, m_accessoryTop = 0, m_accessoryMid = 0;  // view ids, 0 none
  int m_robe = 0;                                                     // garment view id, 0 none
  // The equip locations of the headgears shown (set by the equipment
  // preview); the drawing does not read them.
  int m_bottomLocation = 0, m_topLocation = 0, m_midLocation = 0;
  int m_action = 0;  // action x 8 + direction
  int m_frame = 0;
  uint8_t m_bodyStyle = 0;  // 1: the body and garment of the job's alternate body class
  int m_costume = 0;        // body costume number
  // Added to the target size before halving: the feet are drawn at
  // ((width + adjust w) / 2, (height + adjust h) / 2).
  float m_targetAdjustW = 0.0f, m_targetAdjustH = 80.0f;
  // The body's blend value and clip offsets of the last drawn body; the
  // garment's behind pass waits until a body was drawn.
  int m_bodyBlend = -1, m_bodyClipX = -1, m_bodyClipY = -1;
  int m_targetWidth = 0, m_targetHeight = 0;
  float m_cameraDistance = 400.0f;
  float m_pitch = -45.0f;  // degrees about X
  float m_yaw = 0.0f;      // degrees about Y
  C3dVector m_up{0, 1, 0};
  // World variant: the screen rectangle of the body and head quads and the
  // anchor's rhw; the projected anchor.
  SpriteRect m_pickBox;
  float m_pickDepth = 0.0f;
  float m_screenX = 0.0f, m_screenY = 0.0f;
  uint8_t m_drawShadow = 1;

 private:
  struct Deferred {
    SpriteQuad quad;
    const uint32_t* palette = nullptr;
    int blend = 0;
  };
  struct DrawState;

  void Draw(DrawState& st);
  void DrawLayer(DrawState& st, int layer);
  // The quad of a clip at the anchor, offsets (dx, dy) added; false when it
  // lies wholly off the screen.
  bool ComputeClipQuad(const DrawState& st, const CSprClip& clip, const SprImg& image, float dx, float dy,
                       SpriteQuad* out) const;
  void DrawGarment(DrawState& st, int pass);
  void MakeShadowQuad(DrawState& st, float factor);
  void Append(DrawState& st, const SpriteQuad& quad, const uint32_t* palette, int blend);
  int LayerViewId(int layer) const;
  int Direction() const;
};
