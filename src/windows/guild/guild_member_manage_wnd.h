#pragma once
// The guild's member page (window 61): a six-column grid (name, position,
// job, level, share, contribution) sorted by any column in either
// direction, connected members optionally on top; the guild master changes
// positions in place and sends them with OK; a right-click menu offers
// leaving, expelling, handing over the master position, party invitation,
// whisper and mail. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "session/guild_records.h"
#include "windows/guild/guild_row_scroll.h"
#include "windows/guild/guild_wnd.h"

class UIBitmapButton;
class UICheckBox;

// Both texts converted from the service code page to UTF-16 (at most 260
// code units each) and compared unit by unit; a prefix is less.
bool WideTextLess(std::string_view a, std::string_view b);

class UIGuildMemberManageWnd : public UIGuildWnd {
 public:
  static constexpr int kColumnCount = 6;
  static constexpr int kRowsShown = 5;
  static constexpr int kRowPitch = 44;
  static constexpr int kSlotCount = 6;
  static constexpr int kPositionButtonId = 250;
  static constexpr int kOkButtonId = 161;
  static constexpr int kOnlineCheckId = 190;
  static constexpr int kListTop = 66;
  static constexpr int kHeaderTop = 47;
  static constexpr std::array<int, kColumnCount> kColumnX = {6, 105, 171, 225, 265, 305};
  static constexpr std::array<int, kColumnCount> kColumnWidth = {98, 65, 53, 39, 39, 76};

  // The actions of the right-click menu.
  enum MenuCode : int {
    kMenuInvite = 5,
    kMenuExpel = 16,
    kMenuLeave = 17,
    kMenuWhisper = 20,
    kMenuMail = 58,
    kMenuHandOver = 59,
  };
  struct MenuEntry {
    std::string text;
    int code = 0;
  };
  struct PendingChange {
    uint32_t aid = 0, gid = 0;
    int32_t positionId = 0;
  };

  UIGuildMemberManageWnd();
  ~UIGuildMemberManageWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetPageIndex() const override { return 1; }

  // A header click: the same column again flips ascending and descending,
  // another column starts ascending.
  void SortByColumn(int column);
  bool GetMemberAt(int index, CGuildMemberInfo& out) const;
  void UpdateScrollBar();
  // Flips the current column's direction and sorts by position, then writes
  // the page's order back to the store.
  void ResortAndStore();
  // The job column's text: the class name, or the gendered text of the
  // services that have one.
  static std::string GetJobText(int job, int sex);

  const std::vector<CGuildMemberInfo>& Members() const { return m_members; }
  const std::map<uint32_t, PendingChange>& Pending() const { return m_pending; }
  const std::vector<MenuEntry>& MenuEntries() const { return m_menu; }
  int SortColumn() const { return m_sortColumn; }
  int SortDirection(int column) const { return column >= 0 && column < kColumnCount ? m_sortDir[column] : 0; }
  int Selected() const { return m_selected; }
  int ScrollPos() const { return m_scroll.Pos(); }
  bool IsScrollable() const { return m_scroll.Scrollable(); }
  const GuildRowScroll& Scroll() const { return m_scroll; }
  UIBitmapButton* OkButton() const { return m_okButton; }
  UIBitmapButton* PositionButton(int slot) const { return m_positionButtons[slot]; }

 private:
  void CopyStoreMembers();
  void SortList(int order);
  void ApplyOnlineOrder();
  int RowAt(int x, int y) const;
  void Select(int row);
  void ShowOkButton();
  void MakePositionButtons();
  void OpenPositionList(int slot);
  void ChoosePosition(int position);
  void OpenMenu();
  void OnMenuChoice(int index);
  void SendPending();
  bool PlayerIsMaster() const;
  // The connected member's head in the row's 44-pixel cell.
  void DrawHead(const CGuildMemberInfo& member, int slot);
  void DrawMemberRow(CGuildMemberInfo& member, int slot);

  std::vector<CGuildMemberInfo> m_members;
  std::map<uint32_t, PendingChange> m_pending;  // by character id
  std::vector<MenuEntry> m_menu;
  int m_sortColumn = -1;
  std::array<int, kColumnCount> m_sortDir{};  // 1 ascending, 2 descending
  int m_selected = -1;
  GuildRowScroll m_scroll{kRowsShown};
  int m_menuX = 0, m_menuY = 0;  // screen position of the last right press
  uint32_t m_menuCharId = 0;     // the member the menu was opened for
  uint32_t m_listCharId = 0;     // the member whose list of titles is open
  std::array<UIBitmapButton*, kSlotCount> m_positionButtons{};
  UIBitmapButton* m_okButton = nullptr;
  UICheckBox* m_onlineCheck = nullptr;
};
