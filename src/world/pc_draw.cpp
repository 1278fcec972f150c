// The drawing of a player character: the eight layers in the order the
// layer-order file and the facing give, each placed at the body's attach
// points with small depth biases, headgear that a Lua priority defers, and
// the garment behind or in front of the body. The quads are queued on the
// renderer; nothing reloads a layer here.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "app/lua_bridge.h"
#include "resource/act_res.h"
#include "resource/imf_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "world/game_mode_state.h"
#include "world/mode_services.h"
#include "world/pc.h"

namespace {

constexpr float kReferenceSpriteScale = 1.34f;
constexpr float kFarCamera = 320.0f;
constexpr int kMirhenaHeadgear = 185;
constexpr int kSquareHeadgear = 1095;
// While the player's status 184 runs, hidden characters show as black
// figures, except those hidden by option bit 6.
constexpr int kStatusRevealHidden = 184;
constexpr int kOptionBitUnrevealed = 6;
// "이팩트\orcface" (code page 949): the head under option bit 11.
constexpr const char kOrcFace[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\orcface";

// The head's attach offset to the body, shared by every character drawn:
// the headgear drawn after a head sit where it sits.
int g_headOffset[2] = {0, 0};

bool Bit(uint32_t word, int n) { return ((word >> n) & 1u) != 0; }
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

void Grow(SpriteRect* rect, const SpriteQuad& q) {
  rect->left = std::min({rect->left, q.left, q.right});
  rect->right = std::max({rect->right, q.left, q.right});
  rect->top = std::min({rect->top, q.top, q.bottom});
  rect->bottom = std::max({rect->bottom, q.top, q.bottom});
}

}  // namespace

struct CPc::Deferred {
  SpriteQuad quad;
  const uint32_t* palette = nullptr;
  int blend = 0;
};

struct CPc::DrawState {
  float sx = 0, sy = 0, rhw = 0;
  float scale = 1, xShift = 0;
  bool far = false;
  bool weaponAdditive = false;
  const CImfRes* imf = nullptr;
  int drawn = 0;  // layers queued so far (one depth step each)
  bool headFirst = false;
  int deferredBodies = 0;
  bool bodyDeferralClosed = false;
  bool headWithoutFrame = false;
  bool stopped = false;
  std::map<int, Deferred> deferred;  // by Lua priority; the first of a priority stays
  SpriteRect rect;
  bool anyDrawn = false;

  // The quad input of one clip at the character's anchor.
  LayerInput Input(const CSprClip* clip, const SprImg* image) const {
    LayerInput in;
    in.clip = clip;
    in.image = image;
    in.screenX = sx;
    in.screenY = sy;
    in.rhw = rhw;
    in.scale = scale;
    in.xShift = xShift;
    return in;
  }
};

bool CPc::IsRevealedShape() const {
  return CSessionIds::HasStatusIcon(kStatusRevealHidden) && !(m_isVisible && m_isBodyVisible) &&
         !Bit(m_options, kOptionBitUnrevealed);
}

void CPc::Render(const C3dMatrix& view) {
  if (m_options & kOptionFootprints) UpdateFootprintTrail(1);
  if (m_fxBits & kFxFootprints) UpdateFootprintTrail(2);
  if (IsRevealedShape()) {
    SetArgb(-1, 0, 0, 0);
    RenderLayers(view, false);
    return;
  }
  if (m_isVisible) {
    const int job = GetDisplayJob();
    if ((m_state != kStateRest || job == 4048) && m_state != kStateDead) RenderShadow(view, m_scale);
    if (m_isBodyVisible) {
      if (m_singleSprite)
        RenderBody(view, 0);
      else
        RenderLayers(view, false);
      return;
    }
  }
  SetScreenPosFromWorld(view);
}

int CPc::GetTurnLayer(const CImfRes* imf, int turn, int baseAction, int action, int motion) {
  // Without a layer-order file every priority would name no layer (drawn as
  // the body twice, without a head): the body takes the first of the two
  // turns and the head the second.
  const auto byPriority = [&](int priority) {
    if (!imf) return priority == 1 ? static_cast<int>(kLayerBody) : static_cast<int>(kLayerHead);
    return imf->GetLayerByPriority(priority, action, motion);
  };
  const int d = action - baseAction;
  static constexpr int kAway[8] = {kLayerGlow,      kLayerWeapon, kLayerAccMid, kLayerAccTop,
                                   kLayerAccBottom, -1,           -2,           kLayerShield};
  static constexpr int kFacing[8] = {kLayerShield, kLayerGlow,      kLayerWeapon, kLayerAccMid,
                                     kLayerAccTop, kLayerAccBottom, -1,           -2};
  if (turn < 0 || turn > 7) return -1;
  const int entry = (d >= 2 && d <= 5 ? kAway : kFacing)[turn];
  if (entry == -1) return byPriority(0);
  if (entry == -2) return byPriority(1);
  return entry;
}

void CPc::RenderLayers(const C3dMatrix& view, bool weaponAdditive) {
  if (!g_renderer) return;
  DrawState st;
  st.weaponAdditive = weaponAdditive;
  g_renderer->ProjectPoint(m_pos, view, &st.sx, &st.sy, &st.rhw);
  if (!(st.rhw > 0.0f)) {
    SetScreenPos(st.sx, st.sy);
    return;
  }
  m_screenRhw = st.rhw;
  const float depthScale = g_renderer->GetSpriteScale(st.rhw);
  const float reference = g_screenSpriteScale > 0.0f ? g_screenSpriteScale : kReferenceSpriteScale;
  m_perspScale = depthScale / reference;
  // The halo's pulse steps once per haloed layer, in the layer pass.
  st.scale = StepBodyFx(depthScale, false) * CSessionIds::GetBodyScale(GetDisplayJob());
  st.xShift = g_renderer->GetScaleX() * (static_cast<float>(m_xOffset) * m_scale) * m_perspScale;
  st.far = GetGameCameraDistance() >= kFarCamera;
  st.imf = m_imf;
  st.rect = SpriteRect{static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()), 0, 0};
  if (GetSpriteOverrideId() > 0) {
    RenderDisguise(st);
    return;
  }
  RenderRobe(st, false);

  for (int turn = 7; turn >= 0 && !st.stopped; --turn) {
    const int original = GetTurnLayer(st.imf, turn, m_baseAction, m_curAction, m_curMotion);
    int layer = original;
    if (!st.headFirst && layer == kLayerHead) st.headFirst = true;
    if (st.headFirst && layer == kLayerBody && !st.bodyDeferralClosed) {
      ++st.deferredBodies;
      layer = kLayerAccBottom;
    }
    if (st.deferredBodies == 1 && original == kLayerAccBottom && !st.bodyDeferralClosed) {
      layer = kLayerBody;
      st.bodyDeferralClosed = true;
    } else {
      if (layer < 0 || layer >= kLayerCount) layer = kLayerBody;
      // The file numbers the middle headgear 2 and the lower one 4.
      if (layer == kLayerAccBottom)
        layer = kLayerAccMid;
      else if (layer == kLayerAccMid)
        layer = kLayerAccBottom;
    }
    DrawLayerTurn(st, turn, layer);
  }
  if (st.stopped) return;

  // Deferred headgear: ascending priority, all at the deepest-but-nearest depth.
  float top = 0, bottom = 0;
  for (const auto& [priority, d] : st.deferred) {
    top = std::max(top, d.quad.depthTop);
    bottom = std::max(bottom, d.quad.depthBottom);
  }
  int k = 0;
  for (auto& [priority, d] : st.deferred) {
    SpriteQuad q = d.quad;
    q.depthTop = top + static_cast<float>(k) * 0.000001f;
    q.depthBottom = bottom + static_cast<float>(k) * 0.000001f;
    ++k;
    QueueQuad(q, st, d.palette, d.blend);
    RenderFlashes(q, d.palette);
  }
  if (st.anyDrawn)
    SetRenderedRect(st.rect, ToScreenInt(st.sx), ToScreenInt(st.sy));
  else
    SetScreenPos(st.sx, st.sy);
  m_rendered = 1;
}

bool CPc::DrawLayerTurn(DrawState& st, int turn, int layer) {
  const auto i = static_cast<size_t>(layer);
  if (m_layerActNames[i].empty() || m_layerSprNames[i].empty()) return false;
  const bool gear = layer == kLayerWeapon || layer == kLayerGlow || layer == kLayerShield;
  if (gear && !(In(m_curAction, 32, 39) || In(m_curAction, 80, 95))) return false;
  const bool headgear = layer >= kLayerAccBottom && layer <= kLayerAccMid;
  if (headgear && st.headWithoutFrame) return false;

  CActRes* act = m_layerActs[i];
  CSprRes* spr = m_layerSprs[i];
  bool headReplaced = false;
  if (layer == kLayerHead && Bit(m_options, 11)) {
    act = GetResAs<CActRes>(std::string(kOrcFace) + ".act");
    spr = GetResAs<CSprRes>(std::string(kOrcFace) + ".spr");
    headReplaced = true;
  }
  CSprRes* mohawkSpr = nullptr;
  CActRes* mohawkAct = nullptr;
  if (SessionNameTables().GetMohawkAccessorySprite(m_accessoryBottom, &mohawkSpr, &mohawkAct)) {
    if (layer == kLayerHead) {
      act = mohawkAct;
      spr = mohawkSpr;
      headReplaced = true;
    } else if (headgear && ((mohawkSpr && spr == mohawkSpr) || (mohawkAct && act == mohawkAct))) {
      return false;
    }
  }
  if (!act || !spr || m_curMotion >= act->GetMotionCount(m_curAction)) return false;

  int action = m_curAction;
  bool substituted = false;
  const int subMotion = GetLayerMotion(layer, &action, &substituted);
  int motionIndex = substituted ? subMotion : m_curMotion;
  const CMotion* motion = act->GetMotion(action, motionIndex);
  if (layer == kLayerGlow && motion && motion->eventId >= 0) {
    const std::string& name = act->GetEventName(motion->eventId);
    if (name.find(".wav") != std::string::npos) {
      const size_t n = std::min(name.size(), sizeof m_layerSoundName - 1);
      std::memcpy(m_layerSoundName, name.data(), n);
      m_layerSoundName[n] = '\0';
    }
    m_layerSoundPending = 1;
  }
  if (m_curAction >= act->GetActionCount()) {
    st.stopped = true;
    return false;
  }
  const CActRes* headAct = m_layerActs[kLayerHead];
  if (headgear && headAct) {
    // Headgear with a multiple of the head's frames runs at its own rate,
    // over a substituted action too. A frame the action lacks is not taken.
    const int c = headAct->GetMotionCount(action), h = act->GetMotionCount(action);
    if (c > 0 && h > c && h % c == 0 && m_curMotion * (h / c) < h) {
      motionIndex = m_curMotion * (h / c);
      motion = act->GetMotion(action, motionIndex);
    }
  }
  if (!motion) return false;
  const CSprClip* clip = motion->GetClip(layer == kLayerHead ? 1 : 0);
  if (!clip || clip->sprIndex == -1) {
    if (layer == kLayerHead) st.headWithoutFrame = true;
    return false;
  }
  if (layer == kLayerHead && headReplaced) {
    const CActRes* real = m_layerActs[kLayerHead];
    const CMotion* own = real ? real->GetMotion(action, motionIndex) : nullptr;
    const CSprClip* ownClip = own ? own->GetClip(1) : nullptr;
    if (!ownClip || ownClip->sprIndex == -1) {
      st.headWithoutFrame = true;
      return false;
    }
  }
  const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
  if (!image) return false;

  // Offsets from the body's attach point.
  float ox = 0, oy = 0;
  if (CSessionIds::IsDoramJob(m_baseJob) && SessionScripts().m_luaBridge) {
    const int id = layer == kLayerAccBottom ? m_accessoryBottom
                   : layer == kLayerAccTop  ? m_accessoryTop
                   : layer == kLayerAccMid  ? m_accessoryMid
                                            : 0;
    int d = m_curAction - m_baseAction;
    if (m_headFacing == 2) --d;
    if (m_headFacing == 1) ++d;
    d = ((d % 8) + 8) % 8;
    int dx = 0, dy = 0;
    if (CallLuaFunction(SessionScripts().m_luaBridge, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", id, d, m_sex, &dx,
                        &dy)) {
      ox += static_cast<float>(dx);
      oy += static_cast<float>(dy);
    }
  }
  const CActRes* bodyAct = m_layerActs[kLayerBody];
  if (layer == kLayerHead) {
    int bx = 0, by = 0;
    if (GetAttachOffset(bodyAct ? bodyAct->GetMotion(m_curAction, m_curMotion) : nullptr, motion, &bx, &by)) {
      g_headOffset[0] = static_cast<int>(ox) + bx;
      g_headOffset[1] = static_cast<int>(oy) + by;
      ox = static_cast<float>(g_headOffset[0]);
      oy = static_cast<float>(g_headOffset[1]);
    }
  } else if (headgear) {
    int frame = 0;
    if (headAct) {
      const CMotion* looped =
          CSessionIds::GetLoopAnimFrame(headAct, act, m_curAction, m_curMotion, m_actionStartTime, &frame);
      if (looped && frame != m_curMotion) {
        const CSprClip* loopedClip = looped->GetClip(0);
        const SprImg* loopedImage = loopedClip && loopedClip->sprIndex >= 0
                                        ? spr->GetSprite(loopedClip->clipType, loopedClip->sprIndex)
                                        : nullptr;
        if (loopedImage) {
          motion = looped;
          clip = loopedClip;
          image = loopedImage;
        }
      }
    }
    const CMotion* headMotion =
        headAct ? (substituted ? headAct->GetMotion(action, 0) : headAct->GetMotion(m_curAction, m_curMotion))
                : nullptr;
    int hx = 0, hy = 0;
    if (GetAttachOffset(headMotion, motion, &hx, &hy)) {
      ox += static_cast<float>(hx);
      oy += static_cast<float>(hy);
    }
    ox += static_cast<float>(g_headOffset[0]);
    oy += static_cast<float>(UsesBaseBodyOffset(layer) ? GetBaseBodyYOffset(headMotion) : g_headOffset[1]);
    if (clip->zoomx != 1.0f && clip->zoomx != 0.0f) ox /= clip->zoomx;
    if (clip->zoomy != 1.0f && clip->zoomy != 0.0f) oy /= clip->zoomy;
  }
  if (m_fxBits & kFxSpin) {
    // The swing of the spin: wide on the first drawn layer, narrow on the rest.
    const int frame = m_fxFrame;
    int c = 0;
    if (frame >= 0 && frame <= 36) {
      c = static_cast<int>(180.0f - GetCosDeg(5 * frame) * 180.0f);
      if (c >= 360) c -= 360;
    }
    const float reach = st.drawn == 0 ? 40.0f : 10.0f;
    ox += GetSinDeg(c) * reach;
    oy -= GetCosDeg(c) * reach - reach;
  }

  LayerInput in = st.Input(clip, image);
  in.screenLayer = turn;
  in.depthLayer = st.drawn;
  in.extraX = ox;
  in.extraY = oy;
  SpriteQuad q;
  if (!ComputeLayerQuad(in, &q)) return false;
  ++st.drawn;
  if (headgear)
    SetAccessoryDepth(layer, &q.depthTop, &q.depthBottom, st.far);
  else
    SetLayerDepth(layer, &q.depthTop, &q.depthBottom, st.far);
  if (m_isPickable && (layer == kLayerBody || layer == kLayerHead)) Grow(&st.rect, q);
  st.anyDrawn = true;
  if (layer == kLayerWeapon && m_bodyStyle != 0) return true;

  const uint32_t* palette = nullptr;
  if (clip->clipType == 0) {
    if (layer == kLayerBody && m_usePalName)
      palette = GetDrawPalette();
    else if (layer == kLayerHead && m_headPalette && m_headPal)
      palette = m_headPal->GetPalette();
    if (!palette) palette = spr->GetPalette();
  }
  int blend = kBlendEarlyAlpha;
  if (layer == kLayerAccBottom || layer == kLayerAccTop) blend = kBlendAlpha;
  if (layer == kLayerAccMid) blend = m_accessoryMid == kMirhenaHeadgear ? 0 : kBlendAlpha;
  RenderPcLayerFx(&q, in, layer, palette, &blend);
  if (st.weaponAdditive && layer == kLayerWeapon) blend = kBlendAdditive;

  const int id = layer == kLayerAccBottom ? m_accessoryBottom
                 : layer == kLayerAccTop  ? m_accessoryTop
                 : layer == kLayerAccMid  ? m_accessoryMid
                                          : 0;
  if (headgear && id > 0 && SessionScripts().m_luaBridge) {
    int priority = -1;
    const int d = m_curAction - m_baseAction;
    if (CallLuaFunction(SessionScripts().m_luaBridge, "GetLayerPriority", "ddd>d", d, layer, id, &priority) &&
        priority != -1) {
      st.deferred.emplace(priority, Deferred{q, palette, blend});
      return true;
    }
  }
  QueueQuad(q, st, palette, blend);
  RenderFlashes(q, palette);
  if (layer == kLayerBody) {
    m_bodyBlend = blend;
    m_bodyClipX = clip->x;
    m_bodyClipY = clip->y;
    RenderRobe(st, true);
  }
  return true;
}

int CPc::GetLayerMotion(int layer, int* action, bool* substituted) const {
  *substituted = false;
  const int job = GetDisplayJob();
  const bool special = job == 4046 || job == 4047 || job == 4048 || job == 4225 || job == 4226 || job == 4238;
  if (!special || m_bodyStyle != 0 || layer < kLayerHead || layer > kLayerAccMid || m_curAction < 88)
    return m_curMotion;
  if (m_curAction <= 95) {
    static constexpr int kSubstitutes[4][2] = {{6, 5}, {6, 7}, {2, 1}, {2, 3}};
    const int first = m_sex == 0 ? 4 : 3;
    const int column = m_curMotion == first ? 0 : m_curMotion == first + 1 ? 1 : -1;
    if (column < 0) return m_curMotion;
    *action = kSubstitutes[(m_curAction - 88) / 2][column];
  } else {
    if (m_curMotion != 1) return m_curMotion;
    *action = m_curAction <= 97 ? 0 : m_curAction <= 99 ? 6 : m_curAction <= 101 ? 4 : 2;
  }
  *substituted = true;
  return 0;
}

bool CPc::UsesBaseBodyOffset(int layer) const {
  if (layer != kLayerAccMid) return false;
  if (m_accessoryMid != 1582 && m_accessoryMid != 1656 && m_accessoryMid != 1669) return false;
  if (m_baseAction != 0 && m_baseAction != 8 && m_baseAction != 16 && m_baseAction != 64) return false;
  if (m_bodyStyle == 1) return true;
  for (int bit : {5, 19, 21, 22, 23, 24, 25, 26})
    if (Bit(m_options, bit)) return true;
  return false;
}

int CPc::GetBaseBodyYOffset(const CMotion* headMotion) const {
  const std::string name =
      SessionNameTables().GetBodyActName(CSessionIds::GetBaseJob(GetDisplayJob()), m_sex, m_costume);
  CResMgr* mgr = CResMgr::GetInstance();
  if (name.empty() || !mgr || !mgr->IsExist(name.c_str())) return 0;
  const CActRes* body = GetResAs<CActRes>(name);
  int dx = 0, dy = 0;
  GetAttachOffset(body ? body->GetMotion(m_curAction, m_curMotion) : nullptr, headMotion, &dx, &dy);
  return dy;
}

void CPc::SetAccessoryDepth(int layer, float* top, float* bottom, bool far) const {
  if (layer == kLayerAccBottom && !far) {
    *top += 0.000027f;
    *bottom += 0.000027f;
  } else if (layer == kLayerAccTop) {
    *top += far ? 0.0f : 0.00004f;
    *bottom += far ? 0.000045f : 0.0001f;
  } else if (layer == kLayerAccMid && !far) {
    *top += 0.00003f;
    *bottom += 0.00003f;
  }
}

void CPc::SetLayerDepth(int layer, float* top, float* bottom, bool far) const {
  float d = 0;
  if (layer == kLayerHead)
    d = m_accessoryTop == kSquareHeadgear ? (far ? -0.0000005f : -0.000008f) : (far ? 0.0f : 0.000025f);
  else if (layer == kLayerWeapon)
    d = 0.00006f;
  *top += d;
  *bottom += d;
}

bool CPc::IsRobeOnTop() const {
  if (!SessionScripts().m_luaBridge) return true;
  bool onTop = true;
  if (SessionLookups().UsesNewDrawOnTop()) {
    const int job = m_bodyStyle ? CSessionIds::GetAltBodyJob(GetDisplayJob()) : GetDisplayJob();
    int unused = 1;
    CallLuaFunction(SessionScripts().m_luaBridge, "_New_DrawOnTop", "ddddd>bd", m_robe, m_sex, job, m_curAction,
                    m_curMotion, &onTop, &unused);
  } else {
    CallLuaFunction(SessionScripts().m_luaBridge, "DrawOnTop", "ddddd>b", m_robe, m_sex, m_baseJob, m_curAction,
                    m_curMotion, &onTop);
  }
  return onTop;
}

void CPc::RenderRobe(DrawState& st, bool afterBody) {
  if (m_robe <= 0 || CSessionIds::IsDoramJob(m_realJob) || In(m_curAction, 64, 71)) return;
  if (m_bodyBlend == -1 && m_bodyClipX == -1 && m_bodyClipY == -1) return;
  if (IsRobeOnTop() != afterBody) {
    ++st.drawn;
    return;
  }
  const int job = GetDisplayJob();
  if (m_sex == 0 && (job == 4086 || job == 4087 || job == 4112)) return;
  const std::string sprName = SessionNameTables().GetRobeSprName(job, m_sex, m_robe, m_bodyStyle != 0);
  const std::string actName = SessionNameTables().GetRobeActName(job, m_sex, m_robe, m_bodyStyle != 0);
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr || sprName.empty() || actName.empty() || !mgr->IsExist(sprName.c_str()) || !mgr->IsExist(actName.c_str()))
    return;
  const CActRes* act = GetResAs<CActRes>(actName);
  const CSprRes* spr = GetResAs<CSprRes>(sprName);
  const CMotion* motion = act ? act->GetMotion(m_curAction, m_curMotion) : nullptr;
  if (spr && motion) {
    const uint8_t alpha = static_cast<uint8_t>(SessionNameTables().GetTransparentItemAlpha(m_robe));
    const CView* view = RunningView();
    for (const CSprClip& shared : motion->sprClips) {
      if (shared.sprIndex == -1) continue;
      // The garment's transparency applies to this drawing only; the shared
      // action file keeps its own alpha.
      CSprClip clip = shared;
      clip.a = alpha;
      const SprImg* image = spr->GetSprite(clip.clipType, clip.sprIndex);
      if (!image) continue;
      LayerInput in = st.Input(&clip, image);
      in.screenLayer = in.depthLayer = st.drawn;
      in.flatTilt = !afterBody;
      SpriteQuad q;
      ComputeLayerQuad(in, &q);
      float d = 0;
      if (!afterBody && view && view->m_curLatitude >= -40.0f) d -= 0.0000065f;
      if (In(m_curAction, 58, 61)) d += 0.0000065f;
      q.depthTop += d;
      q.depthBottom += d;
      const uint32_t* palette = clip.clipType == 0 ? spr->GetPalette() : nullptr;
      RenderPcLayerFx(&q, in, kLayerBody, palette, &m_bodyBlend);
      QueueQuad(q, st, palette, m_bodyBlend);
    }
  }
  ++st.drawn;
}

void CPc::RenderDisguise(DrawState& st) {
  const CActRes* act = m_layerActs[kLayerBody];
  const CSprRes* spr = m_layerSprs[kLayerBody];
  if (m_state == kStateDead || m_stateLocked) {
    m_curAction = GetActionBase(m_state);
    if (act) m_curMotion = act->GetMotionCount(m_curAction) - 1;
  }
  if (act && spr) {
    const CMotion* motion = act->GetMotion(m_curAction, m_curMotion);
    if (!motion || motion->sprClips.empty()) motion = act->GetMotion(0, m_curMotion);
    for (const CSprClip& clip : motion->sprClips) {
      if (clip.sprIndex == -1) continue;
      const SprImg* image = spr->GetSprite(clip.clipType, clip.sprIndex);
      if (!image) continue;
      const LayerInput in = st.Input(&clip, image);
      SpriteQuad q;
      if (!ComputeLayerQuad(in, &q)) continue;
      if (st.far) {
        q.depthTop -= 0.0000025f;
        q.depthBottom -= 0.0000025f;
      }
      const int quarter = ToScreenInt((q.bottom - q.top) / 4);
      if (quarter > m_overrideHeight || m_overrideHeight <= 0) m_overrideHeight = quarter;
      if (m_isPickable) Grow(&st.rect, q);
      st.anyDrawn = true;
      const uint32_t* palette = clip.clipType == 0 ? spr->GetPalette() : nullptr;
      int blend = kBlendEarlyAlpha;
      RenderPcLayerFx(&q, in, kLayerBody, palette, &blend);
      QueueQuad(q, st, palette, blend);
      RenderFlashes(q, palette);
    }
  }
  if (st.anyDrawn)
    SetRenderedRect(st.rect, ToScreenInt(st.sx), ToScreenInt(st.sy));
  else
    SetScreenPos(st.sx, st.sy);
  m_rendered = 1;
}

void CPc::QueueQuad(SpriteQuad quad, const DrawState& st, const uint32_t* palette, int blend) {
  if (CSessionIds::IsScreenEffectMode2()) {
    quad.left = 2 * st.sx - quad.left;
    quad.right = 2 * st.sx - quad.right;
    quad.top = 2 * st.sy - quad.top;
    quad.bottom = 2 * st.sy - quad.bottom;
  }
  DrawQuad(quad, palette, blend, 0, 0);
}

float CPc::StepBob(float unit) {
  m_bobAngle = static_cast<int16_t>((m_bobAngle + 2) % 360);
  const int target = m_state == kStateRest ? 100 : 20;
  if (m_bobAngle % 30 == 0) {
    if (m_bobAmplitude < target)
      ++m_bobAmplitude;
    else if (m_bobAmplitude > target)
      --m_bobAmplitude;
  }
  if (m_state != kStateStand && m_state != kStateWalk && !(m_fxBits & kFxRedFlash) && m_bobAmplitude > 0)
    --m_bobAmplitude;
  const int offset = static_cast<int>(GetSinDeg(m_bobAngle) * 4.0f + static_cast<float>(m_bobAmplitude));
  return offset > 0 ? unit * static_cast<float>(offset) : 0.0f;
}

void CPc::RenderPcLayerFx(SpriteQuad* q, const LayerInput& in, int layer, const uint32_t* palette, int* blend) {
  // A revealed shape is a plain black figure.
  if (IsRevealedShape()) return;
  const uint32_t bits = m_fxBits;
  // The character rises and fades out, or descends and fades in.
  const uint32_t kRiseOut = 0x10000, kDescendIn = 0x20000;
  const SpriteQuad rect = *q;
  const CGameModeState* mode = GetGameModeState();
  const float u = mode ? mode->GetViewUnit() : 1.0f;
  const auto colour = [](uint32_t rgb, int alpha) {
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFFu);
  };
  const auto raise = [](SpriteQuad* quad, float by) {
    quad->top -= by;
    quad->bottom -= by;
  };

  if ((bits & kFxAdditive) && layer <= kLayerAccMid) *blend = kBlendAdditive;
  if ((bits & kFxBlueBody) && layer == kLayerWeapon) *blend = kBlendAdditive;
  if ((bits & 0x4) && layer == kLayerWeapon) {
    m_weaponFlashToggle ^= 1;
    if (m_weaponFlashToggle) DrawQuad(*q, palette, kBlendAdditive, 0, 0);
  }
  const float b = GetDisplayJob() == 4048 ? StepBob(u) : 0.0f;

  if ((bits & kFxPulse) && layer <= kLayerAccMid && !(bits & (kRiseOut | kDescendIn))) {
    StepPulse();
    const float s = GetSinDeg(m_pulseIndex);
    const struct {
      float w;
      uint32_t argb;
    } halos[2] = {{s + 3.0f, 0x64FFFFFFu}, {2.0f * s + 5.0f, 0x78FFFFFFu}};
    for (const auto& halo : halos) {
      SpriteQuad copy = rect;
      const float d = halo.w * u;
      // Widened on all four sides, whichever way the quad is mirrored.
      const float sx = copy.left <= copy.right ? d : -d, sy = copy.top <= copy.bottom ? d : -d;
      copy.left -= sx;
      copy.right += sx;
      copy.top -= sy;
      copy.bottom += sy;
      raise(&copy, b);
      copy.depthTop -= 0.00005f;
      copy.depthBottom -= 0.00005f;
      copy.colour = halo.argb;
      DrawQuad(copy, palette, kBlendAdditive, 0, 0);
    }
  }

  if ((bits & (kFxSpread | kFxGreenGlow)) && !(bits & kDescendIn)) {
    // One and two hundredths larger than the layer, small bodies included.
    for (int k = 1; k <= 2; ++k) {
      LayerInput grown = in;
      grown.scale = in.scale * (1.0f + 0.01f * static_cast<float>(k));
      SpriteQuad copy;
      if (!ComputeLayerQuad(grown, &copy)) continue;
      copy.colour = colour((bits & kFxSpread) ? 0x3737FFu : 0x056405u, m_glowAlpha);
      const float nearer = 0.000005f * 3.0f * static_cast<float>(k) + 0.00001f;
      copy.depthTop += nearer;
      copy.depthBottom += nearer;
      raise(&copy, b);
      DrawQuad(copy, palette, kBlendAdditive, 0, 0);
    }
  }

  if (!(bits & (kRiseOut | kDescendIn))) {
    if (bits & kFxAfterImages) DrawAfterImagesBy(*q, palette, 4.0f * static_cast<float>(m_fxFrame) * u);
    if (bits & kFxRings) DrawRings(*q, palette, *blend);
  }
  if (bits & kFxShake) ShakeQuad(q, 11, 5);
  if (bits & kRiseOut) {
    const int f = m_fxFrame;
    q->top = rect.top - 20.0f * static_cast<float>(f) * u;
    q->bottom = rect.bottom - 20.0f * static_cast<float>(f) * u;
    q->colour = colour(0xFFFFFF, 255 - 20 * f);
  }
  if (bits & kDescendIn) {
    const int s = m_flashStep;
    const float drop = std::max(0.0f, 20.0f * static_cast<float>(25 - s) * u);
    q->top = rect.top - drop;
    q->bottom = rect.bottom - drop;
    q->colour = colour(0xFFFFFF, 17 * (s - 10));
  }
  if (b != 0.0f) raise(q, b);
  if (bits & kFxTilt60) {
    if (layer == kLayerBody || layer >= kLayerWeapon) {
      q->colour = 0x1E373737u;
      *blend = kBlendAdditive;
    }
    q->top = rect.top + 60.0f * u;
    q->bottom = rect.bottom + 60.0f * u;
  }
}
