// The equipment window's picture of the character: garment, body, head and
// up to three headgear layers of the shown tab's slots, composed for one
// still frame (action 0, motion 0) onto the window's surface on every draw,
// the feet on row 149 in the middle of the window. The head follows the
// body's attach point and the headgear the head's; a script orders the
// headgear layers and, for the second race, shifts every layer.

#include <algorithm>
#include <array>
#include <string>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "resource/act_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/ui_surface.h"
#include "windows/equip/equip_wnd.h"
#include "windows/status/sprite_paint.h"
#include "world/mode_services.h"
#include "world/pc.h"

namespace {

// The headgear whose layer 2 stands on the base job's body height instead
// of the head's.
bool StandsOnBaseBody(int view) { return view == 1582 || view == 1656 || view == 1669; }

// The position code the layer-priority script knows a headgear layer by.
int PositionCode(int layer) { return layer == UIEquipWnd::kGear2 ? 4 : layer == UIEquipWnd::kGear3 ? 3 : 2; }

const CMotion* FirstMotion(const CActRes* act) { return act ? act->GetMotion(0, 0) : nullptr; }

bool SameFirstAttach(const CMotion* a, const CMotion* b) {
  return a && b && !a->attachInfo.empty() && !b->attachInfo.empty() && a->attachInfo[0].attr == b->attachInfo[0].attr;
}

}  // namespace

void UIEquipWnd::TakePictureValues() {
  if (IsViewed()) {
    const CViewedLook& look = SessionCharacterData().viewedLook;
    m_job = look.job, m_sex = look.sex, m_head = look.head;
    // The viewed character's colours: look kind 7 is the body palette, 6 the hair's.
    m_bodyPalette = look.look7, m_headPalette = look.look6, m_costume = 0;
  } else {
    CSessionStatus& s = SessionStatus();
    m_job = s.GetDisplayJob(), m_sex = s.GetSex(), m_head = s.m_hairStyle;
    m_bodyPalette = SessionCharacterData().bodyPalette, m_headPalette = s.m_hairColor;
    // The costume is the one the character shows on the map; before the
    // character is on a map the session's value stands in for it.
    const CWorld* world = RunningWorld();
    const auto* player = world ? dynamic_cast<const CPc*>(world->m_player) : nullptr;
    m_costume = player ? player->m_costume : SessionCharacterData().bodyStyle;
  }
  // An item worn in several headgear slots is drawn once, on the highest layer.
  const CItemData top = SlotItem(8), mid = SlotItem(9), low = SlotItem(0);
  const auto view = [](const CItemData& item) { return item.m_index != 0 ? item.m_listWord : 0; };
  m_gearViews[1] = view(top);
  m_gearViews[0] = mid.m_index != top.m_index ? view(mid) : 0;
  m_gearViews[2] = low.m_index != top.m_index && low.m_index != mid.m_index ? view(low) : 0;
  m_garmentView = view(SlotItem(2));
}

UIEquipWnd::PictureLayers UIEquipWnd::BuildLayers() const {
  CSessionNameTables& names = SessionNameTables();
  PictureLayers layers;
  int head = m_head;
  layers.spr[kBodyLayer] = names.GetBodySprName(m_job, m_sex, m_costume);
  layers.act[kBodyLayer] = names.GetBodyActName(m_job, m_sex, m_costume);
  layers.spr[kHeadLayer] = names.GetHeadSprName(m_job, m_sex, &head);
  layers.act[kHeadLayer] = names.GetHeadActName(m_job, m_sex, &head);
  for (int layer = kGear2; layer <= kGear4; ++layer) {
    const int view = m_gearViews[static_cast<size_t>(layer - kGear2)];
    layers.view[static_cast<size_t>(layer)] = view;
    if (view == 0) continue;
    int h = m_head;
    layers.spr[static_cast<size_t>(layer)] = names.GetAccessorySprName(m_job, m_sex, &h, view);
    layers.act[static_cast<size_t>(layer)] = names.GetAccessoryActName(m_job, m_sex, &h, view);
  }
  // The mohawk headgear is a head of its own: it replaces the hair.
  if (m_gearViews[2] != 0 && names.GetMohawkAccessorySprite(m_gearViews[2], nullptr, nullptr)) {
    layers.spr[kHeadLayer] = layers.spr[kGear4];
    layers.act[kHeadLayer] = layers.act[kGear4];
    layers.spr[kGear4].clear();
    layers.act[kGear4].clear();
  }
  return layers;
}

std::array<int, UIEquipWnd::kLayerCount> UIEquipWnd::LayerOrder(const PictureLayers& layers) const {
  struct Gear {
    int layer, priority;
  };
  std::array<Gear, 3> gears{{{kGear2, -1}, {kGear3, -1}, {kGear4, -1}}};
  if (CLuaBridge* lua = SessionScripts().m_luaBridge) {
    for (Gear& g : gears) {
      int priority = -1;
      if (CallLuaFunction(lua, "GetLayerPriority", "ddd>d", 0, PositionCode(g.layer),
                          layers.view[static_cast<size_t>(g.layer)], &priority))
        g.priority = priority;
    }
  }
  std::stable_sort(gears.begin(), gears.end(), [](const Gear& a, const Gear& b) { return a.priority < b.priority; });
  return {kBodyLayer, kHeadLayer, gears[0].layer, gears[1].layer, gears[2].layer};
}

void UIEquipWnd::DrawPicture() {
  if (!m_surface) return;
  const int centreX = m_w / 2 + 1;
  DrawCharacterSprite(*this, m_job, m_sex, m_garmentView, centreX, kFeetLine, false, 0, 0);
  CSessionNameTables& names = SessionNameTables();
  const PictureLayers layers = BuildLayers();
  const uint32_t* bodyColours = nullptr;
  if (m_bodyPalette != 0)
    if (const auto* pal = GetResAs<CPaletteRes>(names.GetBodyPaletteName(m_job, m_sex, m_bodyPalette, m_costume)))
      bodyColours = pal->GetPalette();
  const uint32_t* headColours = nullptr;
  if (m_headPalette != 0)
    if (const auto* pal = GetResAs<CPaletteRes>(names.GetHeadPaletteName(m_head, m_job, m_sex, m_headPalette)))
      headColours = pal->GetPalette();
  const CActRes* bodyAct = GetResAs<CActRes>(layers.act[kBodyLayer]);
  const CActRes* headAct = GetResAs<CActRes>(layers.act[kHeadLayer]);
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  const bool secondRace = CSessionIds::IsDoramJob(m_job);

  for (const int layer : LayerOrder(layers)) {
    const auto l = static_cast<size_t>(layer);
    if (layers.spr[l].empty() || layers.act[l].empty()) continue;
    const CActRes* act = GetResAs<CActRes>(layers.act[l]);
    const CSprRes* spr = GetResAs<CSprRes>(layers.spr[l]);
    if (!act || !spr) continue;
    const CMotion* motion = act->GetMotion(0, 0);
    int dx = 0, dy = 0;
    if (secondRace && lua)
      CallLuaFunction(lua, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", layers.view[l], 0, m_sex, &dx, &dy);
    if (layer == kHeadLayer) {
      const CMotion* body = FirstMotion(bodyAct);
      if (SameFirstAttach(body, motion)) {
        float bx = static_cast<float>(body->attachInfo[0].x), by = static_cast<float>(body->attachInfo[0].y);
        if ((SessionStatus().m_bodyState >> 22) & 1) {
          const CSprClip* first = body->GetClip(0);
          if (first && first->zoomx != 0.0f) bx /= first->zoomx;
          if (first && first->zoomy != 0.0f) by /= first->zoomy;
        }
        m_headOffset[0] = dx + static_cast<int>(bx) - motion->attachInfo[0].x;
        m_headOffset[1] = dy + static_cast<int>(by) - motion->attachInfo[0].y;
        dx = m_headOffset[0];
        dy = m_headOffset[1];
      }
    } else if (layer >= kGear2) {
      int frame = 0;
      if (const CMotion* looped = CSessionIds::GetLoopAnimFrame(headAct, act, 0, 0, m_startTime, &frame);
          looped && frame != 0)
        motion = looped;
      const CMotion* headMotion = FirstMotion(headAct);
      if (SameFirstAttach(headMotion, motion)) {
        dx += headMotion->attachInfo[0].x - motion->attachInfo[0].x;
        dy += headMotion->attachInfo[0].y - motion->attachInfo[0].y;
      }
      dx += m_headOffset[0];
      const int view = layers.view[l];
      if (layer == kGear2 && StandsOnBaseBody(view)) {
        const CActRes* baseBody =
            GetResAs<CActRes>(names.GetBodyActName(CSessionIds::GetBaseJob(m_job), m_sex, m_costume));
        const CMotion* base = FirstMotion(baseBody);
        if (SameFirstAttach(base, headMotion)) dy += base->attachInfo[0].y - headMotion->attachInfo[0].y;
      } else {
        dy += m_headOffset[1];
      }
      if (layer == kGear3 && (view == 181 || view == 197)) dy -= 7;
      if (layer == kGear3 && view == 200 && m_sex == 0) dy -= 4;
    }
    const uint32_t* palette = spr->GetPalette();
    if (layer == kBodyLayer && bodyColours) palette = bodyColours;
    if (layer == kHeadLayer && headColours) palette = headColours;
    const CSprClip* clip = motion ? motion->GetClip(layer == kHeadLayer ? 1 : 0) : nullptr;
    if (!clip || clip->sprIndex == -1) continue;
    const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
    if (!image) continue;
    int y = kFeetLine + clip->y + dy;
    int cut = 0;
    if (y < 0) {  // the rows above the window are cut off, not moved down
      cut = -y;
      y = 0;
    }
    PaintSprImage(*m_surface, centreX + clip->x + dx, y, *image, clip->clipType, palette, cut, (clip->flags & 1) != 0);
  }
}
