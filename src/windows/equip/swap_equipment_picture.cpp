// The swap window's picture of the player: standing (action 0, frame 0),
// wearing the shown set over the worn look, painted into the window's
// surface layer by layer, 1:1 with each image's own magnification, placed by
// the action file's clip offsets and attach points. No depth, no scaling.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "resource/act_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/ui_surface.h"
#include "windows/equip/swap_equipment_wnd.h"
#include "windows/status/sprite_paint.h"

namespace {

enum Entry { kGarmentBehind = 0, kBody, kHead, kMid, kTop, kBottom, kGarmentOnTop, kEntryCount };

constexpr int kPaletteHead29 = 29, kPaletteColour2 = 2;  // drawn with the head sprite's own palette
constexpr int kBaseLine = 53;                            // the feet sit this far above the window's bottom

// The head's attach offset of the last picture, shared by every swap window.
int g_lastHeadOffset[2] = {0, 0};

}  // namespace

void UISwapEquipmentWnd::GetSpriteNames(LayerNames* names, bool* garmentOnTop) const {
  *garmentOnTop = true;
  *names = LayerNames{};
  CSessionNameTables& s = SessionNameTables();
  const int job = SessionStatus().m_job, sex = SessionStatus().GetSex(), costume = SessionCharacterData().bodyStyle;
  int head = SessionStatus().m_hairStyle;  // clamped by the name lookups: a copy
  const int garment = m_pictureLook[3];
  if (garment > 0 && !CSessionIds::IsDoramJob(SessionStatus().GetDisplayJob())) {
    names->act[kGarmentBehind] = s.GetRobeActName(job, sex, garment, false);
    names->spr[kGarmentBehind] = s.GetRobeSprName(job, sex, garment, false);
    *garmentOnTop = SessionLookups().IsDrawOnTop(0, 0, false);
  }
  names->act[kBody] = s.GetBodyActName(job, sex, costume);
  names->spr[kBody] = s.GetBodySprName(job, sex, costume);
  names->act[kHead] = s.GetHeadActName(job, sex, &head);
  names->spr[kHead] = s.GetHeadSprName(job, sex, &head);
  const int views[3] = {m_pictureLook[2], m_pictureLook[1], m_pictureLook[0]};  // mid, top, bottom
  for (int i = 0; i < 3; ++i) {
    names->act[kMid + i] = s.GetAccessoryActName(job, sex, &head, views[i]);
    names->spr[kMid + i] = s.GetAccessorySprName(job, sex, &head, views[i]);
  }
  names->act[kGarmentOnTop] = names->act[kGarmentBehind];
  names->spr[kGarmentOnTop] = names->spr[kGarmentBehind];
  // The mohawk headgear replaces the head and is not drawn itself.
  if (s.GetMohawkAccessorySprite(m_pictureLook[0], nullptr, nullptr)) {
    names->act[kHead] = names->act[kBottom];
    names->spr[kHead] = names->spr[kBottom];
    names->act[kBottom].clear();
    names->spr[kBottom].clear();
  }
}

void UISwapEquipmentWnd::GetLayerOrder(int order[7]) const {
  for (int i = 0; i < kEntryCount; ++i) order[i] = i;
  struct Gear {
    int entry, priority;
  };
  // Entries 3, 4, 5 are the mid, top and bottom headgears (layers 4, 3, 2).
  std::array<Gear, 3> gears{{{kMid, -1}, {kTop, -1}, {kBottom, -1}}};
  const int layers[3] = {4, 3, 2};
  const int views[3] = {m_pictureLook[2], m_pictureLook[1], m_pictureLook[0]};
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  for (int i = 0; i < 3 && lua; ++i)
    CallLuaFunction(lua, "GetLayerPriority", "ddd>d", 0, layers[i], views[i], &gears[static_cast<size_t>(i)].priority);
  std::stable_sort(gears.begin(), gears.end(), [](const Gear& a, const Gear& b) { return a.priority < b.priority; });
  for (int i = 0; i < 3; ++i) order[kMid + i] = gears[static_cast<size_t>(i)].entry;
}

void UISwapEquipmentWnd::DrawCharacter() {
  if (!m_surface) return;
  CSessionNameTables& s = SessionNameTables();
  LayerNames names;
  bool onTop = true;
  GetSpriteNames(&names, &onTop);
  const int job = SessionStatus().m_job, sex = SessionStatus().GetSex(), head = SessionStatus().m_hairStyle,
            headPalette = SessionStatus().m_hairColor;
  const int bodyPalette = SessionCharacterData().bodyPalette, costume = SessionCharacterData().bodyStyle;
  const uint32_t* bodyColours = nullptr;
  if (bodyPalette != 0) {
    if (const auto* pal = GetResAs<CPaletteRes>(s.GetBodyPaletteName(job, sex, bodyPalette, costume)))
      bodyColours = pal->GetPalette();
  }
  const uint32_t* headColours = nullptr;
  if (headPalette != 0 && !(head == kPaletteHead29 && headPalette == kPaletteColour2)) {
    if (const auto* pal = GetResAs<CPaletteRes>(s.GetHeadPaletteName(head, job, sex, headPalette)))
      headColours = pal->GetPalette();
  }
  int order[kEntryCount];
  GetLayerOrder(order);
  const int views[kEntryCount] = {0, 0, 0, m_pictureLook[2], m_pictureLook[1], m_pictureLook[0], 0};
  CLuaBridge* lua = SessionScripts().m_luaBridge;

  for (int i = 0; i < kEntryCount; ++i) {
    if (i == kGarmentOnTop && !onTop) break;
    const int e = order[i];
    const auto entry = static_cast<size_t>(e);
    if (names.act[entry].empty() || names.spr[entry].empty()) continue;
    const CActRes* act = GetResAs<CActRes>(names.act[entry]);
    const CSprRes* spr = GetResAs<CSprRes>(names.spr[entry]);
    if (!act || !spr) continue;
    const CMotion* motion = act->GetMotion(0, 0);
    int dx = 0, dy = 0;
    if (CSessionIds::IsDoramJob(job) && lua)
      CallLuaFunction(lua, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", views[entry], 0, sex, &dx, &dy);
    if (e == kHead) {
      const CActRes* body = GetResAs<CActRes>(names.act[kBody]);
      int ox = 0, oy = 0;
      if (GetAttachOffset(body ? body->GetMotion(0, 0) : nullptr, motion, &ox, &oy)) {
        dx += ox;
        dy += oy;
        g_lastHeadOffset[0] = dx;
        g_lastHeadOffset[1] = dy;
      }
    } else if (e >= kMid && e <= kBottom) {
      const CActRes* headAct = GetResAs<CActRes>(names.act[kHead]);
      int frame = 0;
      if (const CMotion* looped = CSessionIds::GetLoopAnimFrame(headAct, act, 0, 0, m_creationTime, &frame);
          looped && frame != 0)
        motion = looped;
      int ox = 0, oy = 0;
      if (GetAttachOffset(headAct ? headAct->GetMotion(0, 0) : nullptr, motion, &ox, &oy)) {
        dx += ox;
        dy += oy;
      }
      dx += g_lastHeadOffset[0];
      dy += g_lastHeadOffset[1];
      if (e == kTop) {
        const int top = m_pictureLook[1];
        if (top == 181 || top == 197) dy -= 7;
        if (top == 200 && sex == 0) dy -= 4;
      }
    }
    const uint32_t* palette = spr->GetPalette();
    if (e == kBody && bodyColours) palette = bodyColours;
    if (e == kHead && headColours) palette = headColours;
    const CSprClip* clip = motion ? motion->GetClip(i == kHead ? 1 : 0) : nullptr;
    if (!clip || clip->sprIndex == -1) continue;
    const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
    if (!image) continue;
    const int x = m_w / 2 + 1 + clip->x + dx;
    int y = clip->y + m_h + dy - kBaseLine;
    int cut = 0;
    if (y < 0) {  // the rows above the window are cut, not moved down
      cut = -y;
      y = 0;
    }
    if (y <= m_h) PaintSprImage(*m_surface, x, y, *image, clip->clipType, palette, cut, (clip->flags & 1) != 0);
  }
}
