#pragma once
// UINewQuestWnd (window 205): the player's quest journal. A vertical tab
// strip of seven tabs; tabs 0..5 show a quest list page (the active quests,
// the inactive ones, then four episode trees) with the information panel
// beside it, tab 6 a guide page. The window owns no quest data: the pages ask
// the quest manager (CQuestMgr) and read the session's quest list. The tick
// box at the bottom switches the quest tracker (window 204) on and off.
//
// SQuestWndInfo is the saved place shared with the older quest list (134).
// Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "ui/window_layout.h"
#include "windows/items/item_base_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIQuestInfoWnd;
class UIQuestListWnd;
class UIStaticText;
class UITabControl;
class UITextViewer;

// x, y, width, height, the height to restore, the display mode (the journal)
// or the tab (the older list), and one unused value ("QUESTWNDINFO.*").
class SQuestWndInfo : public UILayoutRecord {
 public:
  SQuestWndInfo();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  // Valid: wholly on a screen of sw x sh and a mode of 0..2.
  bool IsValid(int sw, int sh) const;
  void Validate(int sw, int sh) override;
  // {0, 120, 280, 200, 200, 0, 0}.
  void SetDefault();

  int fullHeight = 200;
  int mode = 0;
  int spare = 0;
};

// Tab 6: a picture, a guide text and a shortcut button that bounces (one
// pixel every 100 ms, up to 10 and back) and leads to tab 2.
class UIQuestFildMain : public UIWindow {
 public:
  static constexpr int kShortcutId = 161;
  static constexpr int kShortcutX = 500, kShortcutY = 300;

  UIQuestFildMain();
  ~UIQuestFildMain() override;
  void Build(int width, int height);
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIBitmapButton* Shortcut() const { return m_shortcut; }

 private:
  UIBitmapButton* m_shortcut = nullptr;
  UIStaticText* m_label = nullptr;
  UITextViewer* m_viewer = nullptr;
  std::string m_guide;
  size_t m_bounceIndex = 0;
  uint32_t m_bounceTick = 0;
};

class UINewQuestWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWidth = 600, kHeight = 422;
  static constexpr int kTabs = 7;
  static constexpr int kListPages = 6;
  static constexpr int kGuideTab = 6;
  static constexpr int kTopMargin = 20, kBottomMargin = 32;
  static constexpr int kCloseId = 178;
  static constexpr int kTrackerId = 302;
  static constexpr uint32_t kCurrentTabFill = 0xE1E7FC;

  UINewQuestWnd();
  ~UINewQuestWnd() override;
  bool IsStatusWnd() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDestroy() override {}
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override {}
  void OnMouseHover(int x, int y) override {}
  void OnRBtnDown(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The information panel shows the quest (not again when it shows it already).
  void ShowQuest(int questId);

  // The Lua key of a list tab's queries ("unknown" for the flat pages).
  static const char* PageName(int tab);

  int CurrentTab() const { return m_curTab; }
  // List page of tab 0..5, null otherwise.
  UIQuestListWnd* Page(int tab) const;
  UIQuestInfoWnd* InfoPanel() const { return m_info; }
  UIQuestFildMain* GuidePage() const { return m_guide; }
  UICheckBox* TrackerBox() const { return m_tracker; }

 private:
  void TakeLayout(SQuestWndInfo* record);
  // Message 23 on the sheet itself: redraw, and the scroll bar back to an
  // empty range.
  void ResetSheet();

  SQuestWndInfo* m_saved = nullptr;
  UITabControl* m_tabs = nullptr;
  UIBitmapButton* m_close = nullptr;
  UIBitmapButton* m_closeBottom = nullptr;
  int m_curTab = 0;
  int m_restoredHeight = 0;
  int m_displayMode = 1;
  std::array<UIQuestListWnd*, kListPages> m_pages{};
  UIQuestInfoWnd* m_info = nullptr;
  UIQuestFildMain* m_guide = nullptr;
  UICheckBox* m_tracker = nullptr;
  UIStaticText* m_trackerLabel = nullptr;
  std::array<std::string, kTabs> m_captions;
};

// Asks the server to switch the quest between active and inactive (packet
// 0x02B6: the quest id and 1 to make it active, 0 to make it inactive, from
// the record's active flag).
void SendQuestActiveToggle(int32_t questId, uint8_t activeFlag);
// The item picture a quest's display entry names (its icon).
std::string QuestIconPath(const char* resName);
