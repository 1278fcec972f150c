#include "3dlib/device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "3dlib/engine_host.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "platform/gfx_device.h"
#include "platform/gfx_texture.h"
#include "platform/log.h"

namespace d3d = plat::d3d;

float g_fTexelOffsetU = 0.5f;
float g_fTexelOffsetV = 0.5f;
bool g_bTwoStageLightmap = false;
uint32_t g_dwMipmapSurfaceFlags = 0;
uint32_t g_dwMipmapCaps = 0;

C3dDevice g_3dDevice;

namespace {
int g_headlessTag = 0;
}

void* const C3dDevice::kHeadlessWindow = &g_headlessTag;

C3dDevice::C3dDevice() = default;
C3dDevice::~C3dDevice() = default;

void C3dDevice::SetPixelFormat(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  m_bitCount = bitCount;
  const uint32_t masks[4] = {red, green, blue, alpha};
  for (int c = 0; c < 4; ++c) {
    m_mask[c] = masks[c];
    m_shift[c] = 0;
    m_loss[c] = 8;
    if (masks[c] == 0) continue;
    int shift = 0;
    while (!((masks[c] >> shift) & 1)) ++shift;
    int top = 31;
    while (!((masks[c] >> top) & 1)) --top;
    m_shift[c] = shift;
    m_loss[c] = 8 - (top - shift + 1);
  }
}

void C3dDevice::SetTextureLimits(uint32_t minW, uint32_t minH, uint32_t maxW, uint32_t maxH, uint32_t maxAspect) {
  m_minTexWidth = minW;
  m_minTexHeight = minH;
  m_maxTexWidth = maxW;
  m_maxTexHeight = maxH;
  m_maxTexAspect = maxAspect;
}

int32_t C3dDevice::Initialize(void* window, const char* driverId, const char* deviceId, const C3dDisplayMode* mode,
                              uint32_t flags) {
  if (!window || !deviceId || ((flags & k3dFullScreen) && !mode)) return k3dInvalidArg;
  // The back buffer has the mode's size in both modes; a windowed start-up
  // passes its client area as the mode.
  if (!mode || mode->width == 0 || mode->height == 0) return k3dInvalidArg;
  plat::GfxDeviceConfig config;
  config.width = mode->width;
  config.height = mode->height;
  config.fullScreen = (flags & k3dFullScreen) != 0;
  config.stencil = (flags & k3dStencil) != 0;
  config.nativeWindow = window == kHeadlessWindow ? nullptr : window;
  std::string error;
  std::unique_ptr<plat::IGfxDevice> device = plat::CreateGlDevice(config, &error);
  if (!device) {
    TOLV_LOG(kError, "3d device", "%s", error.c_str());
    DestroyObjects();
    return k3dCreateDeviceFailed;
  }
  return InitializeWithDevice(std::move(device), flags);
}

int32_t C3dDevice::InitializeWithDevice(std::unique_ptr<plat::IGfxDevice> device, uint32_t flags) {
  if (!device) return k3dInvalidArg;
  m_device = std::move(device);
  m_isFullScreen = (flags & k3dFullScreen) != 0;
  m_width = m_device->Width();
  m_height = m_device->Height();
  // Our back buffer is 32-bit with red, green and blue in the low 24 bits; its
  // destination alpha always reads 1, as a display's did.
  SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0);
  SetDefaultStates();
  return k3dOk;
}

void C3dDevice::SetDefaultStates() {
  plat::IGfxDevice& d = *m_device;
  d.SetRenderState(d3d::kRsCullMode, d3d::kCullNone);
  d.SetRenderState(d3d::kRsZFunc, d3d::kCmpLessEqual);
  d.SetRenderState(d3d::kRsTexturePerspective, 1);
  d.SetRenderState(d3d::kRsAlphaFunc, d3d::kCmpGreaterEqual);
  d.SetRenderState(d3d::kRsAlphaRef, 240);
  d.SetRenderState(d3d::kRsColorKeyEnable, 1);
  d.SetRenderState(d3d::kRsZEnable, 1);
  d.SetRenderState(d3d::kRsZWriteEnable, 1);
  d.SetRenderState(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
  d.SetRenderState(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
  struct Row {
    uint32_t stage, state, value;
  } const rows[] = {
      {0, d3d::kTssTexCoordIndex, 0},
      {0, d3d::kTssColorOp, d3d::kTopModulate},
      {0, d3d::kTssColorArg1, d3d::kTaTexture},
      {0, d3d::kTssColorArg2, d3d::kTaDiffuse},
      {0, d3d::kTssAlphaOp, d3d::kTopModulate},
      {0, d3d::kTssAlphaArg1, d3d::kTaTexture},
      {0, d3d::kTssAlphaArg2, d3d::kTaDiffuse},
      {1, d3d::kTssTexCoordIndex, 1},
      {1, d3d::kTssColorArg1, d3d::kTaTexture},
      {1, d3d::kTssColorOp, d3d::kTopModulateAlphaAddColor},
      {1, d3d::kTssColorArg2, d3d::kTaCurrent},
      {1, d3d::kTssAlphaOp, d3d::kTopDisable},
      {2, d3d::kTssColorOp, d3d::kTopDisable},
      {2, d3d::kTssAlphaOp, d3d::kTopDisable},
      {0, d3d::kTssAddressV, d3d::kAddressWrap},
      {0, d3d::kTssMinFilter, d3d::kFilterLinear},
      {0, d3d::kTssMagFilter, d3d::kFilterLinear},
      {1, d3d::kTssMinFilter, d3d::kFilterLinear},
      {1, d3d::kTssMagFilter, d3d::kFilterLinear},
      {0, d3d::kTssAddress, d3d::kAddressClamp},
      {1, d3d::kTssAddress, d3d::kAddressBorder},
      {1, d3d::kTssBorderColor, 0xFF000000u},
  };
  for (const Row& r : rows) d.SetTextureStageState(r.stage, r.state, r.value);
}

int32_t C3dDevice::DestroyObjects() {
  m_device.reset();
  return k3dOk;
}

CRenderer* C3dDevice::InitRenderer() {
  if (!m_device) return nullptr;
  int code = k3dPixelUnsupported;
  if (m_mask[0] == 0xF800) {
    code = k3dPixel565;
  } else if (m_mask[0] == 0x7C00) {
    code = k3dPixel555;
  } else if (m_mask[0] == 0x001F) {
    Engine3dErrorMsg("BGR 565 MODE. NOT SUPPORTED");
    code = k3dPixel565;
  } else if (m_bitCount == 32) {
    code = k3dPixel8888;
  } else {
    Engine3dErrorMsg("NOT SUPPORTED MODE");
  }
  const plat::GfxCaps& caps = m_device->Caps();
  m_minTexWidth = caps.minTextureWidth;
  m_minTexHeight = caps.minTextureHeight;
  m_maxTexWidth = caps.maxTextureWidth;
  m_maxTexHeight = caps.maxTextureHeight;
  m_maxTexAspect = caps.maxTextureAspectRatio;
  g_bTwoStageLightmap =
      caps.maxTextureBlendStages >= 2 && (caps.textureOpCaps & d3d::kTextureOpModulateAlphaAddColor) != 0;
  SetTextureCapsFlags();
  auto* renderer = new CRenderer(code, m_device.get());
  renderer->SetViewport(static_cast<int>(m_width), static_cast<int>(m_height));
  if (caps.guardBandLeft != 0)
    renderer->SetGuardRect(caps.guardBandLeft, caps.guardBandRight, caps.guardBandTop, caps.guardBandBottom);
  else
    renderer->SetGuardRect(-640.0f, static_cast<float>(m_width) + 640.0f, -480.0f,
                           static_cast<float>(m_height) + 480.0f);
  g_renderer = renderer;
  ProbeRendering();
  return renderer;
}

void DeleteRenderer(CRenderer* renderer) {
  if (!renderer) return;
  if (g_renderer == renderer) g_renderer = nullptr;
  delete renderer;
}

void C3dDevice::SetTextureCapsFlags() {
  const bool trilinear = g_3dHost.trilinearFilter && g_3dHost.trilinearFilter();
  if (m_device && trilinear && (m_device->Caps().textureFilterCaps & d3d::kFilterLinearMipLinear)) {
    g_dwMipmapSurfaceFlags = 0x20000;
    g_dwMipmapCaps = 0x400008;
  } else {
    g_dwMipmapSurfaceFlags = 0;
    g_dwMipmapCaps = 0;
  }
}

bool C3dDevice::ProbeRendering() {
  if (!m_device) return false;
  plat::IGfxDevice& d = *m_device;
  CTexture texture(4, 4, 0);
  uint32_t pattern[16];
  static const bool kWhite[16] = {false, false, true,  true,  false, false, true,  true,
                                  true,  true,  false, false, true,  true,  false, false};
  for (int j = 0; j < 16; ++j) pattern[j] = kWhite[j] ? 0xFFFFFFFFu : 0u;
  texture.Update(0, 0, 4, 4, pattern, false, 0);
  d.SetRenderState(d3d::kRsAlphaTestEnable, 0);
  d.SetRenderState(d3d::kRsAlphaBlendEnable, 0);
  d.SetRenderState(d3d::kRsZEnable, 0);
  d.SetTextureStageState(0, d3d::kTssMinFilter, d3d::kFilterLinear);
  d.SetTextureStageState(0, d3d::kTssMagFilter, d3d::kFilterLinear);
  d.SetTexture(0, texture.GetGfxTexture());
  const int cols = static_cast<int>(m_width / 4), rows = static_cast<int>(m_height / 4);
  const int cells = cols * rows;
  int best = -1024;
  int bestK = 0x8080;
  const float W = static_cast<float>(texture.GetWidth()), H = static_cast<float>(texture.GetHeight());
  // A render area smaller than one cell would add no cells per batch and
  // never finish: the probe then ends and keeps the offsets it has.
  bool ok = cells > 0;
  for (int base = 0; ok && base < 65536; base += cells) {
    Clear(0);
    if (!d.BeginScene()) {
      ok = false;
      break;
    }
    for (int i = 0; i < cells && base + i <= 65535; ++i) {
      const int k = base + i;
      const float du = static_cast<float>(k % 256) / 256.0f, dv = static_cast<float>(k / 256) / 256.0f;
      const float x0 = static_cast<float>((i % cols) * 4), y0 = static_cast<float>((i / cols) * 4);
      D3DTLVERTEX v[4];
      const float xs[4] = {x0, x0, x0 + 4, x0 + 4}, ys[4] = {y0, y0 + 4, y0, y0 + 4};
      for (int n = 0; n < 4; ++n) {
        v[n] = {xs[n],
                ys[n],
                0.00001f,
                0.99999f,
                0xFFFFFFFFu,
                0xFFFFFFFFu,
                (du + (n >= 2 ? 4.0f : 0.0f)) / W,
                (dv + (n % 2 ? 4.0f : 0.0f)) / H};
      }
      d.DrawPrimitive(d3d::kTriangleStrip, d3d::kFvfTLVertex, v, 4);
    }
    d.EndScene();
    plat::GfxBackBufferLock lock;
    if (!d.LockBackBuffer(&lock, true)) {
      ok = false;
      break;
    }
    for (int i = 0; i < cells && base + i <= 65535; ++i) {
      const int x0 = (i % cols) * 4, y0 = (i / cols) * 4;
      int white = 0, black = 0;
      for (int j = 0; j < 16; ++j) {
        uint32_t p = 0;
        std::memcpy(&p, lock.bits + static_cast<size_t>(y0 + j / 4) * lock.pitch + (x0 + j % 4) * 4, 4);
        int sum = 0;
        for (int c = 0; c < 3; ++c) sum += static_cast<int>(((p & m_mask[c]) >> m_shift[c]) << m_loss[c]);
        (kWhite[j] ? white : black) += sum;
      }
      if (white >= 5760 && black <= 384 && white - black > best) {
        best = white - black;
        bestK = base + i;
      }
    }
    d.UnlockBackBuffer();
  }
  d.SetTexture(0, nullptr);
  if (!ok) return false;
  g_fTexelOffsetU = static_cast<float>(bestK % 256) / 256.0f;
  g_fTexelOffsetV = static_cast<float>(bestK / 256) / 256.0f;
  d.SetTextureStageState(0, d3d::kTssMinFilter, d3d::kFilterLinear);
  d.SetTextureStageState(0, d3d::kTssMagFilter, d3d::kFilterLinear);
  return true;
}

int32_t C3dDevice::Flip(bool wait) {
  if (!m_device) return k3dNoFrontSurface;
  return m_device->Present(wait) ? k3dOk : k3dFail;
}

void C3dDevice::Clear(uint32_t color) {
  if (m_device) m_device->Clear(d3d::kClearTarget | d3d::kClearZBuffer | d3d::kClearStencil, color, 1.0f, 0);
}

void C3dDevice::ClearZBuffer() {
  if (m_device) m_device->Clear(d3d::kClearZBuffer, 0, 1.0f, 0);
}

void C3dDevice::SaveScreen() {
  if (m_device) m_device->SaveScreen();
}

int32_t C3dDevice::RestoreScreen() {
  if (m_device) m_device->RestoreScreen();
  return k3dOk;
}

void C3dDevice::AdjustTextureSize(uint32_t* width, uint32_t* height) const {
  auto fit = [](uint32_t v, uint32_t lo, uint32_t hi) {
    uint32_t p = 1;
    while (p < v && p < 0x80000000u) p <<= 1;
    if (p < lo) p = lo;
    if (hi != 0 && p > hi) p = hi;  // 0: no device limits known yet
    return p;
  };
  uint32_t w = fit(*width, m_minTexWidth, m_maxTexWidth);
  uint32_t h = fit(*height, m_minTexHeight, m_maxTexHeight);
  if (m_maxTexAspect != 0) {
    if (w / h > m_maxTexAspect) h = w / m_maxTexAspect;
    if (h / w > m_maxTexAspect) w = h / m_maxTexAspect;
  }
  *width = w;
  *height = h;
}

CSurface* C3dDevice::CreateWallpaperSurface(uint32_t width, uint32_t height) {
  if (width <= m_maxTexWidth && height <= m_maxTexHeight && CTexMgr::Instance())
    return CTexMgr::Instance()->CreateEmptyTexture(width, height, 0, nullptr);
  return new CSurfaceWallpaper(m_width, m_height);
}

void FlipToGDISurface() {
  // Our message boxes are separate windows: nothing to switch.
}

int32_t SetProjectionMatrix(float m[16], float fov, float aspect, float nearPlane, float farPlane) {
  const float s = std::sin(fov / 2), c = std::cos(fov / 2);
  if (std::fabs(farPlane - nearPlane) < 0.01f || std::fabs(s) < 0.01f) return k3dInvalidArg;
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = aspect * c / s;
  m[5] = c / s;
  m[10] = farPlane / (farPlane - nearPlane);
  m[11] = 1.0f;
  m[14] = -m[10] * nearPlane;
  return k3dOk;
}

// ConvertPaletteTo1555 is defined once, with the palettes (resource/pal_res.cpp).
