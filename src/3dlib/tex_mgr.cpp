#include "3dlib/tex_mgr.h"

#include <cstring>
#include <string>
#include <string_view>

#include "3dlib/engine_host.h"
#include "3dlib/texture.h"
#include "platform/clock.h"
#include "platform/gfx_texture.h"

int g_textureDivisor = 1;

namespace {
CTexMgr* g_texMgr = nullptr;
constexpr size_t kMaxPathLength = 255;  // the texture's name field holds 255 characters
}  // namespace

bool CTexMgr::CreateInstance() {
  if (g_texMgr) return false;
  g_texMgr = new CTexMgr();
  return true;
}

void CTexMgr::DestroyInstance() {
  delete g_texMgr;
  g_texMgr = nullptr;
}

CTexMgr* CTexMgr::Instance() { return g_texMgr; }

CTexMgr::CTexMgr() : m_fallback(std::make_unique<CTexture>(1, 1, 0, nullptr)) {}

CTexMgr::~CTexMgr() { Clear(); }

std::recursive_mutex& CTexMgr::Lock() { return g_3dHost.resourceLock ? *g_3dHost.resourceLock : m_ownLock; }

size_t CTexMgr::Count() {
  std::lock_guard lock(Lock());
  return m_textures.size();
}

CTexture* CTexMgr::GetTexture(const char* path, bool keyFlag, bool fullSize) {
  if (!path) return m_fallback.get();
  const size_t length = strnlen(path, kMaxPathLength + 1);
  // A path that does not fit the name field would alias a shorter one.
  if (length > kMaxPathLength) return m_fallback.get();
  std::lock_guard lock(Lock());
  const std::string_view key(path, length);
  auto it = m_textures.find(key);
  if (it != m_textures.end() && it->second) {
    it->second->m_lastTime = plat::GetTickMs();
    return it->second.get();
  }
  CTexture* texture = LoadTexture(path, keyFlag, fullSize);
  if (!texture) return m_fallback.get();
  std::memcpy(texture->m_name, key.data(), length);
  texture->m_name[length] = '\0';
  texture->m_lastTime = plat::GetTickMs();
  m_textures[std::string(key)].reset(texture);
  return texture;
}

CTexture* CTexMgr::LoadTexture(const char* path, bool keyFlag, bool fullSize) {
  std::lock_guard lock(Lock());
  CTexPicture picture;
  if (g_3dHost.loadPicture && g_3dHost.loadPicture(path, &picture) && picture.pixels && picture.width > 0 &&
      picture.height > 0) {
    CTexture* texture = CreateTexture(static_cast<int>(picture.width), static_cast<int>(picture.height), picture.pixels,
                                      picture.hasAlpha ? 1 : 0, keyFlag, fullSize);
    if (g_3dHost.unloadPicture) g_3dHost.unloadPicture(path);
    return texture;
  }
  // A missing or unreadable file gives a blank texture, cached like any other
  // so that it costs one lookup.
  auto blank = std::make_unique<CTexture>(1 / g_textureDivisor, 1 / g_textureDivisor, 0);
  if (!blank->HasSurface()) return nullptr;
  const uint32_t transparent = 0;
  blank->Update(0, 0, 1, 1, &transparent, keyFlag, 0);
  blank->m_fullSize = false;
  return blank.release();
}

CTexture* CTexMgr::CreateTexture(int width, int height, const uint32_t* pixels, int kind, bool keyFlag, bool fullSize) {
  if (width <= 0 || height <= 0) return nullptr;
  const int divisor = fullSize ? 1 : (g_textureDivisor > 0 ? g_textureDivisor : 1);
  auto texture =
      std::make_unique<CTexture>(static_cast<uint32_t>(width / divisor), static_cast<uint32_t>(height / divisor), kind);
  if (!texture->HasSurface()) return nullptr;
  texture->Update(0, 0, width, height, pixels, keyFlag, 0);
  texture->m_fullSize = fullSize;
  return texture.release();
}

CTexture* CTexMgr::CreateEmptyTexture(uint32_t width, uint32_t height, int kind,
                                      std::unique_ptr<plat::GfxTexture> existing) {
  if (existing) return new CTexture(width, height, kind, std::move(existing));
  auto texture = std::make_unique<CTexture>(width, height, kind);
  return texture->HasSurface() ? texture.release() : nullptr;
}

void CTexMgr::ReleaseTexture(CTexture* texture) {
  if (!texture || texture == m_fallback.get() || texture->m_lockCnt > 0) return;
  std::lock_guard lock(Lock());
  auto it = m_textures.find(texture->m_name);
  // Only the map's own texture under that name is deleted (an uncached
  // texture has an empty name and is its maker's to delete).
  if (it != m_textures.end() && it->second.get() == texture) m_textures.erase(it);
}

void CTexMgr::PurgeUnused() {
  std::lock_guard lock(Lock());
  const uint32_t now = plat::GetTickMs();
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    CTexture* t = it->second.get();
    // Wrap-safe age: deleted when last used more than the delay ago.
    if (!t || (t->m_lockCnt == 0 && plat::TimeAfter(now, t->m_lastTime + kUnloadDelayMs)))
      it = m_textures.erase(it);
    else
      ++it;
  }
}

void CTexMgr::ReloadAll() {
  std::lock_guard lock(Lock());
  if (!g_3dHost.loadPicture) return;
  for (auto& [name, texture] : m_textures) {
    if (!texture) continue;
    CTexPicture picture;
    if (!g_3dHost.loadPicture(name.c_str(), &picture)) continue;
    if (picture.pixels && picture.width > 0 && picture.height > 0) {
      const int divisor = texture->m_fullSize ? 1 : (g_textureDivisor > 0 ? g_textureDivisor : 1);
      const int w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
      if (texture->Create(static_cast<uint32_t>(w / divisor), static_cast<uint32_t>(h / divisor), texture->GetKind()))
        texture->Update(0, 0, w, h, picture.pixels, false, 0);
    }
    if (g_3dHost.unloadPicture) g_3dHost.unloadPicture(name.c_str());
  }
}

void CTexMgr::Clear() {
  std::lock_guard lock(Lock());
  m_textures.clear();
}
