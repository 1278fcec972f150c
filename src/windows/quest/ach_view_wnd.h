#pragma once
// The achievement book's detail pane (UIAchViewWnd): the selected
// achievement's name, its completion stamp, the description, one line per
// objective (counters also with a gauge), the rewards as icons with tooltips
// (UIToolTipBitmapWnd) and the receive button, which asks the server for the
// reward. A click on an objective that names another achievement opens that
// one in the book. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "session/achievement_mgr.h"
#include "ui/ui_window.h"

class UIAchTV;
class UIBitmapButton;
class UICustomGageBar;

// A reward icon: a bitmap, a tooltip and, for an item reward, the item's
// picture over it (a right click on the picture shows the item).
class UIToolTipBitmapWnd : public UIWindow {
 public:
  // With a null text the tooltip stays as it was.
  void Setup(const std::string& bitmap, const char* text, int32_t itemId);
  void DrawItemIcon(int32_t itemId, int x, int y);
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  std::string m_toolTip;
  std::string m_bitmap;
  int32_t m_itemId = 0;
  int m_iconX = 0, m_iconY = 0;
};

class UIAchViewWnd : public UIWindow {
 public:
  static constexpr int kReceiveButton = 451;
  static constexpr int kObjectives = 10;
  static constexpr uint16_t kRewardRequest = 0x0A25;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 6 from the receive button; 145 from an objective naming an achievement.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The entry lives in the book's map and stays valid until the next select.
  void Select(int32_t id, const CAchievementMgr::AchieveInfo* entry);
  void Refresh();

  int32_t SelectedId() const { return m_id32; }
  UIBitmapButton* ReceiveButton() const { return m_receive; }
  UIAchTV* Objective(int i) const { return m_lines[static_cast<size_t>(i)]; }
  UICustomGageBar* Gauge(int i) const { return m_gauges[static_cast<size_t>(i)]; }
  UIToolTipBitmapWnd* RewardIcon(int i) const { return m_rewards[static_cast<size_t>(i)]; }

 private:
  int32_t m_id32 = -1;
  const CAchievementMgr::AchieveInfo* m_entry = nullptr;
  UIBitmapButton* m_receive = nullptr;  // children
  UIAchTV* m_description = nullptr;
  std::array<UIAchTV*, kObjectives> m_lines{};
  std::array<UICustomGageBar*, kObjectives> m_gauges{};
  std::array<UIToolTipBitmapWnd*, 3> m_rewards{};  // title, buff, item
};
