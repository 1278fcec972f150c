#pragma once
// The emote windows. UIEmotionListWnd (87): the emotes the scripts list,
// thirty icons to a page; a click puts the emote's text into the box being
// edited (the focused box of the shortcut window when that is open, else the
// chat input line), a double click performs it. UIEmotionWnd (86): ten text
// boxes, the texts Alt+1 .. Alt+0 send, kept in the registry
// ("ShortCutList") and in the session's emote shortcut table. The order,
// icons, texts and the emote itself come from the scripts; the windows send
// no packet. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl2;
class UILayoutRecord;
class UISpriteButton;
class UIStaticText;
class UITextButton;
class UIWindowMgr;

class UIEmotionListWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 246;
  static constexpr int kHeight = 330;
  static constexpr int kPerPage = 30;
  static constexpr int kIconId = 260;
  static constexpr int kPrevPageId = 293;
  static constexpr int kNextPageId = 294;
  static constexpr int kCellPitch = 47;

  UIEmotionListWnd();
  ~UIEmotionListWnd() override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Places the page's icons and the page buttons.
  void ArrangePage();
  // The page's cell under a window point, or -1.
  int CellAt(int x, int y) const;
  std::string PageText() const;

  int m_prevCell = -1;
  int m_cell = -1;
  UILayoutRecord* m_info = nullptr;  // the manager's, not owned
  int m_count = 0;
  int m_perPage = kPerPage;
  std::vector<UISpriteButton*> m_icons;  // children
  UITextButton* m_prevPage = nullptr;
  UITextButton* m_nextPage = nullptr;
  int m_page = 1;
  int m_pageCount = 0;
};

class UIEmotionWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 375;
  static constexpr int kHeight = 260;
  static constexpr int kListButtonId = 260;
  static constexpr int kTextMax = 50;
  static constexpr int kKeys = 10;

  UIEmotionWnd();
  ~UIEmotionWnd() override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Appends the text to box `box` (0..9), or with -1 to the box that holds
  // the keyboard focus (none of them: nothing).
  void InsertText(const std::string& text, int box);
  // Each box's text to the registry; a text that is not empty also to the
  // session's table.
  void SaveShortcuts();

  std::array<UIStaticText*, kKeys> m_labels{};
  std::array<UIEditCtrl2*, kKeys> m_boxes{};
  UILayoutRecord* m_info = nullptr;  // the manager's, not owned
  UIBitmapButton* m_listButton = nullptr;
};

void RegisterEmotionWindows(UIWindowMgr& mgr);
