#include "world/character_render.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "resource/act_res.h"
#include "resource/gat_res.h"
#include "resource/imf_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "world/game_mode_state.h"
#include "world/pc.h"

namespace {

constexpr float kFarCamera = 320.0f;
constexpr float kReferenceSpriteScale = 1.34f;
constexpr int kMirhenaHeadgear = 185;  // the middle headgear drawn without blending
constexpr int kSquareHeadgear = 1095;  // the top headgear that pulls the head forward
// The head under that headgear takes its larger pull only with the camera
// this close (closer than any camera the game sets); every other draw uses
// the small one.
constexpr float kSquareHeadgearNear = 32.0f;
constexpr float kHeadgearStep = 0.000001f;
constexpr float kGarmentLift = 0.0000065f;
constexpr float kShadowLift = 0.00001f;

// The head's attach offset to the body, one pair per variant, kept across
// draws and characters: a headgear drawn without a head in the same draw
// sits where the last head sat.
int g_uiHeadOffset[2] = {0, 0};
int g_worldHeadOffset[2] = {0, 0};

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

CLuaBridge* Lua() { return SessionScripts().m_luaBridge; }

// The start values stand when the world view has not set its factors yet.
struct DepthFactors {
  float slope = g_viewSpriteFactors[0];
  float slope2 = g_viewSpriteFactors[1];
  float step = g_viewSpriteFactors[2];
  float scaleDepth = g_viewSpriteFactors[3];
  float scaleRef = g_screenSpriteScale > 0.0f ? g_screenSpriteScale : kReferenceSpriteScale;
};

}  // namespace

struct CCharacterRender::DrawState {
  bool world = false;
  std::vector<RPQuadFace*>* out = nullptr;
  bool collectPickBox = false;
  bool drawn = false;
  int* headOffset = g_uiHeadOffset;
  C3dMatrix view;
  // Projection of the ground shadow: 0 x 0 targets project about the screen centre.
  bool toTarget = true;
  int projectW = 0, projectH = 0;
  float ax = 0, ay = 0, rhw = 0;  // the anchor on the screen
  float depth = 0;                // the anchor's view depth
  float s = 1;                    // sprite scale
  DepthFactors f;
  bool far = false;
  float cameraDistance = 0;
  int counter = 0;  // quads placed so far: one depth step each
  const CImfRes* imf = nullptr;
  std::array<CActRes*, 8> acts{};
  std::array<CSprRes*, 8> sprs{};
  CActRes* headAct = nullptr;  // the head drawn in this draw (before the mohawk)
  bool headSeen = false;
  int remap = 0;
  bool accessoriesHidden = false;
  std::map<int, Deferred> deferred;  // by Lua priority; the first of a priority stays
};

CCharacterRender::CCharacterRender(int targetWidth, int targetHeight)
    : m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

CCharacterRender::~CCharacterRender() = default;

int CCharacterRender::Direction() const {
  const int d = m_action % 8;
  return d < 0 ? 7 : d;
}

int CCharacterRender::LayerViewId(int layer) const {
  switch (layer) {
    case kLayerBottom:
      return m_accessoryBottom;
    case kLayerTop:
      return m_accessoryTop;
    case kLayerMid:
      return m_accessoryMid;
    default:
      return 0;
  }
}

bool CCharacterRender::IsDrawOnTop() const {
  bool onTop = true;
  CLuaBridge* lua = Lua();
  if (!lua) return onTop;
  if (SessionLookups().UsesNewDrawOnTop()) {
    int unused = 1;
    CallLuaFunction(lua, "_New_DrawOnTop", "ddddd>bd", m_robe, m_sex, m_job, m_action, m_frame, &onTop, &unused);
  } else {
    CallLuaFunction(lua, "DrawOnTop", "ddddd>b", m_robe, m_sex, m_job, m_action, m_frame, &onTop);
  }
  return onTop;
}

bool CCharacterRender::UsesBodyHeadShift(int layer) const {
  if (layer != kLayerMid) return false;
  if (m_accessoryMid != 1582 && m_accessoryMid != 1656 && m_accessoryMid != 1669) return false;
  const int group = m_action - m_action % 8;
  return group == 0 || group == 8 || group == 16 || m_action == 64;
}

int CCharacterRender::GetBodyHeadShiftY(const CMotion* headMotion) const {
  const CActRes* body =
      GetResAs<CActRes>(SessionNameTables().GetBodyActName(CSessionIds::GetBaseJob(m_job), m_sex, m_costume));
  int dx = 0, dy = 0;
  GetAttachOffset(body ? body->GetMotion(m_action, m_frame) : nullptr, headMotion, &dx, &dy);
  return dy;
}

void CCharacterRender::Render(std::vector<RPQuadFace*>* out) {
  if (!g_renderer || !out) return;
  DrawState st;
  st.out = out;
  st.headOffset = g_uiHeadOffset;
  C3dMatrix rotation;
  rotation.MakeRotationX(m_pitch / 180.0f * kPi3d);
  rotation.AppendRotationY(m_yaw / 180.0f * kPi3d);
  const C3dVector eye = rotation.TransformPoint(C3dVector(0, 0, -m_cameraDistance));
  st.view.MakeLookAt(eye, m_target, m_up);
  st.projectW = static_cast<int>(static_cast<float>(m_targetWidth) + m_targetAdjustW);
  st.projectH = static_cast<int>(static_cast<float>(m_targetHeight) + m_targetAdjustH);
  st.toTarget = m_targetWidth != 0 || m_targetHeight != 0;
  g_renderer->ProjectPointToTarget(m_target, st.view, &st.ax, &st.ay, &st.rhw, st.projectW, st.projectH);
  Draw(st);
}

void CCharacterRender::RenderInWorld(std::vector<RPQuadFace*>* out, bool collectPickBox, bool* drawn) {
  if (drawn) *drawn = false;
  const CGameModeState* mode = GetGameModeState();
  if (!g_renderer || !out || !mode || !mode->m_view) return;
  DrawState st;
  st.world = true;
  st.out = out;
  st.collectPickBox = collectPickBox;
  st.headOffset = g_worldHeadOffset;
  st.view = mode->m_view->GetViewMatrix();
  st.toTarget = m_targetWidth != 0 || m_targetHeight != 0;
  st.projectW = static_cast<int>(static_cast<float>(m_targetWidth) + m_targetAdjustW);
  st.projectH = static_cast<int>(static_cast<float>(m_targetHeight) + m_targetAdjustH);
  g_renderer->ProjectPoint(m_target, st.view, &st.ax, &st.ay, &st.rhw);
  m_screenX = st.ax;
  m_screenY = st.ay;
  m_pickBox = SpriteRect{static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()), 0, 0};
  m_pickDepth = st.rhw;
  Draw(st);
  if (drawn) *drawn = st.drawn;
}

void CCharacterRender::Draw(DrawState& st) {
  if (!(st.rhw > 0.0f)) return;  // behind the camera
  st.depth = st.view.TransformPoint(m_target).z;
  st.s = g_renderer->GetSpriteScale(st.rhw) * CSessionIds::GetBodyScale(m_job);
  st.cameraDistance = GetGameCameraDistance();
  st.far = st.cameraDistance >= kFarCamera;

  if (m_drawShadow == 1) MakeShadowQuad(st, 1.0f);
  st.imf = GetResAs<CImfRes>(SessionNameTables().GetImfName(m_job, m_sex, m_head));
  DrawGarment(st, 0);

  const int bodyJob = m_bodyStyle == 1 ? CSessionIds::GetAltBodyJob(m_job) : m_job;
  st.acts[kLayerBody] = GetResAs<CActRes>(SessionNameTables().GetBodyActName(bodyJob, m_sex, m_costume));
  st.sprs[kLayerBody] = GetResAs<CSprRes>(SessionNameTables().GetBodySprName(bodyJob, m_sex, m_costume));
  st.acts[kLayerHead] = GetResAs<CActRes>(SessionNameTables().GetHeadActName(m_job, m_sex, &m_head));
  st.sprs[kLayerHead] = GetResAs<CSprRes>(SessionNameTables().GetHeadSprName(m_job, m_sex, &m_head));
  for (int layer : {kLayerBottom, kLayerTop, kLayerMid}) {
    const int id = LayerViewId(layer);
    st.acts[layer] = GetResAs<CActRes>(SessionNameTables().GetAccessoryActName(m_job, m_sex, &m_head, id));
    st.sprs[layer] = GetResAs<CSprRes>(SessionNameTables().GetAccessorySprName(m_job, m_sex, &m_head, id));
  }

  const int group = m_action - m_action % 8;
  for (int slot = 7; slot >= 0; --slot) {
    const int raw = CPc::GetTurnLayer(st.imf, slot, group, m_action, m_frame);
    // The layer-order file may put the head before the body: the body then
    // waits for the bottom headgear's turn, and the file's numbering of the
    // middle and bottom headgears is exchanged.
    if (!st.headSeen && raw == kLayerHead) st.headSeen = true;
    int layer = raw;
    if (st.headSeen && raw == kLayerBody) {
      ++st.remap;
      layer = kLayerBottom;
    }
    if (st.remap == 1 && raw == kLayerBottom) {
      st.remap = 2;
      layer = kLayerBody;
    } else if (layer == kLayerBottom) {
      layer = kLayerMid;
    } else if (layer == kLayerMid) {
      layer = kLayerBottom;
    }
    if (layer < kLayerBody || layer > kLayerMid) continue;
    DrawLayer(st, layer);
  }

  // Headgears: ascending priority, each at the nearest depth found among them
  // plus one small step per place (the world variant keeps them together).
  float maxBottom = 0, maxTop = 0;
  for (const auto& [priority, d] : st.deferred) {
    maxBottom = std::max(maxBottom, d.quad.depthBottom);
    maxTop = std::max(maxTop, d.quad.depthTop);
  }
  int k = 0;
  for (const auto& [priority, d] : st.deferred) {
    SpriteQuad q = d.quad;
    const float lift = st.world ? 0.0f : static_cast<float>(k) * kHeadgearStep;
    q.depthBottom = maxBottom + lift;
    q.depthTop = maxTop + lift;
    ++k;
    Append(st, q, d.palette, d.blend);
  }
}

void CCharacterRender::DrawLayer(DrawState& st, int layer) {
  const auto i = static_cast<size_t>(layer);
  CActRes* act = st.acts[i];
  CSprRes* spr = st.sprs[i];
  if (!act || !spr) return;
  const bool headgear = layer >= kLayerBottom;
  if (layer == kLayerHead) st.headAct = act;
  if (headgear && st.accessoriesHidden) return;

  bool mohawkHead = false;
  CSprRes* mohawkSpr = nullptr;
  CActRes* mohawkAct = nullptr;
  if (SessionNameTables().GetMohawkAccessorySprite(m_accessoryBottom, &mohawkSpr, &mohawkAct)) {
    if (layer == kLayerHead) {
      spr = mohawkSpr;
      act = mohawkAct;
      mohawkHead = true;
      if (!act || !spr) return;
    } else if (headgear && ((mohawkSpr && spr == mohawkSpr) || (mohawkAct && act == mohawkAct))) {
      return;
    }
  }

  const int clipIndex = layer == kLayerHead ? 1 : 0;
  if (m_frame >= act->GetMotionCount(m_action)) return;
  const CMotion* motion = act->GetMotion(m_action, m_frame);
  if (headgear && st.headAct) {
    const int c = st.headAct->GetMotionCount(m_action), d = act->GetMotionCount(m_action);
    if (c > 0 && d > 0 && d > c && d % c == 0) motion = act->GetMotion(m_action, m_frame * d / c);
  }
  if (!motion) return;
  const CSprClip* clip = motion->GetClip(clipIndex);
  if (!clip || clip->sprIndex == -1) {
    if (layer == kLayerHead) st.accessoriesHidden = true;
    return;
  }
  if (mohawkHead) {
    const CMotion* own = st.headAct ? st.headAct->GetMotion(m_action, m_frame) : nullptr;
    const CSprClip* ownClip = own ? own->GetClip(1) : nullptr;
    if (!ownClip || ownClip->sprIndex == -1) {
      st.accessoriesHidden = true;
      return;
    }
  }
  const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
  if (!image) return;

  int dx = 0, dy = 0;
  if (CSessionIds::IsDoramJob(m_job) && Lua())
    CallLuaFunction(Lua(), "OffsetItemPos_GetOffsetForDoram", "ddd>dd", LayerViewId(layer), Direction(), m_sex, &dx,
                    &dy);
  if (layer == kLayerHead) {
    const CActRes* body = st.acts[kLayerBody];
    int ox = 0, oy = 0;
    if (GetAttachOffset(body ? body->GetMotion(m_action, m_frame) : nullptr, motion, &ox, &oy)) {
      dx += ox;
      dy += oy;
      st.headOffset[0] = dx;
      st.headOffset[1] = dy;
    }
  } else if (headgear) {
    int loopFrame = 0;
    if (const CMotion* looped = CSessionIds::GetLoopAnimFrame(st.headAct, act, m_action, m_frame, 0, &loopFrame);
        looped && loopFrame != m_frame) {
      motion = looped;
      clip = motion->GetClip(0);
      if (clip->sprIndex != -1) {
        if (const SprImg* loopedImage = spr->GetSprite(clip->clipType, clip->sprIndex)) image = loopedImage;
      }
    }
    const CMotion* headMotion = st.headAct ? st.headAct->GetMotion(m_action, m_frame) : nullptr;
    int ox = 0, oy = 0;
    if (GetAttachOffset(headMotion, motion, &ox, &oy)) {
      dx += ox;
      dy += oy;
    }
    dx += st.headOffset[0];
    dy += UsesBodyHeadShift(layer) ? GetBodyHeadShiftY(headMotion) : st.headOffset[1];
    if (clip->zoomx != 1.0f && clip->zoomx != 0.0f) dx = static_cast<int>(static_cast<float>(dx) / clip->zoomx);
    if (clip->zoomy != 1.0f && clip->zoomy != 0.0f) dy = static_cast<int>(static_cast<float>(dy) / clip->zoomy);
  }

  SpriteQuad q;
  if (!ComputeClipQuad(st, *clip, *image, static_cast<float>(dx), static_cast<float>(dy), &q)) return;
  ++st.counter;
  if (st.world) {
    st.drawn = true;
    if (st.collectPickBox && layer <= kLayerHead) {
      m_pickBox.left = std::min({m_pickBox.left, q.left, q.right});
      m_pickBox.right = std::max({m_pickBox.right, q.left, q.right});
      m_pickBox.top = std::min(m_pickBox.top, q.top);
      m_pickBox.bottom = std::max(m_pickBox.bottom, q.bottom);
    }
  }

  // Depth biases by the game camera's distance.
  float top = 0, bottom = 0;
  switch (layer) {
    case kLayerBottom:
      if (!st.far) top = bottom = 0.000027f;
      break;
    case kLayerTop:
      if (!st.far) {
        bottom = 0.00004f;
        top = 0.0001f;
      } else {
        top = 0.000045f;
      }
      break;
    case kLayerMid:
      if (!st.far) top = bottom = 0.00003f;
      break;
    case kLayerHead:
      if (m_accessoryTop == kSquareHeadgear)
        top = bottom = st.cameraDistance < kSquareHeadgearNear ? -0.000008f : -0.0000005f;
      else if (!st.far)
        top = bottom = 0.000025f;
      break;
    default:
      break;
  }
  q.depthTop += top;
  q.depthBottom += bottom;

  const uint32_t* palette = spr->GetPalette();
  if (layer == kLayerBody && m_bodyPalette > 0) {
    if (const auto* pal = GetResAs<CPaletteRes>(SessionNameTables().GetBodyPaletteName(m_job, m_sex, m_bodyPalette, 0)))
      palette = pal->GetPalette();
  } else if (layer == kLayerHead && m_headPalette > 0) {
    if (const auto* pal =
            GetResAs<CPaletteRes>(SessionNameTables().GetHeadPaletteName(m_head, m_job, m_sex, m_headPalette)))
      palette = pal->GetPalette();
  }
  int blend = headgear ? kBlendAlpha : kBlendEarlyAlpha;
  if (layer == kLayerMid && m_accessoryMid == kMirhenaHeadgear) blend = 0;

  if (!headgear) {
    Append(st, q, palette, blend);
  } else if (const int id = LayerViewId(layer); id > 0 && Lua()) {
    // A headgear waits for its Lua priority; one without an answer is not drawn.
    int priority = -1;
    CallLuaFunction(Lua(), "GetLayerPriority", "ddd>d", Direction(), layer, id, &priority);
    if (priority != -1) st.deferred.emplace(priority, Deferred{q, palette, blend});
  }
  if (layer == kLayerBody) {
    m_bodyBlend = kBlendEarlyAlpha;
    m_bodyClipX = clip->x;
    m_bodyClipY = clip->y;
    DrawGarment(st, 1);
  }
}

bool CCharacterRender::ComputeClipQuad(const DrawState& st, const CSprClip& clip, const SprImg& image, float dx,
                                       float dy, SpriteQuad* out) const {
  const float sx = clip.zoomx * st.s, sy = clip.zoomy * st.s;
  const float w = static_cast<float>(image.width * (image.isHalfW + 1));
  const float h = static_cast<float>(image.height * (image.isHalfH + 1));
  const float x0 = static_cast<float>(clip.x) + dx, y0 = static_cast<float>(clip.y) + dy;
  SpriteQuad q;
  q.top = y0 * sy + st.ay;
  q.bottom = (y0 + h) * sy + st.ay + 1;
  if (clip.flags & 1) {
    q.left = (x0 + w) * sx + st.ax;
    q.right = x0 * sx + st.ax + 1;
  } else {
    q.left = x0 * sx + st.ax;
    q.right = (x0 + w) * sx + st.ax + 1;
  }
  const float screenW = static_cast<float>(g_renderer->GetWidth()),
              screenH = static_cast<float>(g_renderer->GetHeight());
  if (q.top >= screenH || q.bottom <= 0 || std::min(q.left, q.right) >= screenW || std::max(q.left, q.right) <= 0)
    return false;
  const float bias = static_cast<float>(st.counter + 3) * st.f.step + st.s / st.f.scaleRef * st.f.scaleDepth;
  q.depthBottom = 1.0f / ((q.bottom - st.ay) * st.f.slope + st.depth) + bias;
  q.depthTop = 1.0f / ((q.top - st.ay) * st.f.slope + st.depth) + bias;
  q.colour = uint32_t{clip.a} << 24 | uint32_t{clip.r} << 16 | uint32_t{clip.g} << 8 | clip.b;
  q.layerAlpha = clip.a;
  q.angle = clip.angle;
  q.image = &image;
  q.imageKind = clip.clipType;
  *out = q;
  return true;
}

void CCharacterRender::Append(DrawState& st, const SpriteQuad& quad, const uint32_t* palette, int blend) {
  if (RPQuadFace* rp = MakeSpriteQuadRP(quad, palette, blend, 0, 0)) st.out->push_back(rp);
}

void CCharacterRender::DrawGarment(DrawState& st, int pass) {
  if (m_robe <= 0 || In(m_action, 64, 71)) return;
  if (m_bodyBlend == -1 && m_bodyClipX == -1 && m_bodyClipY == -1) return;
  if (IsDrawOnTop() != (pass == 1)) {
    ++st.counter;
    return;
  }
  const std::string sprName = SessionNameTables().GetRobeSprName(m_job, m_sex, m_robe, m_bodyStyle != 0);
  const std::string actName = SessionNameTables().GetRobeActName(m_job, m_sex, m_robe, m_bodyStyle != 0);
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr || sprName.empty() || actName.empty() || !mgr->IsExist(sprName.c_str()) || !mgr->IsExist(actName.c_str()))
    return;
  const CActRes* act = GetResAs<CActRes>(actName);
  const CSprRes* spr = GetResAs<CSprRes>(sprName);
  const CMotion* motion = act ? act->GetMotion(m_action, m_frame) : nullptr;
  if (spr && motion) {
    const uint8_t alpha = static_cast<uint8_t>(SessionNameTables().GetTransparentItemAlpha(m_robe));
    const CGameModeState* mode = GetGameModeState();
    for (const CSprClip& shared : motion->sprClips) {
      if (shared.sprIndex == -1) continue;
      // The garment's transparency is this drawing's; the shared action file
      // keeps its own alpha.
      CSprClip clip = shared;
      clip.a = alpha;
      const SprImg* image = spr->GetSprite(clip.clipType, clip.sprIndex);
      SpriteQuad q;
      if (!image || !ComputeClipQuad(st, clip, *image, 0, 0, &q)) continue;
      float d = 0;
      if (pass == 0 && mode && mode->m_view && mode->m_view->m_curLatitude >= -40.0f) d -= kGarmentLift;
      if (In(m_action, 58, 61)) d += kGarmentLift;
      q.depthTop += d;
      q.depthBottom += d;
      Append(st, q, spr->GetPalette(), m_bodyBlend);
    }
  }
  ++st.counter;
}

void CCharacterRender::MakeShadowQuad(DrawState& st, float factor) {
  const CGameModeState* mode = GetGameModeState();
  if (factor == 0.0f || !mode || !mode->m_world || !mode->m_world->m_attr) return;
  const C3dVector ground(m_target.x, mode->m_world->m_attr->GetHeight(m_target.x, m_target.z), m_target.z);
  const float k = st.view.TransformPoint(ground).z;
  float x = 0, y = 0, rhw = 0;
  if (st.toTarget)
    g_renderer->ProjectPointToTarget(ground, st.view, &x, &y, &rhw, st.projectW, st.projectH);
  else
    g_renderer->ProjectPoint(ground, st.view, &x, &y, &rhw);
  const float s = g_renderer->GetSpriteScale(rhw);
  const CActRes* act = GetResAs<CActRes>("shadow.act");
  const CSprRes* spr = GetResAs<CSprRes>("shadow.spr");
  const CMotion* motion = act ? act->GetMotion(0, 0) : nullptr;
  const CSprClip* clip = motion ? motion->GetClip(0) : nullptr;
  if (!spr || !clip || clip->sprIndex == -1) return;
  const SprImg* image = spr->GetSprite(clip->clipType, 0);
  if (!image) return;
  const float f = SessionNameTables().GetNpcLocationRadius(m_job) * factor;
  const float w = static_cast<float>(image->width * (image->isHalfW + 1));
  const float h = static_cast<float>(image->height * (image->isHalfH + 1));
  SpriteQuad q;
  q.left = static_cast<float>(clip->x) * s * clip->zoomx * f + x;
  q.top = static_cast<float>(clip->y) * s * clip->zoomy * f + y;
  q.bottom = (static_cast<float>(clip->y) + h) * s * clip->zoomy * f + y + 1;
  q.right = (static_cast<float>(clip->x) + w) * s * clip->zoomx * f + x + 1;
  if (q.top >= static_cast<float>(g_renderer->GetHeight()) || q.bottom <= 0 ||
      q.left >= static_cast<float>(g_renderer->GetWidth()) || q.right <= 0)
    return;
  q.depthBottom = 1.0f / (k - (q.bottom - y) * st.f.slope2) + kShadowLift;
  q.depthTop = 1.0f / (k - (q.top - y) * st.f.slope2) + kShadowLift;
  q.colour = uint32_t{clip->a} << 24 | uint32_t{clip->r} << 16 | uint32_t{clip->g} << 8 | clip->b;
  q.angle = clip->angle;
  q.image = image;
  q.imageKind = clip->clipType;
  Append(st, q, spr->GetPalette(), kBlendEarlyAlpha);
}
