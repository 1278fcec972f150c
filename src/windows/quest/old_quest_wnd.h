#pragma once
// UIQuestWnd (window 134): the older quest list. One 40-pixel row per quest
// of the session's list, filtered by a three-tab strip (active, inactive,
// all); a row is selected by a left click, its details open in window 135
// (the view button or a double click), a right click asks the server to
// switch the quest between active and inactive (0x02B6), and a tick box
// switches the quest tracker (204). It resizes by its corner grip (widths
// 248, 280, 312; heights 40 * n + 6) and minimises to its title bar. It
// keeps no quest data: every draw walks the session's list. Main thread
// only.

#include <cstdint>
#include <vector>

#include "windows/items/item_base_wnd.h"

class SQuestWndInfo;
class UIBitmapButton;
class UICheckBox;
class UIStaticText;
class UITab;
struct CQuestRecord;

class UIQuestWnd : public UIItemBaseWnd {
 public:
  static constexpr int kRowTop = 20, kRowHeight = 40;
  static constexpr int kMinimised = 17;
  static constexpr int kViewId = 161, kCloseId = 178, kMinimiseId = 179, kTrackerId = 302;
  static constexpr int kMinHeight = 180, kMaxHeight = 380;

  UIQuestWnd();
  ~UIQuestWnd() override;
  bool IsStatusWnd() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDestroy() override {}
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override {}
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The height a wanted height becomes: clamped to 180..380, then 40 * n + 6.
  static int SnapHeight(int wanted);
  int Tab() const { return m_tab; }
  int VisibleRows() const { return m_rows; }

 private:
  // The quests the tab shows, in list order.
  std::vector<const CQuestRecord*> Shown() const;
  // The quest under the point's row, or null.
  const CQuestRecord* HitQuest(int y) const;
  void UpdateRows();
  void ResizeTo(int width, int height);
  void ToggleMinimised();
  void TakeLayout(SQuestWndInfo* record);
  void View();

  SQuestWndInfo* m_layout = nullptr;
  UITab* m_tabStrip = nullptr;
  UIBitmapButton* m_baseButton = nullptr;
  UIBitmapButton* m_minimizeButton = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  UIBitmapButton* m_view = nullptr;
  UIBitmapButton* m_closeBottom = nullptr;
  UICheckBox* m_tracker = nullptr;
  UIStaticText* m_trackerLabel = nullptr;
  int m_tab = 0;
  int m_fullHeight = 0;
  int m_selected = 0;
};
