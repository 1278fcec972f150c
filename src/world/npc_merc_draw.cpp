// The layered body of mercenaries (display jobs 6017..6046): the actor's own
// body sprite plus a head, a weapon, a weapon glow and one to four headgears,
// each aligned on the body through the acts' attach points. Three groups of
// ten jobs share a weapon: bows (female heads), spears and swords (male heads).

#include <string>

#include "3dlib/renderer.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "world/npc.h"

namespace {

// Headgear of each mercenary job 6017..6046 (CP949), in job order.
constexpr const char* kHeadgear[30] = {
    "\xBF\xA9\\\xBF\xA9_\xC5\xD0\xB8\xF0\xC0\xDA",                                  // 여\여_털모자
    "\xBF\xA9\\\xBF\xA9_\xB0\xF1\xB5\xE7\xC7\xEC\xB5\xE5\xB1\xE2\xBE\xEE",          // 여\여_골든헤드기어
    "\xBF\xA9\\\xBF\xA9_\xB4\xEB\xC7\xFC\xB1\xDD\xB9\xE6\xBF\xEF",                  // 여\여_대형금방울
    "\xBF\xA9\\\xBF\xA9_\xBF\xA4\xB8\xAE\xBD\xBA\xB8\xF0\xC0\xDA",                  // 여\여_엘리스모자
    "\xBF\xA9\\\xBF\xA9_\xB0\xA1\xBA\xCE\xC5\xB0\xB0\xA1\xB8\xE9",                  // 여\여_가부키가면
    "\xBF\xA9\\\xBF\xA9_\xBF\xA9\xBF\xD5\xC0\xC7\xC5\xF5\xB1\xB8",                  // 여\여_여왕의투구
    "\xBF\xA9\\\xBF\xA9_\xC1\xF6\xB8\xA3\xC5\xB8\xBD\xBA\xB0\xA1\xB8\xE9",          // 여\여_지르타스가면
    "\xBF\xA9\\\xBF\xA9_\xBD\xC7\xB9\xF6\xC6\xBC\xBE\xC6\xB6\xF3",                  // 여\여_실버티아라
    "\xBF\xA9\\\xBF\xA9_\xB0\xED\xBE\xE7\xC0\xCC\xB8\xF0\xC0\xDA",                  // 여\여_고양이모자
    "\xBF\xA9\\\xBF\xA9_\xBF\xB9\xBB\xDB\xB8\xAE\xBA\xBB",                          // 여\여_예쁜리본
    "\xB3\xB2\\\xB3\xB2_\xB0\xA3\xC8\xA3\xB8\xF0",                                  // 남\남_간호모
    "\xB3\xB2\\\xB3\xB2_\xB0\xCB\xC0\xBA\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3",          // 남\남_검은눈가리개
    "\xB3\xB2\\\xB3\xB2_\xB0\xED\xBA\xED\xB8\xB0\xB0\xA1\xB8\xE9\x34\xC8\xA3",      // 남\남_고블린가면4호
    "\xB3\xB2\\\xB3\xB2_\xBE\xE7\xB8\xF0\xC0\xDA",                                  // 남\남_양모자
    "\xB3\xB2\\\xB3\xB2_\xB1\xCD\xC2\xFA\xC0\xBA\xB3\xCA\xB1\xB8\xB8\xAE",          // 남\남_귀찮은너구리
    "\xB3\xB2\\\xB3\xB2_\xB5\xB7\xC0\xD2\xC0\xBA\xC0\xDA\xC0\xC7\xB8\xB6\xC0\xBD",  // 남\남_돈잃은자의마음
    "\xB3\xB2\\\xB3\xB2_\xB8\xB6\xB8\xAE\xBF\xC0\xB3\xDD\xB8\xF0\xC0\xDA",          // 남\남_마리오넷모자
    "\xB3\xB2\\\xB3\xB2_\xB6\xF3\xC0\xCC\xBF\xC2\xB8\xB6\xBD\xBA\xC5\xA9",          // 남\남_라이온마스크
    "\xB3\xB2\\\xB3\xB2_\xC5\xAC\xB7\xCE\xBD\xBA\xC7\xEF\xB8\xE4",                  // 남\남_클로스헬멧
    "\xB3\xB2\\\xB3\xB2_\xB7\xCE\xB5\xE5\xC4\xAB\xC8\xA3\xC0\xC7\xBB\xD4",          // 남\남_로드카호의뿔
    "\xB3\xB2\\\xB3\xB2_\xB9\xDD\xC3\xA2\xB0\xED",                                  // 남\남_반창고
    "\xB3\xB2\\\xB3\xB2_\xBA\xD0\xB3\xEB\xC0\xD4",                                  // 남\남_분노입
    "\xB3\xB2\\\xB3\xB2_\xC4\xDA\xB3\xA2\xB8\xAE\xB8\xF0\xC0\xDA",                  // 남\남_코끼리모자
    "\xB3\xB2\\\xB3\xB2_\xBE\xDF\xB1\xB8\xB8\xF0\xC0\xDA",                          // 남\남_야구모자
    "\xB3\xB2\\\xB3\xB2_\xC0\xE5\xB7\xCA\xB0\xC7",                                  // 남\남_장례건
    "\xB3\xB2\\\xB3\xB2_\xBA\xCE\xBF\xEB",                                          // 남\남_부용
    "\xB3\xB2\\\xB3\xB2_\xC5\xB8\xC0\xCC\xB0\xC5\xB8\xB6\xBD\xBA\xC5\xA9",          // 남\남_타이거마스크
    "\xB3\xB2\\\xB3\xB2_\xC3\xCA\xBD\xC2\xB4\xDE\xC5\xF5\xB1\xB8",                  // 남\남_초승달투구
    "\xB3\xB2\\\xB3\xB2_\xBF\xA3\xC1\xA9\xB8\xB5\xB8\xF0\xC0\xDA",                  // 남\남_엔젤링모자
    "\xB3\xB2\\\xB3\xB2_\xC5\xC2\xBE\xE7\xBD\xC5\xC0\xC7\xB8\xF0\xC0\xDA",          // 남\남_태양신의모자
};
// The extra headgears of the three top jobs (layers 5, 6, 7).
constexpr const char* kExtraHeadgear[3][3] = {
    {"\xBF\xA9\\\xBF\xA9_\xB2\xC9\xC0\xD9", "\xBF\xA9\\\xBF\xA9_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD",
     "\xBF\xA9\\\xBF\xA9_\xB9\xCC\xBD\xBA\xC6\xBD\xB7\xCE\xC1\xEE"},  // 6026: 여\여_꽃잎 여\여_요정의귀
                                                                      // 여\여_미스틱로즈
    {"\xB3\xB2\\\xB3\xB2_\xC5\xE4\xBD\xBA\xC6\xAE", "\xB3\xB2\\\xB3\xB2_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD",
     "\xB3\xB2\\\xB3\xB2_\xC5\xB8\xC5\xB0\xBF\xEC\xBD\xBA\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3"},  // 6036: 남\남_토스트
                                                                                              // 남\남_요정의귀
                                                                                              // 남\남_타키우스눈가리개
    {"\xB3\xB2\\\xB3\xB2_\xC5\xC2\xBE\xE7\xBD\xC5\xC0\xC7\xB8\xF0\xC0\xDA",
     "\xB3\xB2\\\xB3\xB2_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD",
     "\xB3\xB2\\\xB3\xB2_\xBB\xE7\xC0\xCC\xC5\xAC\xB7\xD3\xBD\xBA\xBE\xC6\xC0\xCC"},  // 6046: 남\남_태양신의모자
                                                                                      // 남\남_요정의귀
                                                                                      // 남\남_사이클롭스아이
};
constexpr const char* kHeadFemale =
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\";  // 인간족\머리통\여\ (folder)
constexpr const char* kHeadMale =
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xB3\xB2\\";  // 인간족\머리통\남\ (folder)
constexpr const char* kSexFemale = "_\xBF\xA9";
constexpr const char* kSexMale = "_\xB3\xB2";
constexpr const char* kWeapon[3] = {
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEB\xBA\xB4\\\xC8\xB0\xBF\xEB\xBA\xB4_\xC8\xB0",
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEB\xBA\xB4\\\xC3\xA2\xBF\xEB\xBA\xB4_\xC3\xA2",
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEB\xBA\xB4\\\xB0\xCB\xBF\xEB\xBA\xB4_\xB0\xCB"};  // bow, spear, sword
constexpr const char* kGlowSuffix = "_\xB0\xCB\xB1\xA4";
constexpr const char* kAccessoryFolder = "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\";  // 악세사리\ (folder)

constexpr int kFirstJob = 6017, kLastJob = 6046;
constexpr int kBowLast = 6026, kSpearLast = 6036;
constexpr int kFirstHeadgearLayer = 4;

}  // namespace

std::vector<MercenaryLayer> MercenaryLayerNames(int job) {
  std::vector<MercenaryLayer> layers;
  if (job < kFirstJob || job > kLastJob) return layers;
  const int group = job <= kBowLast ? 0 : job <= kSpearLast ? 1 : 2;
  const bool female = group == 0;
  layers.push_back({});  // the body: the actor's own pair
  const std::string head =
      std::string(female ? kHeadFemale : kHeadMale) + std::to_string(job % 23 + 1) + (female ? kSexFemale : kSexMale);
  layers.push_back({head + ".act", head + ".spr"});
  const std::string weapon = kWeapon[group];
  layers.push_back({weapon + ".act", weapon + ".spr"});
  if (group == 0) {
    layers.push_back({});  // bows have no glow
  } else {
    layers.push_back({weapon + kGlowSuffix + ".act", weapon + kGlowSuffix + ".spr"});
  }
  const auto gear = [&](const char* name) {
    const std::string base = std::string(kAccessoryFolder) + name;
    layers.push_back({base + ".act", base + ".spr"});
  };
  gear(kHeadgear[job - kFirstJob]);
  const int top = job == 6026 ? 0 : job == 6036 ? 1 : job == 6046 ? 2 : -1;
  if (top >= 0)
    for (const char* extra : kExtraHeadgear[top]) gear(extra);
  return layers;
}

void CNpc::RenderMercenaryBody(const C3dMatrix& view, int job) {
  if (!g_renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw);
  CActRes* bodyAct = GetAct();
  CSprRes* bodySpr = GetSpr();
  if (!(rhw > 0.0f) || !bodyAct || !bodySpr) {
    SetScreenPos(sx, sy);
    return;
  }
  m_screenRhw = rhw;
  const float s = g_renderer->GetSpriteScale(rhw);
  m_perspScale = s / ReferenceSpriteScale();
  const float xShift = g_renderer->GetScaleX() * (static_cast<float>(m_xOffset) * m_scale) * m_perspScale;
  const std::vector<MercenaryLayer> names = MercenaryLayerNames(job);
  // Standing (actions 0..7) body, head and headgears keep their first frame.
  const int stillMotion = m_curAction < 8 ? 0 : m_curMotion;
  const CMotion* bodyMotion = bodyAct->GetMotion(m_curAction, stillMotion);
  const CMotion* headMotion = nullptr;
  int headX = 0, headY = 0;  // the head's offset, kept from the last head that had one
  for (size_t layer = 0; layer < names.size(); ++layer) {
    CActRes* act = layer == 0 ? bodyAct : GetResAs<CActRes>(names[layer].act);
    CSprRes* spr = layer == 0 ? bodySpr : GetResAs<CSprRes>(names[layer].spr);
    if (!act || !spr) continue;
    const bool followsWeapon = layer == 2 || layer == 3;
    const CMotion* motion = act->GetMotion(m_curAction, followsWeapon ? m_curMotion : stillMotion);
    if (!motion) continue;
    int dx = 0, dy = 0;
    if (layer == 1) {
      GetAttachOffset(bodyMotion, motion, &headX, &headY);
      headMotion = motion;
      dx = headX, dy = headY;
    } else if (layer >= kFirstHeadgearLayer) {
      int gx = 0, gy = 0;
      GetAttachOffset(headMotion, motion, &gx, &gy);
      dx = headX + gx, dy = headY + gy;
    }
    SpriteRect rect{static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()), 0, 0};
    bool drawn = false;
    const uint32_t* palette = GetDrawPalette();
    for (size_t i = 0; i < motion->sprClips.size(); ++i) {
      const CSprClip& clip = motion->sprClips[i];
      if (clip.sprIndex == -1) continue;
      const SprImg* image = spr->GetSprite(clip.clipType, clip.sprIndex);
      if (!image) continue;
      LayerInput in;
      in.screenLayer = in.depthLayer = static_cast<int>(layer * 4 + i);
      in.clip = &clip;
      in.image = image;
      in.screenX = sx;
      in.screenY = sy;
      in.rhw = rhw;
      in.scale = s;
      in.xShift = xShift;
      in.extraX = static_cast<float>(dx);
      in.extraY = static_cast<float>(dy);
      SpriteQuad q;
      if (!ComputeLayerQuad(in, &q)) continue;
      int blend = q.colour >> 24 < 255 ? kBlendAlpha : kBlendEarlyAlpha;
      if (layer >= kFirstHeadgearLayer) {
        blend = kBlendAlpha;
        const float raise = static_cast<float>(layer - kFirstHeadgearLayer) * 0.00004f + 0.0001f;
        q.depthTop += raise;
        q.depthBottom += raise;
      }
      drawn = true;
      if (m_isPickable) GrowRect(&rect, q);
      const uint32_t* layerPalette =
          clip.clipType == 0 ? (m_usePalName && palette ? palette : spr->GetPalette()) : nullptr;
      // Of the visual-effect passes the layered body has the pulse halo
      // alone, and only on the body and the head: the others (additive body,
      // copies, shake, tint) belong to the single-sprite drawing.
      if (layer <= 1 && (m_fxBits & kFxPulse)) {
        // Each halo drawn moves the pulse on (1..180, then 0 again).
        StepPulse();
        DrawPulseHalo(q, layerPalette);
      }
      DrawQuad(q, layerPalette, blend, 0, 0);
    }
    if (drawn)
      SetRenderedRect(rect, ToScreenInt(sx), ToScreenInt(sy));
    else
      SetScreenPos(sx, sy);
  }
  m_rendered = 1;
}
