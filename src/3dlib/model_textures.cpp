#include "3dlib/model_textures.h"

#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"

CTexture* AcquireModelTexture(const char* name) {
  CTexMgr* mgr = CTexMgr::Instance();
  if (!mgr) return nullptr;
  CTexture* texture = name ? mgr->GetTexture(name, false, false) : mgr->GetFallbackTexture();
  if (texture) texture->Lock();
  return texture;
}

void ReleaseModelTextures(std::vector<CTexture*>& textures) {
  CTexMgr* mgr = CTexMgr::Instance();
  for (CTexture* texture : textures) {
    if (!texture) continue;
    texture->Unlock();
    if (mgr) mgr->ReleaseTexture(texture);
  }
  textures.clear();
}

CTexture* FaceTexture(const std::vector<CTexture*>& textures, int index) {
  if (textures.empty()) {
    CTexMgr* mgr = CTexMgr::Instance();
    return mgr ? mgr->GetFallbackTexture() : nullptr;
  }
  return textures[static_cast<size_t>(index) % textures.size()];
}
