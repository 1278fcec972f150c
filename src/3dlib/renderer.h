#pragma once
// The renderer: pools of render primitives that the frame's code fills and
// queues, draw lists by kind, and one flush per frame between BeginScene and
// EndScene in a fixed order with fixed states. Consecutive primitives of a
// list with the same texture and states go to the device as one draw call.
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "3dmath/math3d.h"

struct C3dRay;
class CTexture;
class CSpriteAtlas;
struct SprImg;
class CBitmapRes;
namespace plat {
class IGfxDevice;
}

// Pre-transformed vertex: screen x, y, depth 0..1, reciprocal view depth,
// diffuse and specular ARGB (specular alpha is the fog factor), one uv pair.
struct D3DTLVERTEX {
  float sx, sy, sz, rhw;
  uint32_t color, specular;
  float tu, tv;
};
static_assert(sizeof(D3DTLVERTEX) == 32);

// The same with a second texture-coordinate pair (the ground's light map).
struct D3DTLVERTEX2 {
  float sx, sy, sz, rhw;
  uint32_t color, specular;
  float tu, tv, tu2, tv2;
};
static_assert(sizeof(D3DTLVERTEX2) == 40);

struct RPFace {
  RPFace();
  void AllocVertices(int triangleCount);
  void FreeVertices();
  void Draw(plat::IGfxDevice* device);

  D3DTLVERTEX* verts = nullptr;
  int32_t numVerts = 0;
  CTexture* texture = nullptr;
  uint16_t* indices = nullptr;
  int32_t numIndices = 0;
  uint8_t reserved = 0;
  uint32_t srcAlphaMode = 0;
  uint32_t destAlphaMode = 0;
  uint32_t mtPreset = 0;
  uint32_t primType = 4;
};

struct RPQuadFace : RPFace {
  RPQuadFace();
  RPQuadFace(const RPQuadFace&) = delete;
  RPQuadFace& operator=(const RPQuadFace&) = delete;
  void SetVertexPosition(int index, float x, float y, float z, float rhw);
  D3DTLVERTEX verts4[4];
};

struct RPLmQuadFace {
  RPLmQuadFace();
  RPLmQuadFace(const RPLmQuadFace&) = delete;
  RPLmQuadFace& operator=(const RPLmQuadFace&) = delete;
  D3DTLVERTEX2* verts;
  int32_t numVerts = 4;
  uint16_t* indices = nullptr;
  int32_t numIndices = 0;
  CTexture* texture = nullptr;
  CTexture* lightmap = nullptr;
  uint32_t primType = 5;
  D3DTLVERTEX2 verts4[4];
};

struct RPTriangle {
  D3DTLVERTEX verts[3];
  CTexture* texture = nullptr;
  uint32_t srcAlphaMode = 0;
  uint32_t destAlphaMode = 0;
};

// Queueing flags.
inline constexpr uint32_t kRpBlended = 0x1;
inline constexpr uint32_t kRpAdditive = 0x2;
inline constexpr uint32_t kRpPreset = 0x4;
inline constexpr uint32_t kRpPresetEarly = 0x8;
inline constexpr uint32_t kRpEarly = 0x100;
inline constexpr uint32_t kRpLast = 0x200;
inline constexpr uint32_t kRpGround = 0x800;
inline constexpr uint32_t kRpGroundLightmap = 0x1000;
inline constexpr uint32_t kRpInterface = 0x201;

// Process-wide values the flush and the fog set-up read.
// The light-map switch: 1 draws the ground with its light maps. A 32-bit
// word, 0 or 1, because the "/lightmap" chat command and the options keep it
// as their switch.
extern int32_t g_bLightmap;
extern float g_fogStart;  // fractions 0..1 of the depth range
extern float g_fogEnd;
extern uint32_t g_fogColor;
extern float g_fogDensity;
// Sprite scales published by SetViewport (actors and the camera view read them).
extern float g_screenSpriteScale;
extern float g_actorSpriteScale;
extern float g_cameraSpriteScale;

// The depth-buffer value of a vertex from its reciprocal depth (inline: the
// primitives call it for every vertex they queue).
inline float RhwToDepth(float rhw) { return (1.0f / rhw - 10.0f) * 1.0067114f * rhw; }

class CRenderer {
 public:
  CRenderer(int pixelFormat, plat::IGfxDevice* device);
  ~CRenderer();
  CRenderer(const CRenderer&) = delete;
  CRenderer& operator=(const CRenderer&) = delete;

  // Primitive records, valid until the frame's lists are cleared.
  RPFace* GetRP();
  RPQuadFace* GetQuadRP();
  RPLmQuadFace* GetLmRP();
  D3DTLVERTEX* GetTempVertices(int count);
  void AddRP(RPFace* rp, uint32_t flags);
  void AddTriangleRP(RPTriangle* triangle, uint32_t flags);
  void AddLmRP(RPLmQuadFace* rp, int pass);
  // Triangle records for objects that rebuild their triangles every frame
  // (the effect primitives), shared so that a thousand of them touch one warm
  // run of memory instead of a record array each. BeginTriangleRun hands out
  // `capacity` contiguous records (null above kMaxTriangleRun); EndTriangleRun
  // keeps the records that faces queued since then point into and gives the
  // rest to the next run. Records keep what their last writer left; valid
  // until the frame's lists are cleared.
  static constexpr int kMaxTriangleRun = 512;
  RPTriangle* BeginTriangleRun(int capacity);
  void EndTriangleRun();

  // Draws the faces at once, in order, on the device's current target with
  // the interface states: each face blended by its own source and destination
  // factors (no blending where both are 0), its texture on stage 0 (none:
  // untextured), no depth test, no fog, texels of alpha 0 skipped. For
  // pictures drawn into a texture (render_to_texture.h) between their own
  // BeginScene and EndScene.
  void DrawFacesNow(const std::vector<RPFace*>& faces);

  // Frame.
  void ClearBackground();
  void ClearScreen(bool black);
  bool DrawScene();
  void FlushRenderLists();
  void ClearRenderLists();
  void Present(bool wait);
  bool LockBackBuffer();
  void UnlockBackBuffer();
  void SaveScreen();
  void RestoreScreen();

  // States.
  void SetFog(bool on);
  void ApplyFogSettings();
  void SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient);
  void SetTexturePreset(uint32_t kind);

  // Viewport and projection.
  void SetViewport(int width, int height);
  void SetGuardRect(float left, float right, float top, float bottom);
  void ProjectVertex(const C3dVector& p, const C3dMatrix& view, D3DTLVERTEX* out) const;
  // A point through the view matrix and the projection: screen pixels and
  // the reciprocal depth (inline: called for every queued vertex).
  void ProjectPoint(const C3dVector& p, const C3dMatrix& view, float* x, float* y, float* rhw) const {
    const float* m = view.m;
    const float vx = p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9];
    const float vy = p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10];
    const float vz = p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11];
    const float r = 1.0f / vz;
    *rhw = r;
    *x = vx * r * m_hpc + static_cast<float>(m_xCenter);
    *y = vy * r * m_vpc + static_cast<float>(m_yCenter);
  }
  void ProjectPointToTarget(const C3dVector& p, const C3dMatrix& view, float* x, float* y, float* rhw, int targetWidth,
                            int targetHeight) const;
  void ScreenToRay(float x, float y, const C3dVector& eye, const C3dMatrix& viewToWorld, C3dRay* ray) const;
  float GetSpriteScale(float rhw) const { return m_hpc * rhw / 7.0f; }
  float GetScaleX() const { return m_xScale; }
  float GetScaleY() const { return m_yScale; }

  // Sprite atlas (sprite_atlas.h): uv receives (u0, v0, u1, v1).
  CTexture* FindSpriteTexture(const SprImg* image, const uint32_t* palette, float uv[4]);
  CTexture* GetSpriteTexture(const SprImg* image, const uint32_t* palette, float uv[4]);
  void PurgeSpriteTextures();
  void FreeSpriteTextures();
  CSpriteAtlas* GetSpriteAtlas() { return m_spriteAtlas.get(); }

  // Screenshots (screenshot.cpp): new JPEG files of the back buffer (false
  // when anything, a link too, has the name); stamp may be null. rect is
  // left, top, right, bottom in back-buffer pixels.
  bool SaveScreenshot(const char* path, const CBitmapRes* stamp);
  bool SaveScreenRegion(const char* path, const int rect[4]);

  // Frame overlays (overlays.cpp), once per drawn game-mode frame.
  void DrawOverlays();
  void DrawGameGrade();
  void DrawTeamScores();

  // A texture being destroyed must no longer count as bound.
  void ForgetTexture(const CTexture* texture);

  // Read access.
  plat::IGfxDevice* GetDevice() const { return m_device; }
  int GetPixelFormat() const { return m_pixelFormat; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetCenterX() const { return m_xCenter; }
  int GetCenterY() const { return m_yCenter; }
  float GetHpc() const { return m_hpc; }
  float GetVpc() const { return m_vpc; }
  float GetGuardLeft() const { return m_guardLeft; }
  float GetGuardRight() const { return m_guardRight; }
  float GetGuardTop() const { return m_guardTop; }
  float GetGuardBottom() const { return m_guardBottom; }
  uint32_t GetFrameCount() const { return m_frameCount; }
  uint32_t GetFps() const { return m_fps; }
  size_t PoolSize() const { return m_rpPool.size(); }
  // The back-buffer snapshot of the last lock (pointer valid only while locked).
  uint8_t* m_lpSurfacePtr = nullptr;
  uint32_t m_dwBitCount = 32;
  uint32_t m_lPitch = 0;

  uint32_t m_bgColor = 0;
  float m_viewDir[3] = {0, 0, 1};

 private:
  using Keyed = std::pair<float, RPFace*>;
  void DrawList(const std::vector<RPFace*>& list, bool presets);
  void DrawKeyed(std::vector<Keyed>& list);
  void DrawLmList();
  void BindTexture(int stage, CTexture* texture);
  // Batching: faces appended while they share the batch's texture and states.
  bool CanJoin(const RPFace* rp) const;
  void BeginBatch(RPFace* rp);
  void AppendToBatch(const RPFace* rp);
  void FlushBatch();
  // Joins rp to the open batch or starts a new one (binding its texture and,
  // with m_batchPresets, its preset and blend factors).
  void DrawFace(RPFace* rp);
  void ApplyVertexFog(uint8_t* vertices, int count, size_t stride) const;

  plat::IGfxDevice* m_device;
  int m_pixelFormat;
  std::unique_ptr<CSpriteAtlas> m_spriteAtlas;  // whole renderer lifetime

  // Viewport values.
  float m_hpc = 0, m_vpc = 0, m_hratio = 0, m_vratio = 0, m_aspect = 0, m_xScale = 1, m_yScale = 1;
  int m_xCenter = 0, m_yCenter = 0, m_width = 0, m_height = 0;
  float m_guardLeft = 0, m_guardRight = 0, m_guardTop = 0, m_guardBottom = 0;

  // Frame counters (whole run).
  uint32_t m_frameCount = 0, m_fpsFrameCount = 0, m_fpsStartTick = 0, m_fps = 0;

  // Fog and bound textures (persist across frames and maps).
  bool m_fogOn = false, m_fogChanged = false, m_isVertexFog = false;
  CTexture* m_oldTexture = nullptr;
  CTexture* m_oldLmTexture = nullptr;

  // Pools: records handed out by cursor, reused every frame, never shrunk.
  std::vector<std::unique_ptr<RPFace>> m_rpPool;
  std::vector<std::unique_ptr<RPQuadFace>> m_rpQuadPool;
  std::vector<std::unique_ptr<RPLmQuadFace>> m_rpLmPool;
  size_t m_rpCursor = 0, m_rpQuadCursor = 0, m_rpLmCursor = 0;
  std::vector<D3DTLVERTEX> m_vertBuffer;
  size_t m_vertUsed = 0;
  // Triangle runs: blocks of records, the block being filled and its used
  // records, and the open run (its records, their size in bytes, and one
  // past the byte offset of the furthest vertex a queued face points to; 0
  // while none does).
  std::vector<std::unique_ptr<RPTriangle[]>> m_triangleBlocks;
  size_t m_triangleBlock = 0, m_triangleUsed = 0;
  RPTriangle* m_runStart = nullptr;
  size_t m_runBytes = 0, m_runReach = 0;

  // Draw lists, emptied every frame (capacity kept).
  std::vector<RPFace*> m_rpList, m_rpGroundList, m_rpLmGroundList, m_rpEarlyPresetList, m_rpLatePresetList,
      m_rpLastBlendList;
  std::vector<Keyed> m_rpEarlyAlphaList, m_rpAlphaList, m_rpEarlyAddList, m_rpAddList, m_rpLastAddList;
  std::vector<RPLmQuadFace*> m_rpLmList;

  // The batch being built during the flush.
  std::vector<D3DTLVERTEX> m_batchVerts;
  std::vector<D3DTLVERTEX2> m_batchVerts2;
  std::vector<uint16_t> m_batchIndices;
  RPFace* m_batchFirst = nullptr;
  int m_batchFaces = 0;
  bool m_batchPresets = false;
};

// The process-wide renderer (set by C3dDevice::InitRenderer, cleared by DeleteRenderer).
extern CRenderer* g_renderer;
