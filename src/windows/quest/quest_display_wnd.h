#pragma once
// UIQuestDisplay (window 204): the on-screen quest tracker, a borderless HUD
// overlay listing the first five active quests of the session's quest list
// with a one-line summary and their hunting objectives. A right click on a
// title opens a two-line menu: open the quest window on that quest, or ask
// the server to switch the quest off (packet 0x02B6). It reads the session's
// list at every redraw. SQuestDisplayInfo keeps whether the tracker is shown
// between runs. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui_window.h"
#include "ui/window_layout.h"

struct CQuestRecord;

class SQuestDisplayInfo : public UILayoutRecord {
 public:
  static constexpr const char* kName = "QUESTDISPLAYINFO";
  SQuestDisplayInfo();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  int shown = 0;
};

class UIQuestDisplay : public UIWindow {
 public:
  static constexpr int kWidth = 250, kHeight = 400;
  static constexpr int kMaxDrawn = 5;
  static constexpr size_t kSummaryBytes = 30;
  static constexpr int kMenuOpenQuest = 49, kMenuToggle = 48;

  UIQuestDisplay();
  ~UIQuestDisplay() override;
  bool IsHudWindow() override { return true; }
  void StoreInfo() override;
  void OnDraw() override;
  void OnRBtnUp(int x, int y) override;
  // 34 the saved record, 49 open the menu, 48 a menu line picked.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The summary as drawn: colour codes removed, cut to 30 bytes of whole
  // characters with "..." when longer.
  static std::string SummaryLine(const char* summary);
  // The text of objective i: the monster name or the condition, with its
  // progress; empty when nothing is required.
  static std::string ObjectiveLine(const CQuestRecord& quest, int i);
  // The height of a quest's block when drawn.
  static int BlockHeight(int objectives);

  int SelectedIndex() const { return m_selected; }

  int m_highlightedQuest = 0;  // a quest drawn over a band; none is

 private:
  void OpenMenu();
  void Pick(int line);

  int m_selected = -1;
  struct MenuEntry {
    std::string text;
    int command = 0;
  };
  std::vector<MenuEntry> m_menu;
  SQuestDisplayInfo* m_info = nullptr;
};

// Switches the quest tracker on or off: the session's flag, the tracker's
// saved record, and the window itself (made or deleted).
void SetQuestTrackerShown(bool on);
