#pragma once
// The texture manager: one shared texture per image path for the whole run,
// never null (a blank texture for a missing file, the fallback texture when
// none can be made), scaled down by the texture-detail divisor, purged after
// going unused for the unload delay.
//
// Two threads ask for textures (the main thread and the model-loader thread,
// which asks while it holds the resource manager's lock). Every operation
// holds the resource manager's re-entrant lock (C3dEngineHost::resourceLock)
// from start to end, so the map has a single lock order with the loads.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace plat {
class GfxTexture;
}
class CTexture;

// 1, 2 or 4: non-full-size textures are made (width / divisor) x (height / divisor).
extern int g_textureDivisor;
// The process-wide unload delay of the resource manager, texture manager and atlas.
inline constexpr uint32_t kUnloadDelayMs = 15000;

class CTexMgr {
 public:
  static bool CreateInstance();
  static void DestroyInstance();
  static CTexMgr* Instance();

  CTexture* GetTexture(const char* path, bool keyFlag, bool fullSize);
  CTexture* LoadTexture(const char* path, bool keyFlag, bool fullSize);
  CTexture* CreateTexture(int width, int height, const uint32_t* pixels, int kind, bool keyFlag, bool fullSize);
  CTexture* CreateEmptyTexture(uint32_t width, uint32_t height, int kind, std::unique_ptr<plat::GfxTexture> existing);
  void ReleaseTexture(CTexture* texture);
  void PurgeUnused();
  void ReloadAll();
  void Clear();

  CTexture* GetFallbackTexture() const { return m_fallback.get(); }
  size_t Count();

 private:
  CTexMgr();
  ~CTexMgr();
  std::recursive_mutex& Lock();

  // Byte-wise order, case matters; looked up by string_view, so asking for a
  // cached texture (effects do so every frame) allocates nothing.
  std::map<std::string, std::unique_ptr<CTexture>, std::less<>> m_textures;
  std::unique_ptr<CTexture> m_fallback;
  std::recursive_mutex m_ownLock;  // used only while no resource manager lock is given
};
