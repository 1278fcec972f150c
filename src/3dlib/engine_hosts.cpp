#include "3dlib/engine_hosts.h"

#include "3dlib/engine_host.h"
#include "3dlib/model_env.h"
#include "3dlib/model_res_types.h"
#include "3dlib/overlays.h"
#include "3dlib/screen_prims.h"
#include "3dlib/sprite_texture_host.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/error_msg.h"
#include "app/globals.h"
#include "app/mode_draw_host.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "resource/str_res.h"
#include "resource/texture_host.h"

namespace {

void ErrorText(const plat::BoxText& text) { ErrorMsg(text); }

CBitmapRes* FindPicture(const char* path) {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr || !path) return nullptr;
  return dynamic_cast<CBitmapRes*>(mgr->GetRes(path));
}

// The texture manager copies the pixels into its texture between the two
// calls; the lock keeps the picture from being unloaded in between.
bool LoadPicture(const char* path, CTexPicture* out) {
  CBitmapRes* picture = FindPicture(path);
  if (!out || !picture || !picture->GetData() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return false;
  picture->Lock();
  out->width = static_cast<uint32_t>(picture->GetWidth());
  out->height = static_cast<uint32_t>(picture->GetHeight());
  out->pixels = picture->GetData();
  out->hasAlpha = picture->HasAlpha();
  return true;
}

void UnloadPicture(const char* path) {
  CBitmapRes* picture = FindPicture(path);
  if (picture && picture->GetLockCount() > 0) picture->Unlock();
}

// The effect files' layer textures: shared per path through the texture
// manager, black keyed out as well as the colour key, at the detail divisor.
StrTextureHost MakeStrTextureHost() {
  StrTextureHost host;
  host.getTexture = [](const std::string& path) -> CTexture* {
    CTexMgr* mgr = CTexMgr::Instance();
    return mgr ? mgr->GetTexture(path.c_str(), true, false) : nullptr;
  };
  host.lock = [](CTexture* texture) {
    if (texture) texture->Lock();
  };
  // Layers may be released after the texture manager went at shutdown: its
  // textures went with it.
  host.unlock = [](CTexture* texture) {
    if (texture && CTexMgr::Instance()) texture->Unlock();
  };
  host.emptyTexture = []() -> CTexture* {
    CTexMgr* mgr = CTexMgr::Instance();
    return mgr ? mgr->GetFallbackTexture() : nullptr;
  };
  return host;
}

}  // namespace

void Install3dHosts() {
  g_3dHost.errorMsg = ErrorText;
  g_3dHost.trilinearFilter = [] { return g_trilinearFilter != 0; };
  g_3dHost.loadPicture = LoadPicture;
  g_3dHost.unloadPicture = UnloadPicture;
  Install3dTextureHost();  // true-colour sprite frames
  SetStrTextureHost(MakeStrTextureHost());
  FillModeDrawHost(&GetModeDrawHost());
}

void Install3dResourceHosts(CResMgr& mgr) {
  RegisterResourceTypes(mgr, MakeModelResPrototypes());
  g_3dHost.resourceLock = &mgr.GetLock();
}

void Clear3dHosts() {
  g_3dHost = C3dEngineHost{};
  SetTextureHost(nullptr);
  SetStrTextureHost(StrTextureHost{});
  ModeDrawHost& draw = GetModeDrawHost();
  draw.drawActSprite = nullptr;
  draw.drawTexture = nullptr;
  draw.drawScreenRect = nullptr;
  draw.drawScreenText = nullptr;
  draw.screenWidth = nullptr;
  draw.screenHeight = nullptr;
  draw.saveScreen = nullptr;
  draw.restoreScreen = nullptr;
  draw.drawScene = nullptr;
  draw.present = nullptr;
  draw.saveScreenshot = nullptr;
}

void List3dHosts(HostList& out) {
  out.push_back({"C3dEngineHost.errorMsg", g_3dHost.errorMsg != nullptr});
  out.push_back({"C3dEngineHost.deletePendingEffects", g_3dHost.deletePendingEffects != nullptr});
  out.push_back({"C3dEngineHost.trilinearFilter", g_3dHost.trilinearFilter != nullptr});
  out.push_back({"C3dEngineHost.setLastPosition", g_3dHost.setLastPosition != nullptr});
  out.push_back({"C3dEngineHost.loadPicture", g_3dHost.loadPicture != nullptr});
  out.push_back({"C3dEngineHost.unloadPicture", g_3dHost.unloadPicture != nullptr});
  out.push_back({"C3dEngineHost.resourceLock", g_3dHost.resourceLock != nullptr});
  const OverlayHost& overlays = GetOverlayHost();
  out.push_back({"OverlayHost.mapFlagB", static_cast<bool>(overlays.mapFlagB)});
  out.push_back({"OverlayHost.teamScores", static_cast<bool>(overlays.teamScores)});
  out.push_back({"OverlayHost.showEffects", static_cast<bool>(overlays.showEffects)});
  // The model drawing's environment: its two callbacks (its values are
  // copied in by their owners and have no unset state).
  out.push_back({"C3dModelEnv.groundColorAt", g_modelEnv.groundColorAt != nullptr});
  out.push_back({"C3dModelEnv.sunOffset", g_modelEnv.sunOffset != nullptr});
}
