#include "3dlib/screenshot.h"

#include <cstring>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "platform/gfx_device.h"
#include "platform/host_file.h"
#include "platform/jpeg.h"
#include "resource/bitmap_res.h"

namespace {

// The library default quality of the encoder the game was made with.
constexpr int kJpegQuality = 75;

bool WriteJpeg(const char* path, const std::vector<uint8_t>& bgr, int width, int height) {
  std::vector<uint8_t> jpeg;
  if (!plat::EncodeJpeg(bgr.data(), width, height, kJpegQuality, jpeg)) return false;
  // A picture is always a new file: the callers pick a free name, and a name
  // taken since (or by a link) is never replaced or written through.
  return plat::WriteNewFile(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size())) ==
         plat::NewFile::kWritten;
}

void Channels16(uint16_t p, uint8_t* b, uint8_t* g, uint8_t* r) {
  const uint32_t masks[3] = {g_3dDevice.GetRedMask(), g_3dDevice.GetGreenMask(), g_3dDevice.GetBlueMask()};
  uint8_t out[3];
  for (int c = 0; c < 3; ++c)
    out[c] = static_cast<uint8_t>(((p & masks[c]) >> g_3dDevice.GetShift(c)) << g_3dDevice.GetLoss(c));
  *r = out[0], *g = out[1], *b = out[2];
}

}  // namespace

void ConvertBackBufferToBgr(const uint8_t* bits, uint32_t pitch, uint32_t bitCount, int screenWidth, int screenHeight,
                            int left, int top, int width, int height, const ScreenStamp* stamp, uint8_t* bgr) {
  const int stampLeft = stamp ? screenWidth - stamp->width : screenWidth;
  const int stampTop = stamp ? screenHeight - stamp->height : screenHeight;
  for (int row = 0; row < height; ++row) {
    const int sy = top + row;
    const uint8_t* src = bits + static_cast<size_t>(sy) * pitch;
    uint8_t* out = bgr + static_cast<size_t>(row) * width * 3;
    for (int col = 0; col < width; ++col, out += 3) {
      const int sx = left + col;
      if (stamp && stamp->pixels && sx >= stampLeft && sy >= stampTop && sx - stampLeft < stamp->width &&
          sy - stampTop < stamp->height) {
        const uint32_t p = stamp->pixels[static_cast<size_t>(sy - stampTop) * stamp->width + (sx - stampLeft)];
        if ((p & 0xFFFFFF) != 0xFF00FF) {
          out[0] = static_cast<uint8_t>(p), out[1] = static_cast<uint8_t>(p >> 8),
          out[2] = static_cast<uint8_t>(p >> 16);
          continue;
        }
      }
      if (bitCount == 32) {
        std::memcpy(out, src + static_cast<size_t>(sx) * 4, 3);
      } else {
        uint16_t p;
        std::memcpy(&p, src + static_cast<size_t>(sx) * 2, 2);
        Channels16(p, &out[0], &out[1], &out[2]);
      }
    }
  }
}

bool CRenderer::SaveScreenshot(const char* path, const CBitmapRes* stamp) {
  plat::GfxBackBufferLock lock;
  if (!path || !m_device || !m_device->LockBackBuffer(&lock, true)) return false;
  m_lpSurfacePtr = lock.bits;
  m_dwBitCount = lock.bitCount;
  m_lPitch = lock.pitch;
  const int w = static_cast<int>(lock.width), h = static_cast<int>(lock.height);
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  ScreenStamp s;
  if (stamp && stamp->GetData()) s = {stamp->GetWidth(), stamp->GetHeight(), stamp->GetData()};
  ConvertBackBufferToBgr(lock.bits, lock.pitch, lock.bitCount, w, h, 0, 0, w, h, s.pixels ? &s : nullptr, bgr.data());
  m_device->UnlockBackBuffer();
  m_lpSurfacePtr = nullptr;
  return WriteJpeg(path, bgr, w, h);
}

bool CRenderer::SaveScreenRegion(const char* path, const int rect[4]) {
  plat::GfxBackBufferLock lock;
  if (!path || !rect || !m_device) return false;
  const int w = rect[2] - rect[0], h = rect[3] - rect[1];
  if (w <= 0 || h <= 0) return false;
  if (!m_device->LockBackBuffer(&lock, true)) return false;
  // The rectangle must lie on the screen; one that does not writes nothing.
  if (rect[0] < 0 || rect[1] < 0 || rect[2] > static_cast<int>(lock.width) || rect[3] > static_cast<int>(lock.height)) {
    m_device->UnlockBackBuffer();
    return false;
  }
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  ConvertBackBufferToBgr(lock.bits, lock.pitch, lock.bitCount, static_cast<int>(lock.width),
                         static_cast<int>(lock.height), rect[0], rect[1], w, h, nullptr, bgr.data());
  m_device->UnlockBackBuffer();
  return WriteJpeg(path, bgr, w, h);
}

void DrawScreenText(int x, int y, const char* text, uint32_t colour) {
  if (!text || !*text || !g_renderer || !g_renderer->GetDevice()) return;
  plat::GfxBackBufferLock lock;
  plat::IGfxDevice* device = g_renderer->GetDevice();
  if (!device->LockBackBuffer(&lock, false) || lock.bitCount != 32) {
    if (lock.bits) device->UnlockBackBuffer();
    return;
  }
  {
    CDCSurface surface(static_cast<int>(lock.width), static_cast<int>(lock.height),
                       reinterpret_cast<uint32_t*>(lock.bits), static_cast<int>(lock.pitch / 4));
    CDCText dcText(&surface);
    dcText.SetFont(0, 12, false);
    dcText.SetTextColor(colour);
    dcText.SetBkMode(1);
    dcText.TextOut(x, y, text, static_cast<int>(std::strlen(text)));
  }
  device->UnlockBackBuffer();
}

CTextSize MeasureScreenText(const char* text, int length, int fontKind, int height, bool bold) {
  if (!text || !*text) return {};
  if (length == 0) length = static_cast<int>(std::strlen(text));
  CDCText dcText(nullptr);
  dcText.SetFont(fontKind, height, bold);
  return dcText.GetTextExtent(text, length);
}
