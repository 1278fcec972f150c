#include "3dlib/overlays.h"

#include <cstring>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/globals.h"
#include "platform/clock.h"
#include "platform/gfx_device.h"
#include "platform/rand.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"

int32_t g_screenEffectCount = 0;
uint8_t g_screenEffectMode = 0;
int16_t g_screenEffectPhase = 2;

namespace {

// Game paths in the service code page (949).
constexpr const char* kGameGradeImage = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_GameGrade.tga";
constexpr const char* kTeamAImage = "effect\\\xBB\xE7\xC0\xDA(A).bmp";
constexpr const char* kTeamBImage = "effect\\\xB5\xB6\xBC\xF6\xB8\xAE(B).bmp";
constexpr const char* kRankFontSpr = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.spr";
constexpr const char* kRankFontAct = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.act";

GameGradeState g_gameGrade;
OverlayHost g_overlayHost;

// Plain requests: black stays in the pictures and they follow the texture
// detail like the other game pictures.
CTexture* Texture(const char* path) {
  CTexMgr* mgr = CTexMgr::Instance();
  return mgr ? mgr->GetTexture(path, false, false) : nullptr;
}

}  // namespace

GameGradeState& GetGameGradeState() { return g_gameGrade; }
void SetOverlayHost(OverlayHost host) { g_overlayHost = std::move(host); }
const OverlayHost& GetOverlayHost() { return g_overlayHost; }

void CRenderer::DrawOverlays() {
  DrawGameGrade();
  DrawTeamScores();
  const bool showEffects = !g_overlayHost.showEffects || g_overlayHost.showEffects();
  if (!showEffects || g_screenEffectCount <= 0 || g_screenEffectMode == 2 || !LockBackBuffer()) return;
  const uint32_t pitch = m_lPitch;
  const int height = m_device ? static_cast<int>(m_device->Height()) : 0;
  std::vector<uint8_t> row(pitch);
  int p = g_screenEffectPhase;
  if (p < 2) p = 2;
  g_screenEffectPhase = static_cast<int16_t>(p);
  const int period = p <= 10 ? p : 20 - p;
  for (int i = height - 1; i >= 0; --i) {
    uint8_t* line = m_lpSurfacePtr + static_cast<size_t>(i) * pitch;
    // The bottom row seeds the row buffer and is then treated like any other
    // row: unless it starts a band it is torn (or repeated) as well.
    if (i == height - 1) std::memcpy(row.data(), line, pitch);
    if (i % period == 0) {
      std::memcpy(row.data(), line, pitch);
      continue;
    }
    const uint32_t shift = static_cast<uint32_t>(plat::Rand() % 8) * 16;
    if (g_screenEffectMode == 0) {
      std::memcpy(line, row.data(), pitch);
    } else if (shift < pitch) {
      std::memmove(line + shift, row.data(), pitch - shift);
    }
  }
  p += 2;
  if (p > 16) {
    p = 2;
    g_screenEffectCount = g_screenEffectCount > 1 ? g_screenEffectCount - 1 : 0;
  }
  g_screenEffectPhase = static_cast<int16_t>(p);
  UnlockBackBuffer();
}

void CRenderer::DrawGameGrade() {
  if (g_serviceType != 0) return;
  const plat::LocalTime now = plat::GetLocalTime();
  GameGradeState& g = g_gameGrade;
  bool draw = false;
  if (now.minute == 0 && now.second == 0) {
    if (g.state == 0) {
      g.state = 1;
      g.alpha = 0;
      draw = true;
    } else {
      draw = g.state >= 1;
    }
  } else if (now.minute == 0 && now.second >= 10) {
    if (g.state == 1) {
      g.state = 2;
      draw = true;
    } else {
      draw = g.state >= 1;
    }
  } else {
    draw = g.state >= 1;
  }
  if (!draw) return;
  CTexture* texture = Texture(kGameGradeImage);
  const int iw = texture ? static_cast<int>(texture->GetImageWidth()) : 0;
  const int ih = texture ? static_cast<int>(texture->GetImageHeight()) : 0;
  if (g.state == 1) {
    if (g.alpha < 220) ++g.alpha;
  } else if (g.alpha > 0) {
    --g.alpha;
  } else {
    g.state = 0;
  }
  DrawScreenTextureRect(m_width - iw - 140, 45, m_width - 140, ih + 45, 0, 0.0999f,
                        (static_cast<uint32_t>(g.alpha) << 24) + 0xFFFFFFu, texture, 0, 0, 1, 1);
}

void CRenderer::DrawTeamScores() {
  if (!g_overlayHost.mapFlagB || g_overlayHost.mapFlagB() != 1 || !g_overlayHost.teamScores) return;
  int scores[2] = {-1, -1};
  g_overlayHost.teamScores(&scores[0], &scores[1]);
  if (scores[0] < 0 || scores[1] < 0) return;
  const int w = m_width;
  DrawScreenTextureRect(w - 280, 26, w - 232, 74, 0, 0.0999f, 0xCDFFFFFFu, Texture(kTeamAImage), 0, 0, 1, 1);
  DrawScreenTextureRect(w - 280, 84, w - 232, 132, 0, 0.0999f, 0xCDFFFFFFu, Texture(kTeamBImage), 0, 0, 1, 1);
  CResMgr* res = CResMgr::GetInstance();
  if (!res) return;
  auto* spr = dynamic_cast<CSprRes*>(res->GetRes(kRankFontSpr));
  auto* act = dynamic_cast<CActRes*>(res->GetRes(kRankFontAct));
  if (!spr || !act) return;
  const bool wide = scores[0] > 9 || scores[1] > 9;
  const int x0 = wide ? w - 175 : w - 207;
  const int ys[2] = {50, 108};
  for (int t = 0; t < 2; ++t) {
    const int v = scores[t];
    DrawScreenActSprite(x0, ys[t], act, spr, v % 10, 0, 1.0f, 0, 0xFFFFFFFFu);
    if (v > 9) DrawScreenActSprite(x0 - 32, ys[t], act, spr, (v / 10) % 10, 0, 1.0f, 0, 0xFFFFFFFFu);
  }
}
