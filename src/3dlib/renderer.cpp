#include "3dlib/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/device.h"
#include "3dlib/engine_host.h"
#include "3dlib/sprite_atlas.h"
#include "3dlib/texture.h"
#include "3dmath/math3d.h"
#include "platform/clock.h"
#include "platform/gfx_device.h"
#include "platform/gfx_triangles.h"

namespace d3d = plat::d3d;

int32_t g_bLightmap = 1;
float g_fogStart = 0.0f;
float g_fogEnd = 1.0f;
uint32_t g_fogColor = 0;
float g_fogDensity = 0.0f;
float g_screenSpriteScale = 1.0f;
float g_actorSpriteScale = 0.16f;
float g_cameraSpriteScale = 0.16f;
CRenderer* g_renderer = nullptr;

namespace {
constexpr size_t kStartFaces = 1024;
constexpr size_t kStartQuads = 512;
constexpr size_t kStartLmQuads = 8192;
constexpr size_t kStartVertices = 10240;
constexpr size_t kMaxTempVertices = size_t{1} << 24;
// Records per block of triangle runs (about 900 KB).
constexpr size_t kTriangleBlock = 8192;
constexpr uint32_t kMaxBatchVertices = 65535;

bool Mergeable(uint32_t type) { return plat::IsTriangleType(type); }

// Appends the triangles of a list, strip or fan (indexed when it has indices)
// as a triangle list; indices past the face's vertices drop their triangle.
void AppendTriangles(std::vector<uint16_t>& out, uint32_t type, const uint16_t* indices, int numIndices, int numVerts,
                     uint32_t base) {
  const bool indexed = indices && numIndices > 0;
  plat::AppendTriangleList(out, type, indexed ? indices : nullptr, indexed ? static_cast<uint32_t>(numIndices) : 0u,
                           static_cast<uint32_t>(std::max(numVerts, 0)), base);
}
}  // namespace

// --- records --------------------------------------------------------------

RPFace::RPFace() = default;

void RPFace::AllocVertices(int triangleCount) {
  const size_t n = triangleCount > 0 ? static_cast<size_t>(triangleCount) * 3 : 0;
  verts = new D3DTLVERTEX[n]();
  for (size_t i = 0; i < n; ++i) verts[i].specular = 0xFF000000u;
}

void RPFace::FreeVertices() {
  delete[] verts;
  verts = nullptr;
}

void RPFace::Draw(plat::IGfxDevice* device) {
  if (!device || numVerts <= 0 || !verts) return;
  if (numIndices > 0 && indices)
    device->DrawIndexedPrimitive(primType, d3d::kFvfTLVertex, verts, numVerts, indices, numIndices);
  else
    device->DrawPrimitive(primType, d3d::kFvfTLVertex, verts, numVerts);
}

RPQuadFace::RPQuadFace() {
  verts = verts4;
  numVerts = 4;
  primType = d3d::kTriangleStrip;
  for (D3DTLVERTEX& v : verts4) v = {0, 0, 0, 0, 0, 0xFF000000u, 0, 0};
}

void RPQuadFace::SetVertexPosition(int index, float x, float y, float z, float rhw) {
  if (index < 0 || index > 3) return;
  verts4[index].sx = x;
  verts4[index].sy = y;
  verts4[index].sz = z;
  verts4[index].rhw = rhw;
}

RPLmQuadFace::RPLmQuadFace() : verts(verts4) {
  for (D3DTLVERTEX2& v : verts4) v = {0, 0, 0, 0, 0, 0xFF000000u, 0, 0, 0, 0};
}

// --- construction ---------------------------------------------------------

CRenderer::CRenderer(int pixelFormat, plat::IGfxDevice* device) : m_device(device), m_pixelFormat(pixelFormat) {
  m_rpPool.reserve(kStartFaces * 2);
  for (size_t i = 0; i < kStartFaces; ++i) m_rpPool.push_back(std::make_unique<RPFace>());
  for (size_t i = 0; i < kStartQuads; ++i) m_rpQuadPool.push_back(std::make_unique<RPQuadFace>());
  for (size_t i = 0; i < kStartLmQuads; ++i) m_rpLmPool.push_back(std::make_unique<RPLmQuadFace>());
  m_vertBuffer.resize(kStartVertices);
  m_fpsStartTick = plat::GetTickMs();
  m_spriteAtlas = std::make_unique<CSpriteAtlas>();
  for (auto* list :
       {&m_rpList, &m_rpGroundList, &m_rpLmGroundList, &m_rpEarlyPresetList, &m_rpLatePresetList, &m_rpLastBlendList})
    list->reserve(4096);
  for (auto* list : {&m_rpEarlyAlphaList, &m_rpAlphaList, &m_rpEarlyAddList, &m_rpAddList, &m_rpLastAddList})
    list->reserve(4096);
  m_rpLmList.reserve(8192);
  m_batchVerts.reserve(16384);
  m_batchVerts2.reserve(16384);
  m_batchIndices.reserve(65536);
}

CRenderer::~CRenderer() {
  if (g_renderer == this) g_renderer = nullptr;
}

// --- pools ----------------------------------------------------------------

RPFace* CRenderer::GetRP() {
  if (m_rpCursor == m_rpPool.size()) m_rpPool.push_back(std::make_unique<RPFace>());
  RPFace* rp = m_rpPool[m_rpCursor++].get();
  rp->numIndices = 0;
  return rp;
}

RPQuadFace* CRenderer::GetQuadRP() {
  if (m_rpQuadCursor == m_rpQuadPool.size()) m_rpQuadPool.push_back(std::make_unique<RPQuadFace>());
  return m_rpQuadPool[m_rpQuadCursor++].get();
}

RPLmQuadFace* CRenderer::GetLmRP() {
  if (m_rpLmCursor == m_rpLmPool.size()) m_rpLmPool.push_back(std::make_unique<RPLmQuadFace>());
  return m_rpLmPool[m_rpLmCursor++].get();
}

D3DTLVERTEX* CRenderer::GetTempVertices(int count) {
  if (count < 0 || static_cast<size_t>(count) > kMaxTempVertices - m_vertUsed) return nullptr;
  const size_t need = m_vertUsed + static_cast<size_t>(count);
  if (need > m_vertBuffer.size()) {
    std::vector<D3DTLVERTEX> bigger(need);
    std::copy_n(m_vertBuffer.begin(), m_vertUsed, bigger.begin());
    // Primitives of this frame that point into the old buffer follow it.
    const D3DTLVERTEX* oldBegin = m_vertBuffer.data();
    const D3DTLVERTEX* oldEnd = oldBegin + m_vertBuffer.size();
    for (size_t i = 0; i < m_rpCursor; ++i) {
      RPFace* rp = m_rpPool[i].get();
      if (rp->verts >= oldBegin && rp->verts < oldEnd) rp->verts = bigger.data() + (rp->verts - oldBegin);
    }
    m_vertBuffer.swap(bigger);
  }
  D3DTLVERTEX* out = m_vertBuffer.data() + m_vertUsed;
  m_vertUsed = need;
  return out;
}

RPTriangle* CRenderer::BeginTriangleRun(int capacity) {
  m_runStart = nullptr;
  m_runBytes = 0;
  if (capacity < 0 || capacity > kMaxTriangleRun) return nullptr;
  const size_t n = static_cast<size_t>(capacity);
  if (m_triangleBlock < m_triangleBlocks.size() && kTriangleBlock - m_triangleUsed < n) {
    ++m_triangleBlock;
    m_triangleUsed = 0;
  }
  if (m_triangleBlock == m_triangleBlocks.size()) {
    auto block = std::make_unique<RPTriangle[]>(kTriangleBlock);
    for (size_t i = 0; i < kTriangleBlock; ++i) {
      for (D3DTLVERTEX& v : block[i].verts) v.specular = 0xFF000000u;  // no fog
      block[i].srcAlphaMode = d3d::kBlendSrcAlpha;
      block[i].destAlphaMode = d3d::kBlendInvSrcAlpha;
    }
    m_triangleBlocks.push_back(std::move(block));
    m_triangleUsed = 0;
  }
  m_runStart = m_triangleBlocks[m_triangleBlock].get() + m_triangleUsed;
  m_runBytes = n * sizeof(RPTriangle);
  m_runReach = 0;
  return m_runStart;
}

void CRenderer::EndTriangleRun() {
  if (!m_runStart) return;
  // The records up to the one holding the furthest vertex stay.
  if (m_runReach > 0) m_triangleUsed += (m_runReach - 1) / sizeof(RPTriangle) + 1;
  m_runStart = nullptr;
  m_runBytes = 0;
  m_runReach = 0;
}

// --- queueing -------------------------------------------------------------

void CRenderer::ApplyVertexFog(uint8_t* vertices, int count, size_t stride) const {
  const float range = g_fogEnd - g_fogStart;
  for (int i = 0; i < count; ++i) {
    auto* v = reinterpret_cast<D3DTLVERTEX*>(vertices + static_cast<size_t>(i) * stride);
    float d = (1.0f / v->rhw - 10.0f) / 1490.0f;
    if (range != 0.0f) d = (d - g_fogStart) / range;
    if (!(d > 0.0f)) d = 0.0f;  // also a NaN from a bad rhw
    if (d > 1.0f) d = 1.0f;
    v->specular = static_cast<uint32_t>((1.0f - d) * 255.0f) << 24;
  }
}

void CRenderer::AddRP(RPFace* rp, uint32_t flags) {
  if (!rp) return;
  if (m_runStart) {
    // The open run keeps every record up to the last one a queued face
    // points into (noted here rather than searched for at its end; the
    // record count is worked out once, when the run ends).
    const uintptr_t at = reinterpret_cast<uintptr_t>(rp->verts) - reinterpret_cast<uintptr_t>(m_runStart);
    if (at < m_runBytes) m_runReach = std::max(m_runReach, at + 1);
  }
  if (m_isVertexFog && rp->verts && rp->numVerts > 0)
    ApplyVertexFog(reinterpret_cast<uint8_t*>(rp->verts), rp->numVerts, sizeof(D3DTLVERTEX));
  if (!(flags & kRpBlended)) {
    if (flags & kRpGround)
      m_rpGroundList.push_back(rp);
    else if (flags & kRpGroundLightmap)
      m_rpLmGroundList.push_back(rp);
    else
      m_rpList.push_back(rp);
    return;
  }
  if (flags & kRpPreset) {
    (flags & kRpPresetEarly ? m_rpEarlyPresetList : m_rpLatePresetList).push_back(rp);
    return;
  }
  const bool two = rp->verts && rp->numVerts >= 2;
  const float rhw0 = rp->verts && rp->numVerts >= 1 ? rp->verts[0].rhw : 0.0f;
  const float meanKey = two ? (rhw0 - rp->verts[1].rhw) * 0.5f + rp->verts[1].rhw : rhw0;
  if (flags & kRpAdditive) {
    if (flags & kRpEarly)
      m_rpEarlyAddList.emplace_back(meanKey, rp);
    else if (flags & kRpLast)
      m_rpLastAddList.emplace_back(meanKey, rp);
    else
      m_rpAddList.emplace_back(meanKey, rp);
    return;
  }
  if (flags & kRpEarly)
    m_rpEarlyAlphaList.emplace_back(meanKey, rp);
  else if (flags & kRpLast)
    m_rpLastBlendList.push_back(rp);  // drawn in the order of adding
  else
    m_rpAlphaList.emplace_back(rhw0, rp);
}

void CRenderer::AddTriangleRP(RPTriangle* triangle, uint32_t flags) {
  if (!triangle) return;
  RPFace* rp = GetRP();
  rp->verts = triangle->verts;
  rp->numVerts = 3;
  rp->numIndices = 0;
  rp->primType = d3d::kTriangleList;
  rp->texture = triangle->texture;
  rp->srcAlphaMode = triangle->srcAlphaMode;
  rp->destAlphaMode = triangle->destAlphaMode;
  rp->mtPreset = 0;
  AddRP(rp, flags);
}

void CRenderer::AddLmRP(RPLmQuadFace* rp, int pass) {
  if (!rp || pass != 0) return;
  if (m_isVertexFog && rp->verts && rp->numVerts > 0)
    ApplyVertexFog(reinterpret_cast<uint8_t*>(rp->verts), rp->numVerts, sizeof(D3DTLVERTEX2));
  m_rpLmList.push_back(rp);
}

// --- frame ----------------------------------------------------------------

void CRenderer::ClearBackground() {
  if (m_device) m_device->Clear(d3d::kClearTarget | d3d::kClearZBuffer | d3d::kClearStencil, m_bgColor, 1.0f, 0);
}

void CRenderer::ClearScreen(bool black) {
  if (!m_device) return;
  if (black)
    m_device->Clear(d3d::kClearTarget | d3d::kClearZBuffer | d3d::kClearStencil, 0xFF000000u, 1.0f, 0);
  else
    m_device->Clear(d3d::kClearZBuffer, 0, 1.0f, 0);
}

bool CRenderer::DrawScene() {
  auto mark = [](int line) {
    if (g_3dHost.setLastPosition) g_3dHost.setLastPosition("3dlib\\Renderer", line);
  };
  if (!m_device || !m_device->BeginScene()) {
    ClearRenderLists();
    return false;
  }
  mark(695);
  FlushRenderLists();
  mark(697);
  ClearRenderLists();
  mark(698);
  m_device->EndScene();
  mark(700);
  return true;
}

void CRenderer::BindTexture(int stage, CTexture* texture) {
  CTexture*& remembered = stage == 0 ? m_oldTexture : m_oldLmTexture;
  if (texture == remembered) return;
  remembered = texture;
  m_device->SetTexture(stage, texture ? texture->GetGfxTexture() : nullptr);
}

void CRenderer::ForgetTexture(const CTexture* texture) {
  if (!texture) return;
  if (m_oldTexture == texture) m_oldTexture = nullptr;
  if (m_oldLmTexture == texture) m_oldLmTexture = nullptr;
}

bool CRenderer::CanJoin(const RPFace* rp) const {
  const RPFace* first = m_batchFirst;
  if (!first || rp->texture != first->texture || !Mergeable(rp->primType) || !Mergeable(first->primType)) return false;
  if (m_batchPresets && (rp->mtPreset != first->mtPreset || rp->srcAlphaMode != first->srcAlphaMode ||
                         rp->destAlphaMode != first->destAlphaMode))
    return false;
  const size_t used = m_batchFaces > 1 ? m_batchVerts.size() : static_cast<size_t>(first->numVerts);
  return rp->verts && rp->numVerts > 0 && used + static_cast<size_t>(rp->numVerts) <= kMaxBatchVertices;
}

void CRenderer::BeginBatch(RPFace* rp) {
  m_batchFirst = rp;
  m_batchFaces = 1;
}

void CRenderer::AppendToBatch(const RPFace* rp) {
  if (m_batchFaces == 1) {
    // The second face: only now is the first one copied into the batch.
    m_batchVerts.clear();
    m_batchIndices.clear();
    const RPFace* first = m_batchFirst;
    m_batchVerts.insert(m_batchVerts.end(), first->verts, first->verts + first->numVerts);
    AppendTriangles(m_batchIndices, first->primType, first->indices, first->numIndices, first->numVerts, 0);
  }
  const uint32_t base = static_cast<uint32_t>(m_batchVerts.size());
  m_batchVerts.insert(m_batchVerts.end(), rp->verts, rp->verts + rp->numVerts);
  AppendTriangles(m_batchIndices, rp->primType, rp->indices, rp->numIndices, rp->numVerts, base);
  ++m_batchFaces;
}

void CRenderer::FlushBatch() {
  if (m_batchFaces == 1) {
    m_batchFirst->Draw(m_device);
  } else if (m_batchFaces > 1 && !m_batchIndices.empty()) {
    m_device->DrawIndexedPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, m_batchVerts.data(),
                                   static_cast<uint32_t>(m_batchVerts.size()), m_batchIndices.data(),
                                   static_cast<uint32_t>(m_batchIndices.size()));
  }
  m_batchFirst = nullptr;
  m_batchFaces = 0;
}

void CRenderer::DrawFace(RPFace* rp) {
  if (!rp) return;
  if (m_batchFaces > 0 && CanJoin(rp)) {
    AppendToBatch(rp);
    return;
  }
  FlushBatch();
  BindTexture(0, rp->texture);
  if (m_batchPresets) {
    SetTexturePreset(rp->mtPreset);
    m_device->SetRenderState(d3d::kRsSrcBlend, rp->srcAlphaMode);
    m_device->SetRenderState(d3d::kRsDestBlend, rp->destAlphaMode);
  }
  if (rp->numVerts <= 0 || !rp->verts) return;
  BeginBatch(rp);
}

void CRenderer::DrawList(const std::vector<RPFace*>& list, bool presets) {
  m_batchPresets = presets;
  for (RPFace* rp : list) DrawFace(rp);
  FlushBatch();
  if (presets) SetTexturePreset(0);
}

void CRenderer::DrawKeyed(std::vector<Keyed>& list) {
  std::sort(list.begin(), list.end(), [](const Keyed& a, const Keyed& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const RPFace*>()(a.second, b.second);
  });
  m_batchPresets = false;
  for (const Keyed& k : list) DrawFace(k.second);
  FlushBatch();
}

void CRenderer::DrawLmList() {
  std::sort(m_rpLmList.begin(), m_rpLmList.end(), [](const RPLmQuadFace* a, const RPLmQuadFace* b) {
    if (a->texture != b->texture) return std::less<const CTexture*>()(a->texture, b->texture);
    return std::less<const CTexture*>()(a->lightmap, b->lightmap);
  });
  const RPLmQuadFace* first = nullptr;
  int faces = 0;
  auto flush = [&] {
    if (faces == 1) {
      if (first->numIndices > 0 && first->indices)
        m_device->DrawIndexedPrimitive(first->primType, d3d::kFvfTLVertex2, first->verts, first->numVerts,
                                       first->indices, first->numIndices);
      else
        m_device->DrawPrimitive(first->primType, d3d::kFvfTLVertex2, first->verts, first->numVerts);
    } else if (faces > 1 && !m_batchIndices.empty()) {
      m_device->DrawIndexedPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex2, m_batchVerts2.data(),
                                     static_cast<uint32_t>(m_batchVerts2.size()), m_batchIndices.data(),
                                     static_cast<uint32_t>(m_batchIndices.size()));
    }
    first = nullptr;
    faces = 0;
  };
  auto append = [&](const RPLmQuadFace* rp) {
    const uint32_t base = static_cast<uint32_t>(m_batchVerts2.size());
    m_batchVerts2.insert(m_batchVerts2.end(), rp->verts, rp->verts + rp->numVerts);
    AppendTriangles(m_batchIndices, rp->primType, rp->indices, rp->numIndices, rp->numVerts, base);
  };
  for (RPLmQuadFace* rp : m_rpLmList) {
    if (!rp) continue;
    const bool drawable = rp->verts && rp->numVerts > 0;
    if (faces > 0 && drawable && rp->texture == first->texture && rp->lightmap == first->lightmap &&
        Mergeable(rp->primType) && Mergeable(first->primType) &&
        (faces > 1 ? m_batchVerts2.size() : static_cast<size_t>(first->numVerts)) + rp->numVerts <= kMaxBatchVertices) {
      if (faces == 1) {
        m_batchVerts2.clear();
        m_batchIndices.clear();
        append(first);
      }
      append(rp);
      ++faces;
      continue;
    }
    if (faces > 0) flush();
    BindTexture(0, rp->texture);
    BindTexture(1, rp->lightmap);
    if (!drawable) continue;
    first = rp;
    faces = 1;
  }
  if (faces > 0) flush();
}

void CRenderer::FlushRenderLists() {
  plat::IGfxDevice& d = *m_device;
  auto rs = [&d](uint32_t state, uint32_t value) { d.SetRenderState(state, value); };
  auto tss = [&d](uint32_t stage, uint32_t state, uint32_t value) { d.SetTextureStageState(stage, state, value); };
  auto byTexture = [](const RPFace* a, const RPFace* b) {
    return std::less<const CTexture*>()(a->texture, b->texture);
  };

  tss(0, d3d::kTssMipFilter, d3d::kMipLinear);
  ApplyFogSettings();
  tss(0, d3d::kTssColorOp, d3d::kTopModulate);
  tss(0, d3d::kTssAlphaOp, d3d::kTopModulate);
  tss(1, d3d::kTssColorOp, d3d::kTopDisable);
  tss(1, d3d::kTssAlphaOp, d3d::kTopDisable);
  rs(d3d::kRsFogEnable, m_fogOn ? 1 : 0);
  rs(d3d::kRsAlphaRef, 207);
  rs(d3d::kRsAlphaTestEnable, 1);
  rs(d3d::kRsAlphaBlendEnable, 0);
  rs(d3d::kRsZEnable, 1);
  rs(d3d::kRsZWriteEnable, 1);

  std::sort(m_rpList.begin(), m_rpList.end(), byTexture);
  DrawList(m_rpList, false);
  if (m_oldLmTexture) {
    d.SetTexture(1, nullptr);
    m_oldLmTexture = nullptr;
  }

  rs(d3d::kRsAmbient, 0xFFFFFFFFu);
  rs(d3d::kRsCullMode, d3d::kCullCw);
  // The ground's surfaces carry opaque black as their vertex colour: their
  // texture is taken as it is, and the light maps alone shade it.
  tss(0, d3d::kTssColorOp, d3d::kTopSelectArg1);
  if (!g_bLightmap) {
    std::sort(m_rpGroundList.begin(), m_rpGroundList.end(), byTexture);
    DrawList(m_rpGroundList, false);
    tss(0, d3d::kTssColorOp, d3d::kTopModulate);
  } else if (g_bTwoStageLightmap) {
    rs(d3d::kRsColorKeyEnable, 0);
    tss(1, d3d::kTssColorOp, d3d::kTopModulateAlphaAddColor);
    DrawLmList();
    rs(d3d::kRsColorKeyEnable, 1);
    tss(1, d3d::kTssColorOp, d3d::kTopDisable);
    tss(0, d3d::kTssColorOp, d3d::kTopModulate);
  } else {
    std::sort(m_rpGroundList.begin(), m_rpGroundList.end(), byTexture);
    DrawList(m_rpGroundList, false);
    rs(d3d::kRsColorKeyEnable, 0);
    tss(0, d3d::kTssColorOp, d3d::kTopSelectArg1);
    tss(0, d3d::kTssAlphaOp, d3d::kTopSelectArg1);
    rs(d3d::kRsAlphaBlendEnable, 1);
    rs(d3d::kRsAlphaRef, 1);
    rs(d3d::kRsSrcBlend, d3d::kBlendOne);
    rs(d3d::kRsDestBlend, d3d::kBlendSrcAlpha);
    std::sort(m_rpLmGroundList.begin(), m_rpLmGroundList.end(), byTexture);
    DrawList(m_rpLmGroundList, false);
    rs(d3d::kRsColorKeyEnable, 1);
    tss(0, d3d::kTssColorOp, d3d::kTopModulate);
    tss(0, d3d::kTssAlphaOp, d3d::kTopModulate);
    rs(d3d::kRsAlphaBlendEnable, 0);
    rs(d3d::kRsAlphaRef, 207);
  }

  rs(d3d::kRsColorKeyEnable, 0);
  rs(d3d::kRsAmbient, 0);
  rs(d3d::kRsCullMode, d3d::kCullNone);
  rs(d3d::kRsAlphaRef, 1);
  rs(d3d::kRsAlphaBlendEnable, 1);

  const uint32_t fog = d.GetRenderState(d3d::kRsFogEnable);
  const uint32_t zwrite = d.GetRenderState(d3d::kRsZWriteEnable);
  rs(d3d::kRsFogEnable, 0);
  rs(d3d::kRsZWriteEnable, 0);
  rs(d3d::kRsSrcBlend, d3d::kBlendOne);
  rs(d3d::kRsDestBlend, d3d::kBlendOne);
  DrawList(m_rpEarlyPresetList, true);
  rs(d3d::kRsFogEnable, fog);
  rs(d3d::kRsZWriteEnable, zwrite);

  rs(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
  rs(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
  DrawKeyed(m_rpEarlyAlphaList);
  rs(d3d::kRsSrcBlend, d3d::kBlendOne);
  rs(d3d::kRsDestBlend, d3d::kBlendOne);
  DrawKeyed(m_rpEarlyAddList);

  rs(d3d::kRsZWriteEnable, 0);
  rs(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
  rs(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
  DrawKeyed(m_rpAlphaList);

  rs(d3d::kRsFogEnable, 0);
  rs(d3d::kRsSrcBlend, d3d::kBlendOne);
  rs(d3d::kRsDestBlend, d3d::kBlendOne);
  DrawKeyed(m_rpAddList);
  DrawList(m_rpLatePresetList, true);

  rs(d3d::kRsZEnable, 0);
  rs(d3d::kRsSrcBlend, d3d::kBlendOne);
  rs(d3d::kRsDestBlend, d3d::kBlendOne);
  DrawKeyed(m_rpLastAddList);
  rs(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
  rs(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
  DrawList(m_rpLastBlendList, false);
  rs(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
  rs(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
  tss(0, d3d::kTssMipFilter, d3d::kMipNone);
}

void CRenderer::DrawFacesNow(const std::vector<RPFace*>& faces) {
  plat::IGfxDevice& d = *m_device;
  d.SetTextureStageState(0, d3d::kTssColorOp, d3d::kTopModulate);
  d.SetTextureStageState(0, d3d::kTssAlphaOp, d3d::kTopModulate);
  d.SetTextureStageState(1, d3d::kTssColorOp, d3d::kTopDisable);
  d.SetTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopDisable);
  d.SetRenderState(d3d::kRsFogEnable, 0);
  d.SetRenderState(d3d::kRsZEnable, 0);
  d.SetRenderState(d3d::kRsZWriteEnable, 0);
  d.SetRenderState(d3d::kRsCullMode, d3d::kCullNone);
  d.SetRenderState(d3d::kRsAlphaTestEnable, 1);
  d.SetRenderState(d3d::kRsAlphaRef, 1);
  m_batchPresets = true;
  for (RPFace* rp : faces) {
    if (!rp) continue;
    const bool blended = rp->srcAlphaMode != 0 || rp->destAlphaMode != 0;
    if (blended != (d.GetRenderState(d3d::kRsAlphaBlendEnable) != 0)) {
      FlushBatch();
      d.SetRenderState(d3d::kRsAlphaBlendEnable, blended ? 1 : 0);
    }
    DrawFace(rp);
  }
  FlushBatch();
  SetTexturePreset(0);
}

void CRenderer::ClearRenderLists() {
  if (g_3dHost.deletePendingEffects) g_3dHost.deletePendingEffects();
  for (auto* list :
       {&m_rpList, &m_rpGroundList, &m_rpLmGroundList, &m_rpEarlyPresetList, &m_rpLatePresetList, &m_rpLastBlendList})
    list->clear();
  for (auto* list : {&m_rpEarlyAlphaList, &m_rpAlphaList, &m_rpEarlyAddList, &m_rpAddList, &m_rpLastAddList})
    list->clear();
  m_rpLmList.clear();
  m_vertUsed = 0;
  m_rpCursor = m_rpQuadCursor = m_rpLmCursor = 0;
  m_triangleBlock = m_triangleUsed = 0;
  m_runStart = nullptr;
}

void CRenderer::Present(bool wait) {
  ++m_frameCount;
  const uint32_t now = plat::GetTickMs();
  if (now - m_fpsStartTick >= 1000) {
    m_fpsStartTick = now;
    m_fps = m_fpsFrameCount;
    m_fpsFrameCount = 0;
  } else {
    ++m_fpsFrameCount;
  }
  // The snapshot's layout is known without locking: presenting never reads
  // the back buffer back. Its pointer is only valid inside LockBackBuffer.
  if (m_device) {
    m_dwBitCount = 32;
    m_lPitch = m_device->Width() * 4;
  }
  if (g_3dDevice.Flip(wait) < 0) g_3dDevice.RestoreScreen();
}

bool CRenderer::LockBackBuffer() {
  plat::GfxBackBufferLock lock;
  if (!m_device || !m_device->LockBackBuffer(&lock, false)) return false;
  m_lpSurfacePtr = lock.bits;
  m_dwBitCount = lock.bitCount;
  m_lPitch = lock.pitch;
  return true;
}

void CRenderer::UnlockBackBuffer() {
  if (m_device) m_device->UnlockBackBuffer();
  m_lpSurfacePtr = nullptr;
}

void CRenderer::SaveScreen() { g_3dDevice.SaveScreen(); }

void CRenderer::RestoreScreen() { g_3dDevice.RestoreScreen(); }

// --- states ---------------------------------------------------------------

void CRenderer::SetFog(bool on) {
  m_isVertexFog = m_device && (m_device->Caps().rasterCaps & d3d::kRasterFogVertex) != 0;
  m_fogOn = on;
  if (m_device) m_device->SetRenderState(d3d::kRsFogEnable, on ? 1 : 0);
  m_fogChanged = true;
}

void CRenderer::ApplyFogSettings() {
  if (!m_fogChanged) return;
  if (m_fogOn && m_device) {
    const float nearPlane = g_fogStart * 1490.0f + 10.0f, farPlane = g_fogEnd * 1490.0f + 10.0f;
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_device->SetTransform(d3d::kTransformWorld, identity);
    m_device->SetTransform(d3d::kTransformView, identity);
    float projection[16];
    if (SetProjectionMatrix(projection, 0.26179934f, m_aspect, 10.0f, 1500.0f) == k3dOk)
      m_device->SetTransform(d3d::kTransformProjection, projection);
    m_device->SetRenderState(d3d::kRsFogColor, g_fogColor);
    if (m_isVertexFog) {
      auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
      };
      m_device->SetRenderState(d3d::kRsFogStart, bits(nearPlane));
      m_device->SetRenderState(d3d::kRsFogEnd, bits(farPlane));
      m_device->SetRenderState(d3d::kRsFogDensity, bits(g_fogDensity));
      m_device->SetRenderState(d3d::kRsFogTableMode, d3d::kFogNone);
      m_device->SetRenderState(d3d::kRsFogVertexMode, d3d::kFogLinear);
      m_device->SetRenderState(d3d::kRsRangeFogEnable, 1);
    } else {
      m_device->SetRenderState(d3d::kRsFogEnable, 0);
    }
  }
  m_fogChanged = false;
}

void CRenderer::SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient) {
  if (!m_device) return;
  plat::GfxLight light;
  light.direction[0] = -direction.x;
  light.direction[1] = -direction.y;
  light.direction[2] = -direction.z;
  const float d[4] = {diffuse.x, diffuse.y, diffuse.z, 255.0f}, a[4] = {ambient.x, ambient.y, ambient.z, 255.0f};
  std::copy(d, d + 4, light.diffuse);
  std::copy(a, a + 4, light.ambient);
  m_device->SetLight(0, light);
  m_device->LightEnable(0, true);
}

void CRenderer::SetTexturePreset(uint32_t kind) {
  if (kind > 15 || !m_device) return;
  struct Preset {
    uint32_t colorOp0, colorArg0, alphaOp0, colorOp1, colorArg1;  // colorOp1 0: stage 1 off
  };
  constexpr uint32_t T = d3d::kTaTexture;
  static const Preset presets[16] = {
      {d3d::kTopModulate, T, d3d::kTopModulate, 0, 0},
      {d3d::kTopModulate, T, d3d::kTopSelectArg1, 0, 0},
      {d3d::kTopModulate, T, d3d::kTopSelectArg1, 0, 0},
      {d3d::kTopAdd, T, d3d::kTopSelectArg2, 0, 0},
      {d3d::kTopBlendTextureAlpha, T, d3d::kTopSelectArg2, 0, 0},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopModulate, T},
      {d3d::kTopModulate, T | d3d::kTaComplement, d3d::kTopSelectArg2, d3d::kTopModulate, T | d3d::kTaComplement},
      {d3d::kTopSelectArg1, T, d3d::kTopSelectArg1, d3d::kTopModulate, T | d3d::kTaAlphaReplicate},
      {d3d::kTopModulate, T, d3d::kTopSelectArg1, d3d::kTopAdd, T},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopBlendTextureAlpha, T},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopBlendDiffuseAlpha, T},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopAdd, T},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopAdd, T | d3d::kTaComplement},
      {d3d::kTopAdd, T, d3d::kTopSelectArg1, d3d::kTopModulate, T},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopModulate2x, T},
      {d3d::kTopModulate, T, d3d::kTopSelectArg2, d3d::kTopAddSigned, T},
  };
  const Preset& p = presets[kind];
  plat::IGfxDevice& d = *m_device;
  d.SetTextureStageState(0, d3d::kTssTexCoordIndex, 0);
  d.SetTextureStageState(0, d3d::kTssColorOp, p.colorOp0);
  d.SetTextureStageState(0, d3d::kTssColorArg1, p.colorArg0);
  d.SetTextureStageState(0, d3d::kTssColorArg2, d3d::kTaDiffuse);
  d.SetTextureStageState(0, d3d::kTssAlphaOp, p.alphaOp0);
  d.SetTextureStageState(0, d3d::kTssAlphaArg1, d3d::kTaTexture);
  d.SetTextureStageState(0, d3d::kTssAlphaArg2, d3d::kTaDiffuse);
  if (p.colorOp1 == 0) {
    d.SetTextureStageState(1, d3d::kTssColorOp, d3d::kTopDisable);
    d.SetTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopDisable);
    return;
  }
  d.SetTextureStageState(1, d3d::kTssTexCoordIndex, 1);
  d.SetTextureStageState(1, d3d::kTssColorOp, p.colorOp1);
  d.SetTextureStageState(1, d3d::kTssColorArg1, p.colorArg1);
  d.SetTextureStageState(1, d3d::kTssColorArg2, d3d::kTaCurrent);
  d.SetTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopSelectArg1);
  d.SetTextureStageState(1, d3d::kTssAlphaArg1, d3d::kTaTexture);
}

// --- viewport and projection ---------------------------------------------

void CRenderer::SetViewport(int width, int height) {
  if (width <= 0 || height <= 0) return;
  m_width = width;
  m_height = height;
  m_xCenter = width / 2;
  m_yCenter = height / 2;
  m_aspect = static_cast<float>(height) / static_cast<float>(width);
  const float k = std::tan(0.13089967f);
  m_vpc = (static_cast<float>(height) / 2) / k;
  m_hpc = (static_cast<float>(width) / 2) / k * m_aspect;
  const float c = std::tan(1.4398963f);
  m_hratio = c * m_aspect;
  m_vratio = c;
  m_xScale = static_cast<float>(width) / 640.0f;
  m_yScale = static_cast<float>(height) / 480.0f;
  g_screenSpriteScale = static_cast<float>(height) * 1.34f / 768.0f;
  g_actorSpriteScale = 0.16f / m_yScale;
  g_cameraSpriteScale = 0.16f / m_yScale;
}

void CRenderer::SetGuardRect(float left, float right, float top, float bottom) {
  m_guardLeft = left;
  m_guardRight = right;
  m_guardTop = top;
  m_guardBottom = bottom;
}

void CRenderer::ProjectPointToTarget(const C3dVector& p, const C3dMatrix& view, float* x, float* y, float* rhw,
                                     int targetWidth, int targetHeight) const {
  const float* m = view.m;
  const float vx = p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9];
  const float vy = p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10];
  const float vz = p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11];
  const float r = 1.0f / vz;
  *rhw = r;
  *x = vx * r * m_hpc + static_cast<float>(targetWidth) * 0.5f;
  *y = vy * r * m_vpc + static_cast<float>(targetHeight) * 0.5f;
}

void CRenderer::ProjectVertex(const C3dVector& p, const C3dMatrix& view, D3DTLVERTEX* out) const {
  ProjectPoint(p, view, &out->sx, &out->sy, &out->rhw);
  out->sz = RhwToDepth(out->rhw);
}

void CRenderer::ScreenToRay(float x, float y, const C3dVector& eye, const C3dMatrix& viewToWorld, C3dRay* ray) const {
  const float* m = viewToWorld.m;
  const float a = (x - static_cast<float>(m_xCenter)) / m_hpc;
  const float b = (y - static_cast<float>(m_yCenter)) / m_vpc;
  C3dVector d(a * m[0] + b * m[3] + m[6], a * m[1] + b * m[4] + m[7], a * m[2] + b * m[5] + m[8]);
  d.Normalize();
  ray->origin = eye;
  ray->dir = d;
}
