#include "windows/guild/guild_skill_wnd.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "session/guild_data.h"
#include "session/session_lookups.h"
#include "session/session_skills.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kSkillKind = 3;
constexpr int kMsgTextNoCost = 286;
constexpr int kMsgTextShowSkill = 322;
constexpr uint32_t kGrey = 0x787878;

}  // namespace

UIGuildSkillWnd::UIGuildSkillWnd() = default;
UIGuildSkillWnd::~UIGuildSkillWnd() = default;

void UIGuildSkillWnd::OnCreate(int width, int height) {
  CreateTabs();
  g_guildData.m_skillsRequested = 1;
  RequestGuildData(kSkillKind);
  for (int k = 0; k < kRowsShown; ++k) {
    m_levelUp[static_cast<size_t>(k)] =
        MakeBitmapButton(*this, kFirstLevelUpId + k, 78, 45 + kRowPitch * k, BasicInterfacePath("skill_up_a.bmp"),
                         BasicInterfacePath("skill_up_b.bmp"), BasicInterfacePath("skill_up_c.bmp"));
  }
  m_use = MakeBitmapButton(*this, kUseId, 46, height - 24, UiPath("btn_use.bmp"), UiPath("btn_use_a.bmp"),
                           UiPath("btn_use_b.bmp"));
  MakeBitmapButton(*this, kCloseButtonId, 92, height - 24, UiPath("btn_close.bmp"), UiPath("btn_close_a.bmp"),
                   UiPath("btn_close_b.bmp"));
  m_scroll.CreateBar(*this, width - 15, 41, height - 70);
  SendMsg(this, kMsgReread);
}

void UIGuildSkillWnd::Rebuild() {
  m_skills.clear();
  for (int i = 0; i < static_cast<int>(SessionSkills().GuildSkillList().size()); ++i) {
    const CSkillData skill = SessionSkills().GetGuildSkillByPosition(i);
    if (skill.m_valid && (skill.m_upgradable || skill.m_level != 0)) m_skills.push_back(skill);
  }
  if (m_selected >= static_cast<int>(m_skills.size())) m_selected = -1;
  Invalidate();
  UpdateScrollBar();
  LayoutButtons();
}

void UIGuildSkillWnd::UpdateScrollBar() { m_scroll.SetLines(static_cast<int>(m_skills.size())); }

void UIGuildSkillWnd::LayoutButtons() {
  for (int k = 0; k < kRowsShown; ++k) {
    const size_t index = static_cast<size_t>(m_scroll.Pos() + k);
    const bool show = g_guildData.m_isMaster && index < m_skills.size() && g_guildData.m_skillPoints != 0 &&
                      m_skills[index].m_valid && m_skills[index].m_upgradable;
    m_levelUp[static_cast<size_t>(k)]->Move(show ? 78 : -200, show ? 45 + kRowPitch * k : 17 + kRowPitch * k);
  }
}

void UIGuildSkillWnd::SelectAt(int x, int y) {
  int row = -1;
  if (x >= 40 && y >= 43) {
    const int slot = (y - 43) / kRowPitch;
    if (slot < kRowsShown && m_scroll.Pos() + slot < static_cast<int>(m_skills.size())) row = m_scroll.Pos() + slot;
  }
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

// The title bar and the tabs first; any click then selects the skill under
// it, or none.
void UIGuildSkillWnd::OnLBtnDown(int x, int y) {
  UIGuildWnd::OnLBtnDown(x, y);
  SelectAt(x, y);
}

void UIGuildSkillWnd::OnRBtnDown(int x, int y) { SelectAt(x, y); }

// The menu opens where the button is released.
void UIGuildSkillWnd::OnRBtnUp(int x, int y) {
  m_menuX = x;
  m_menuY = y;
  LocalToScreen(&m_menuX, &m_menuY);
  SendMsg(this, kMsgMemberMenu);
}

void UIGuildSkillWnd::OnWheel(int delta) {
  if (const int rows = m_scroll.WheelRows(delta)) SendMsg(this, kMsgScrollV, rows);
}

intptr_t UIGuildSkillWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgReread:
      Rebuild();
      return 0;
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown: {
      int moved = 0;
      m_scroll.Handle(message, a, &moved);
      LayoutButtons();
      return moved;
    }
    case kMsgMemberMenu: {
      m_menu.clear();
      DeleteWnd(kWndMenu);
      if (m_selected < 0 || !m_skills[static_cast<size_t>(m_selected)].m_valid) return 0;
      m_menu.push_back(kShowSkillCode);
      if (UIWindow* menu = MakeWnd(kWndMenu)) {
        menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(GetMsgStr(kMsgTextShowSkill)));
        menu->SendMsg(this, kMsgImgMenuSetTarget, kWndGuildSkills);
        menu->SendMsg(this, kMsgMenuLayout);
        menu->Move(std::max(1, std::min(m_menuX + 1, UIScreenWidth() - menu->m_w)),
                   std::max(1, std::min(m_menuY + 1, UIScreenHeight() - menu->m_h)));
      }
      return 0;
    }
    case kMsgItemChosen:
      if (a >= 0 && a < static_cast<intptr_t>(m_menu.size()) && m_selected >= 0) {
        if (UIWindow* describe = MakeWnd(kWndSkillDesc))
          describe->SendMsg(this, kMsgShowSkill, m_skills[static_cast<size_t>(m_selected)].m_skillId);
      }
      return 0;
    case kMsgButtonClick:
      if (a >= kFirstLevelUpId && a < kFirstLevelUpId + kRowsShown) {
        const size_t index = static_cast<size_t>(m_scroll.Pos() + (a - kFirstLevelUpId));
        if (g_guildData.m_skillPoints != 0 && index < m_skills.size() && m_skills[index].m_valid)
          SendGuildRequest(kReqGuildSkillUp, m_skills[index].m_skillId);
        return 0;
      }
      if (a == kUseId) {
        if (m_selected >= 0 && m_skills[static_cast<size_t>(m_selected)].m_level != 0) {
          const CSkillData& skill = m_skills[static_cast<size_t>(m_selected)];
          SendGuildRequest(kReqUseListSkill, reinterpret_cast<intptr_t>(&skill),
                           SessionSkills().GetSkillUseLevel(skill.m_skillId));
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildSkillWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  for (int k = 0; k < kRowsShown; ++k) {
    const size_t index = static_cast<size_t>(m_scroll.Pos() + k);
    if (index >= m_skills.size()) break;
    const CSkillData& skill = m_skills[index];
    const int y0 = kRowPitch * k;
    if (static_cast<int>(index) == m_selected) {
      const uint32_t fill = skill.m_level == 0    ? GetColorChip(10, 2)
                            : skill.m_spCost == 0 ? GetColorChip(14, 2)
                                                  : GetColorChip(6, 2);
      FillRect(104, y0 + 43, 164, 28, fill);
    }
    std::string icon;
    SessionLookups().GetItemImageName(skill.GetIdName(), icon);
    DrawUiBitmap(*this, 44, y0 + 45, "item\\" + icon + ".bmp", true);
    TextOut(112, y0 + 46, skill.GetName(), 0, 0, 12, skill.m_level != 0 ? 0 : kGrey, false);
    if (skill.m_level != 0) {
      TextOut(113, y0 + 58, std::string(g_serviceType == 12 ? "Nv : " : "Lv : ") + std::to_string(skill.m_level), 0, 0,
              12, 0, false);
      const std::string cost =
          skill.m_targetType == 0 ? GetMsgStr(kMsgTextNoCost) : "Sp : " + std::to_string(skill.m_spCost);
      TextOut(212, y0 + 58, cost, 0, 0, 12, 0, false);
    }
  }
  TextOut(m_w - 100, m_h - 20, "SkillPoint : " + std::to_string(g_guildData.m_skillPoints), 0, 0, 12, 0, false);
}
