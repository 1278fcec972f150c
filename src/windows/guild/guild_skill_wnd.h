#pragma once
// The guild's skill page (window 63): the guild skills with icon, name,
// level and cost, the unspent skill points, the master's level-up buttons
// and the use button for a learned skill. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "session/skill_data.h"
#include "windows/guild/guild_row_scroll.h"
#include "windows/guild/guild_wnd.h"

class UIBitmapButton;

class UIGuildSkillWnd : public UIGuildWnd {
 public:
  static constexpr int kRowsShown = 7;
  static constexpr int kRowPitch = 34;
  static constexpr int kFirstLevelUpId = 216;
  static constexpr int kUseId = 161;
  static constexpr int kShowSkillCode = 3;

  UIGuildSkillWnd();
  ~UIGuildSkillWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetPageIndex() const override { return 3; }

  const std::vector<CSkillData>& Skills() const { return m_skills; }
  int Selected() const { return m_selected; }
  UIBitmapButton* LevelUpButton(int slot) const { return m_levelUp[static_cast<size_t>(slot)]; }
  UIBitmapButton* UseButton() const { return m_use; }
  size_t MenuSize() const { return m_menu.size(); }

 private:
  void Rebuild();
  void LayoutButtons();
  void UpdateScrollBar();
  void SelectAt(int x, int y);

  std::vector<CSkillData> m_skills;
  std::array<UIBitmapButton*, kRowsShown> m_levelUp{};
  UIBitmapButton* m_use = nullptr;
  std::vector<int> m_menu;
  int m_selected = -1;
  GuildRowScroll m_scroll{kRowsShown};
  int m_menuX = 0, m_menuY = 0;
};
