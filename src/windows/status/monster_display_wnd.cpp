#include "windows/status/monster_display_wnd.h"

#include <algorithm>

#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/sprite_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"

UIMonsterDisplayWnd::UIMonsterDisplayWnd() { m_id = kWndMonsterDisplay; }
UIMonsterDisplayWnd::~UIMonsterDisplayWnd() = default;

bool UIMonsterDisplayWnd::IsSafeSpriteName(const std::string& name) {
  return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

void UIMonsterDisplayWnd::OnCreate(int width, int height) { MakeCloseButton(*this, "", width); }

intptr_t UIMonsterDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgShowSpriteName) {
    const char* text = reinterpret_cast<const char*>(a);
    m_sprName = text ? text : "";
    Invalidate();
    PutWndOnTop(this);
    return 0;
  }
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    DeleteWnd(kWndMonsterDisplay);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIMonsterDisplayWnd::OnDraw() {
  DrawTitleBar(*this, true, "", m_w);
  FillRect(0, 17, m_w, m_h - 38, GetColorChip(2, 2));
  DrawNpcPicture(*this, m_sprName);
}

bool UIMonsterDisplayWnd::DrawNpcPicture(UIWindow& wnd, const std::string& name, bool layerColours,
                                         const std::function<void()>& beforeLayer) {
  CResMgr* res = CResMgr::GetInstance();
  if (!res || !wnd.m_surface || !IsSafeSpriteName(name)) return false;
  const std::string sprName = "npc\\" + name + ".spr";
  const std::string actName = "npc\\" + name + ".act";
  if (!res->IsExist(sprName.c_str()) || !res->IsExist(actName.c_str())) return false;
  const auto* spr = dynamic_cast<CSprRes*>(res->GetRes(sprName.c_str()));
  const auto* act = dynamic_cast<CActRes*>(res->GetRes(actName.c_str()));
  const CMotion* motion = spr && act ? act->GetMotion(0, 0) : nullptr;
  if (!motion) return false;

  const auto imageOf = [spr](const CSprClip* clip) -> const SprImg* {
    return clip && clip->sprIndex >= 0 ? spr->GetSprite(clip->clipType, clip->sprIndex) : nullptr;
  };
  // Layers pushed up or left of their anchor pull the picture into the box.
  int mx = 0, my = 0, ox = 0, oy = 0;
  for (int i = 0; i < motion->numClips; ++i) {
    const CSprClip* clip = motion->GetClip(i);
    const SprImg* image = imageOf(clip);
    if (!image) continue;
    if (-clip->x > mx) {
      mx = -clip->x;
      ox = (kBoxWidth - image->width) / 2;
    }
    if (-clip->y > my) {
      my = -clip->y;
      oy = (kBoxHeight - image->height) / 2;
    }
  }
  for (int i = 0; i < motion->numClips; ++i) {
    const CSprClip* clip = motion->GetClip(i);
    const SprImg* image = imageOf(clip);
    if (!image) continue;
    const int x = std::max(clip->x + ox + mx, 0);
    const int y = std::max(clip->y + oy + my, 0);
    const int w = std::min<int>(image->width, kBoxWidth - x);
    const int h = std::min<int>(image->height, kBoxHeight - y);
    if (beforeLayer) beforeLayer();
    const uint32_t colour = layerColours ? static_cast<uint32_t>(clip->a) << 24 | static_cast<uint32_t>(clip->r) << 16 |
                                               static_cast<uint32_t>(clip->g) << 8 | clip->b
                                         : 0xFFFFFFFFu;
    DrawSprImage(*wnd.m_surface, *image, spr->GetPalette(), x, y, 0, 0, w, h, (clip->flags & 1) != 0, colour);
  }
  return true;
}
