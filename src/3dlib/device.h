#pragma once
// The one display device: the graphics device of the platform layer, the
// display's pixel format, the texture limits, the screen copy and the texel
// offset that screen-aligned quads use. Main thread only.

#include <cstdint>
#include <memory>

namespace plat {
class IGfxDevice;
}
class CRenderer;
class CSurface;

// Result codes (negative is failure).
inline constexpr int32_t k3dOk = 0;
inline constexpr int32_t k3dInvalidArg = static_cast<int32_t>(0x80070057u);
inline constexpr int32_t k3dFail = static_cast<int32_t>(0x82000000u);
inline constexpr int32_t k3dCreateDeviceFailed = static_cast<int32_t>(0x82000004u);
inline constexpr int32_t k3dNoFrontSurface = static_cast<int32_t>(0x8200000Eu);

// Initialisation flags.
inline constexpr uint32_t k3dFullScreen = 0x1;
inline constexpr uint32_t k3dBackBuffer = 0x2;
inline constexpr uint32_t k3dStencil = 0x8;
inline constexpr uint32_t k3dKeepFpu = 0x10;

// Pixel-format codes handed to the renderer.
inline constexpr int k3dPixel565 = 2;
inline constexpr int k3dPixel555 = 3;
inline constexpr int k3dPixel8888 = 4;
inline constexpr int k3dPixelUnsupported = 255;

// The display mode the start-up asks for (0 refresh rate: the default).
struct C3dDisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitCount = 32;
  uint32_t refreshRate = 0;
};

extern float g_fTexelOffsetU;
extern float g_fTexelOffsetV;
extern bool g_bTwoStageLightmap;
extern uint32_t g_dwMipmapSurfaceFlags;
extern uint32_t g_dwMipmapCaps;

class C3dDevice {
 public:
  C3dDevice();
  ~C3dDevice();

  // Headless window handle: opens an EGL surfaceless context instead of a window.
  static void* const kHeadlessWindow;

  // window: the SDL window of the main window, or kHeadlessWindow. The size
  // comes from the mode in both modes (windowed: the client area's size).
  int32_t Initialize(void* window, const char* driverId, const char* deviceId, const C3dDisplayMode* mode,
                     uint32_t flags);
  // For tests and tools: adopts an already opened platform device (the
  // recording device), then sets the default states as Initialize does.
  int32_t InitializeWithDevice(std::unique_ptr<plat::IGfxDevice> device, uint32_t flags);
  int32_t DestroyObjects();

  CRenderer* InitRenderer();
  bool ProbeRendering();
  int32_t Flip(bool waitForVerticalBlank);
  void Clear(uint32_t color);
  void ClearZBuffer();
  void SaveScreen();
  int32_t RestoreScreen();
  int32_t RestoreAllSurfaces() { return k3dOk; }
  void AdjustTextureSize(uint32_t* width, uint32_t* height) const;
  CSurface* CreateWallpaperSurface(uint32_t width, uint32_t height);
  void SetTextureCapsFlags();

  // Read access.
  plat::IGfxDevice* GetDevice() const { return m_device.get(); }
  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  bool IsFullScreen() const { return m_isFullScreen; }
  uint32_t GetRedMask() const { return m_mask[0]; }
  uint32_t GetGreenMask() const { return m_mask[1]; }
  uint32_t GetBlueMask() const { return m_mask[2]; }
  // Channels 0 red, 1 green, 2 blue, 3 alpha.
  int GetShift(int channel) const { return m_shift[channel]; }
  int GetLoss(int channel) const { return m_loss[channel]; }
  uint32_t GetMinTextureWidth() const { return m_minTexWidth; }
  uint32_t GetMinTextureHeight() const { return m_minTexHeight; }
  uint32_t GetMaxTextureWidth() const { return m_maxTexWidth; }
  uint32_t GetMaxTextureHeight() const { return m_maxTexHeight; }
  uint32_t GetMaxTextureAspectRatio() const { return m_maxTexAspect; }
  // Tests set texture limits without a device.
  void SetTextureLimits(uint32_t minW, uint32_t minH, uint32_t maxW, uint32_t maxH, uint32_t maxAspect);
  // The display's pixel format: the channel masks and bit count. Shifts and
  // losses follow from the masks.
  void SetPixelFormat(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);

 private:
  void SetDefaultStates();

  std::unique_ptr<plat::IGfxDevice> m_device;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  bool m_isFullScreen = false;
  uint32_t m_bitCount = 0;
  uint32_t m_mask[4] = {0, 0, 0, 0};
  int m_shift[4] = {0, 0, 0, 0};
  int m_loss[4] = {8, 8, 8, 8};
  uint32_t m_minTexWidth = 0, m_minTexHeight = 0, m_maxTexWidth = 0, m_maxTexHeight = 0, m_maxTexAspect = 0;
};

extern C3dDevice g_3dDevice;

void DeleteRenderer(CRenderer* renderer);
void FlipToGDISurface();
// m: 16 floats, row-major (m[0] = _11, m[5] = _22, m[10] = _33, m[11] = _34, m[14] = _43).
int32_t SetProjectionMatrix(float m[16], float fov, float aspect, float nearPlane, float farPlane);
// Defined once, with the palette resource (resource/pal_res.cpp), which this
// library links: a second copy here clashed when a program linked both.
void ConvertPaletteTo1555(uint32_t* out, const uint8_t* palette, int count);
