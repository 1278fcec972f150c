#pragma once
// The messenger window (34): the player's friends (tab 0, up to 40) and party
// (tab 1, up to 12) in one framed list with a bottom bar of buttons and a
// right-click member menu. Rows are copies of the session's records, rebuilt
// on every refresh (message 23); the selection survives a refresh as a row
// number. Party rows show the job icon, crown, level, name and map and, for
// members in sight, an HP bar. Pressing a party row of a connected member who
// has no mini party panel and releasing it outside the window makes a panel.
// The party settings (53), party creation (207), invitation (208) and friend
// options (68) windows are docked to its right edge. Window 69 opens and
// closes it as a whole (and closes 53 and 68 with it). Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/party_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/frame_wnd.h"
#include "ui/window_layout.h"
#include "windows/party/mini_party_wnd.h"

class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class UIStaticText;
class UIWindowMgr;

// The saved layout "MESSENGERGROUPWNDINFO": the rectangle, shown flag, tab and
// size mode. Usable when the size mode is 0 or 1, the window is wider than
// 242 and taller than 165 and lies on the screen, and the tab is 0 or 1;
// otherwise it is reset to {300, 200, 273, 326, 0, 1, 0}.
class MessengerLayoutRecord : public UILayoutRecord {
 public:
  MessengerLayoutRecord();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;
  bool IsUsable(int sw, int sh) const;
  void ResetAll();

  int show = 0;
  int tab = 1;
  int sizeMode = 0;
};

// A party row's job icon: drawn greyed for a member away or out of sight. A
// press on it acts as a press on its row.
class UIJobIconButton : public UIBitmapButton {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;

  int m_grey = 0;
};

// The image of a party row dragged out of the messenger window: the row's
// job icon, crown, level, name and map and, while the member is in sight,
// its HP bar. A top-level window owned by the window manager; it follows the
// mouse while the messenger window holds the row, and stands off the screen
// otherwise.
class UIDragMiniPartyWnd : public UIWindow {
 public:
  UIDragMiniPartyWnd(const CPartyMemberRecord& member, int row, int layoutIndex);
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  bool AcceptsMouse() override { return false; }
  // The member is out of sight: no HP bar.
  void RemoveGauge();
  void SetRow(const CPartyMemberRecord& member, int row, int layoutIndex);
  UIPcGage* GetGauge() const { return m_gauge; }
  const CPartyMemberRecord& GetMember() const { return m_member; }

  int m_grabX = 0, m_grabY = 0;  // where the row was taken, relative to the row

 private:
  CPartyMemberRecord m_member;
  UIPcGage* m_gauge = nullptr;  // owned through the child list
  int m_row = -1;
  int m_layoutIndex = 0;
};

class UIMessengerGroupWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 273, kHeight = 326;
  static constexpr int kReducedWidth = 243, kReducedHeight = 179;
  static constexpr int kRowSlots = 40;  // gauges and job icons, one per list position
  static constexpr int kMaxFriends = 40, kMaxPartyMembers = 12;
  static constexpr int kFriendRowHeight = 23;
  // Control ids.
  static constexpr int kTabRadioId = 192, kMaximizeId = 500;
  static constexpr int kDisabledId = 208, kWhisperId = 209, kInfoId = 210, kDockToggleId = 211, kRemoveId = 212,
                       kLockId = 354, kCreatePartyId = 422, kLeavePartyId = 423, kInviteId = 424;
  // Menu commands.
  static constexpr int kCmdExpel = 0, kCmdInvite = 5, kCmdWhisper = 7, kCmdLeave = 9, kCmdRemoveFriend = 19,
                       kCmdLeader = 43, kCmdMail = 58, kCmdOpenPanel = 60, kCmdClosePanel = 61;

  struct RowLayout {
    int x, y, height;
  };
  // The party rows' layout by size mode: normal, reduced.
  static constexpr RowLayout kRowLayouts[2] = {{5, 5, 34}, {4, 1, 27}};

  UIMessengerGroupWnd();
  ~UIMessengerGroupWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A copy of the row's record; a cleared record when there is no such row.
  CPartyMemberRecord GetRowRecord(int row) const;
  // Selects the row under the point (window coordinates) and returns its
  // record; no row leaves the selection at -1 and gives a cleared record.
  CPartyMemberRecord HitTestRow(int x, int y);
  void UpdateScrollRange();
  void PlaceHpGauges();
  // The end of a row drag at the screen point: outside the window, a panel
  // for the row's member unless it has one.
  void DropMemberRow(int screenX, int screenY, int row);

  int GetTab() const { return m_tab; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetSelectedRow() const { return m_selectedRow; }
  void SetSelectedRow(int row) { m_selectedRow = row; }
  int GetFirstVisibleRow() const { return m_firstVisibleRow; }
  int GetVisibleRows() const { return m_visibleRows; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetSizeMode() const { return m_sizeMode; }
  bool IsScrollNeeded() const { return m_scrollNeeded; }
  const std::vector<SMenuItem>& GetMenuItems() const { return m_menuItems; }
  const std::string& GetTitleText() const;
  UIPcGage* GetGauge(int i) const { return m_gauges[static_cast<size_t>(i)]; }
  UIJobIconButton* GetJobIcon(int i) const { return m_jobIcons[static_cast<size_t>(i)]; }
  // The bottom button at position 0..9 (ids 208, 209, 210, 211, 212, 354,
  // 354, 422, 423, 424).
  UIBitmapButton* GetBottomButton(int i) const { return m_bottom[static_cast<size_t>(i)]; }
  UIRadioBtn* GetTabRadio(int i) const { return m_radios[static_cast<size_t>(i)]; }
  int GetDragRow() const { return m_dragRow; }
  // The image of the row being dragged; null when none is shown.
  UIDragMiniPartyWnd* GetDragImage() const;

 private:
  const RowLayout& Layout() const { return kRowLayouts[m_sizeMode == 1 ? 1 : 0]; }
  void Refresh();
  void ApplySize(int width, int height);
  void SetTab(int tab);
  void SetTitle();
  int Scroll(int newFirst);
  void PlaceCreateLeaveInvite();
  void OnButton(UIWindow* sender, int id, intptr_t b);
  void BuildMenu();
  void OnMenuChoice(int index);
  void RemoveOrExpel(const CPartyMemberRecord& m);
  // The window docked to the right edge now: tab 0 the friend options, tab 1
  // the party settings, else party creation, else the invitation window.
  UIWindow* DockedWindow() const;
  void Dock(int windowId);
  void DockCurrent();
  void StartRowDrag(const CPartyMemberRecord& m, int x, int y);
  void EndRowDrag();

  MessengerLayoutRecord* m_info = nullptr;  // owned by the window manager
  UIScrollBar* m_scrollBar = nullptr;       // children, owned through the child list
  std::array<UIRadioBtn*, 2> m_radios{};
  UIBitmapButton* m_closeButton = nullptr;
  std::array<UIBitmapButton*, 10> m_bottom{};
  UIResizer* m_resizer = nullptr;
  UIStaticText* m_title = nullptr;
  UIBitmapButton* m_minimizeButton = nullptr;
  UIBitmapButton* m_maximizeButton = nullptr;
  std::array<UIPcGage*, kRowSlots> m_gauges{};
  std::array<UIJobIconButton*, kRowSlots> m_jobIcons{};

  std::vector<CPartyMemberRecord> m_rows;
  std::vector<SMenuItem> m_menuItems;
  bool m_scrollNeeded = false;
  int m_firstVisibleRow = 0;
  int m_columns = 1;
  int m_visibleRows = 5;
  int m_selectedRow = -1;
  int m_rowHeight = 23;
  int m_sizeMode = 0;
  int m_tab = 1;
  int m_dragRow = -1;  // the party row pressed for a panel, -1 none
};

// Registers the messenger window (34), its whole-window id (69) and the
// friend options (68) with their saved layouts.
void RegisterMessengerWindows(UIWindowMgr& mgr);
