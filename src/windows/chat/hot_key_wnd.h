#pragma once
// UIHotKeyWnd (window 156): the hot-key editor. The bindings live in the
// session's Lua hot-key table, in three tabs; the editor shows one tab as a
// two-column grid of up to 36 entries per page, takes the next key pressed
// for the selected entry (the window manager hands it every key press while
// it is open, already translated), refuses keys that may not be bound, asks
// before taking a key from another entry, and keeps every change pending
// until OK writes them into the table and saves the player's key file. It
// also carries the check box of the chat-mode option. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "session/shortcut_records.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;

class UIHotKeyWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 440;
  static constexpr int kHeight = 430;
  static constexpr int kTabs = 3;
  static constexpr int kRowsPerColumn = 18;
  static constexpr int kRowsPerPage = 2 * kRowsPerColumn;
  static constexpr int kTabStripHeight = 20;
  static constexpr int kMargin = 3;
  static constexpr int kRowHeight = 20;
  static constexpr int kKeyCellWidth = 80;
  // Control ids of its own.
  static constexpr int kResetButton = 340;
  static constexpr int kPrevPageButton = 293;
  static constexpr int kNextPageButton = 294;
  static constexpr int kChatModeBox = 190;
  // The key codes of the window manager's translation.
  enum KeyCode : int { kKeyEscape = 0, kKeyIgnore = 1, kKeyModifierAlone = 2, kKeyNotAllowed = 3, kKeyUsable = 4 };

  UIHotKeyWnd();
  ~UIHotKeyWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override {}
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A key press, as the window manager translated it (its pressed key and
  // modifier are read from the manager); true when the selected entry took it.
  bool OnKeyInput(int code);
  // The entry number of a tab's position (-1: none) and its binding: the
  // pending change when there is one with a description, else the table's.
  std::pair<int, CHotKeyInfo> GetEntry(int tab, int position);
  void SetPendingChange(int tab, int entry, const CHotKeyInfo& info);
  // The stricter rule of the chat-input key (tab 1, entry 31).
  int CheckSpecialEntry(int code);
  // 0 go on, 1 stop: another entry with the pressed key gives it up only
  // when the player agrees.
  int FindConflict();
  void ResetToDefaults();
  void SaveHotKeys();
  void UpdatePageButtons();
  // The visual row 0..35 under the window point, or -1.
  int RowAt(int x, int y) const;
  // The list position of a visual row of the page shown (entries without a
  // description take no row), or -1.
  int PositionOfRow(int row);

  int m_selectedRow = -1;
  int m_titleHeight = 17;
  int m_buttonBarHeight = 0;
  std::array<std::map<int, CHotKeyInfo>, kTabs> m_pending;
  UITransBalloonText* m_prompt = nullptr;  // top-level, handed back to the manager with the window
  UITabControl* m_tabControl = nullptr;
  int m_tab = 0;
  UICheckBox* m_chatModeBox = nullptr;
  int m_page = 1;
  int m_pageCount = 0;
  bool m_paging = false;
  UIBitmapButton* m_prevPage = nullptr;
  UIBitmapButton* m_nextPage = nullptr;

 private:
  void ChangeTab(int tab);
  void TurnPage(int step);
  void DiscardChanges();
  // The prompt over the selected row: message text in a GDI colour.
  void ShowPrompt(int msgId, uint32_t colour);
  int ListSize(int tab) const;
  // The positions of the page shown that take a row, in row order.
  std::vector<int> ShownPositions();
};
