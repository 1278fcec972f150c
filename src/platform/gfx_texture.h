#pragma once
// A texture's texels as the engine writes them, kept in memory in their own
// layout (one array per mip level) and uploaded to the graphics device lazily,
// a dirty rectangle at a time, by the device on the main thread. Any thread
// may create, fill and destroy a texture: the texel store has its own lock,
// and the device's name for it is created and freed on the main thread only.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/gfx_types.h"

namespace plat {

class GfxTexture {
 public:
  // width and height are at least 1; levels is at least 1 and at most the
  // number of halvings down to 1 x 1 plus one.
  GfxTexture(uint32_t width, uint32_t height, GfxFormat format, uint32_t levels);
  ~GfxTexture();
  GfxTexture(const GfxTexture&) = delete;
  GfxTexture& operator=(const GfxTexture&) = delete;

  uint32_t Width() const { return m_width; }
  uint32_t Height() const { return m_height; }
  GfxFormat Format() const { return m_format; }
  uint32_t LevelCount() const { return static_cast<uint32_t>(m_store.levels.size()); }
  uint32_t LevelWidth(uint32_t level) const;
  uint32_t LevelHeight(uint32_t level) const;
  uint32_t Pitch(uint32_t level) const { return LevelWidth(level) * GfxBytesPerTexel(m_format); }

  // Write access to one level: Lock returns the level's texels (rows Pitch
  // bytes apart) and holds the texture's lock until Unlock, which marks the
  // given rectangle of that level for upload (clipped to the level).
  uint8_t* Lock(uint32_t level);
  void Unlock(uint32_t level, const GfxRect& dirty);
  // Read access (the texture's lock is held until UnlockRead).
  const uint8_t* LockRead(uint32_t level);
  void UnlockRead();

  // Rebuilds the levels below the top one for a rectangle of the top level
  // (2 x 2 box average per channel in the texture's own layout).
  void BuildMipmaps(const GfxRect& topRect);

  // For the device back ends: the texel store, its lock and the dirty region
  // per level, and the back end's own name for the texture.
  struct BackEnd {
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> levels;
    std::vector<GfxRect> dirty;         // empty rectangle: nothing to upload
    uint32_t name = 0;                  // the back end's texture name, 0 when none yet
    uint32_t generation = 0;            // which device instance made the name
    uint32_t samplerKey = 0xFFFFFFFFu;  // sampling state last applied to the name
    bool gpuNewer = false;              // drawn into as a render target since the last upload
  };
  BackEnd& Store() { return m_store; }

 private:
  uint32_t m_width;
  uint32_t m_height;
  GfxFormat m_format;
  std::vector<uint8_t>& Level(uint32_t level) { return m_store.levels[level]; }
  BackEnd m_store;
};

// Called by every texture's destructor with its back-end name (0 when none)
// so the device that made it can unbind it and free the name on its own thread. Set by the device back end.
using GfxTextureReleaseHook = void (*)(GfxTexture* texture, uint32_t name, uint32_t generation);
void SetGfxTextureReleaseHook(GfxTextureReleaseHook hook);

}  // namespace plat
