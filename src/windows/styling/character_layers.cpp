#include "windows/styling/character_layers.h"

#include <algorithm>

#include "app/lua_bridge.h"
#include "resource/act_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "ui/controls/sprite_button.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"

namespace styling {

namespace {

template <class T>
T* Fetch(const std::string& name) {
  if (name.empty()) return nullptr;
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr ? dynamic_cast<T*>(mgr->GetRes(name.c_str())) : nullptr;
}

// The first attach points of both motions, when both have one of the same kind.
bool AttachShift(const CMotion* to, const CMotion* from, int* dx, int* dy) {
  if (!to || !from || to->attachInfo.empty() || from->attachInfo.empty()) return false;
  if (to->attachInfo[0].attr != from->attachInfo[0].attr) return false;
  *dx = to->attachInfo[0].x - from->attachInfo[0].x;
  *dy = to->attachInfo[0].y - from->attachInfo[0].y;
  return true;
}

const PlannedLayer* FindLayer(const std::vector<PlannedLayer>& plan, int layer) {
  for (const PlannedLayer& p : plan)
    if (p.layer == layer) return &p;
  return nullptr;
}

}  // namespace

std::array<int, kLayerCount> OrderHeadgear(const std::array<int, 3>& codes, const std::array<int, 3>& views) {
  struct Entry {
    int layer, priority;
  };
  std::array<Entry, 3> gear{};
  for (int i = 0; i < 3; ++i) {
    int priority = -1;
    CallLuaFunction(SessionScripts().m_luaBridge, "GetLayerPriority", "ddd>d", 0, codes[i], views[i], &priority);
    gear[i] = {kLayerGear1 + i, priority};
  }
  std::stable_sort(gear.begin(), gear.end(), [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
  std::array<int, kLayerCount> order{0, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 3; ++i) order[kLayerGear1 + i] = gear[i].layer;
  return order;
}

std::vector<PlannedLayer> PlanLayers(const CharacterPicture& picture) {
  std::vector<PlannedLayer> plan;
  for (int position = 0; position < kLayerCount; ++position) {
    if (position == kLayerGarmentFront && !picture.garmentOnTop) continue;
    const int layer = picture.order[position];
    if (layer < 0 || layer >= kLayerCount) continue;
    if (picture.act[layer].empty() || picture.spr[layer].empty()) continue;
    PlannedLayer p{layer, picture.act[layer], picture.spr[layer], {}};
    if (layer == kLayerBody) p.palette = picture.bodyPalette;
    if (layer == kLayerHead) p.palette = picture.headPalette;
    plan.push_back(std::move(p));
  }
  return plan;
}

void DrawPlannedLayers(UIWindow& window, const std::vector<PlannedLayer>& plan, const LayerPlacement& placement,
                       int* headOffsetX, int* headOffsetY) {
  if (!window.m_surface) return;
  const int direction = placement.direction;
  // The body's and the head's motions, which the head and the headgear meet.
  const CMotion* bodyMotion = nullptr;
  const CActRes* headAct = nullptr;
  const CMotion* headMotion = nullptr;
  if (const PlannedLayer* body = FindLayer(plan, kLayerBody))
    if (const CActRes* act = Fetch<CActRes>(body->act)) bodyMotion = act->GetMotion(direction, 0);
  if (const PlannedLayer* head = FindLayer(plan, kLayerHead))
    if ((headAct = Fetch<CActRes>(head->act))) headMotion = headAct->GetMotion(direction, 0);

  for (const PlannedLayer& p : plan) {
    const CActRes* act = Fetch<CActRes>(p.act);
    const CSprRes* spr = Fetch<CSprRes>(p.spr);
    if (!act || !spr) continue;
    const CMotion* motion = act->GetMotion(direction, 0);
    // The layer's own offset comes first: the head's is part of the offset
    // its headgear follows.
    int dx = 0, dy = 0;
    if (placement.extraOffset) placement.extraOffset(p.layer, &dx, &dy);
    if (p.layer == kLayerHead) {
      int sx = 0, sy = 0;
      if (AttachShift(bodyMotion, motion, &sx, &sy)) {
        dx += sx;
        dy += sy;
        *headOffsetX = dx;
        *headOffsetY = dy;
      }
    } else if (p.layer >= kLayerGear1 && p.layer <= kLayerGear3) {
      int frame = 0;
      if (const CMotion* animated =
              CSessionIds::GetLoopAnimFrame(headAct, act, direction, 0, placement.startTime, &frame))
        motion = animated;
      int sx = 0, sy = 0;
      if (AttachShift(headMotion, motion, &sx, &sy)) {
        dx += sx;
        dy += sy;
      }
      dx += *headOffsetX;
      dy += *headOffsetY;
    }
    if (!motion) continue;

    const uint32_t* colours = spr->GetPalette();
    if (!p.palette.empty())
      if (const auto* pal = Fetch<CPaletteRes>(p.palette)) colours = pal->GetPalette();
    const CSprClip* clip = motion->GetClip(p.layer == kLayerHead ? 1 : 0);
    if (!clip || clip->sprIndex < 0) continue;
    const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
    if (!image) continue;
    if (placement.skipTinyImages && (image->width <= 1 || image->height <= 1)) continue;
    const int x = placement.originX + clip->x + dx - image->width / 2;
    const int y = placement.originY + clip->y + dy - image->height / 2;
    DrawSprImageAt(*window.m_surface, *image, colours, x, y, (clip->flags & 1) != 0);
  }
}

}  // namespace styling
