#pragma once
// The chat tabs that live outside the chat window. UISubChatHisWnd shows one
// tab of the detached list in a window of its own: a tab-shaped title with
// the tab's name, the tab's history box, three small buttons (re-dock, the
// filter options, close) and a resize grip that snaps the size to steps of
// 32 pixels. It can be dragged, renamed (double click on the title) and
// dropped back onto the chat window, all only while dragging is unlocked.
// Every move and resize is written into the tab's record, so the layout file
// keeps the last place and size. The window manager keeps these windows by
// index (the record's key); closing or re-docking one renumbers the rest.
// UISubChatMiniWnd (window 133) is a bar of two 32 x 32 icons at the chat
// window's lower right corner; each icon toggles when clicked. Main thread
// only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/frame_wnd.h"
#include "ui/ui_window.h"

class UIBitmapButton;
class UIChatHisBox;
class UIEditCtrl2;
class UIResizer;
class UILayoutRecord;
class UIWindowMgr;

class UISubChatHisWnd : public UIFrameWnd {
 public:
  static constexpr int kTabHeight = 16;
  static constexpr int kBottomMargin = 15;
  static constexpr int kMinTitleWidth = 25;
  static constexpr int kMaxNameBytes = 24;
  // The snapped sizes: widths 280, 312 ... 504, heights 74, 106 ... 362.
  static constexpr int kMinWidth = 280, kMaxWidth = 512, kMinHeight = 74, kMaxHeight = 384, kSizeStep = 32;
  // Control ids.
  static constexpr int kRedockId = 334;
  static constexpr int kOptionsId = 170;
  static constexpr int kCloseId = 179;
  static constexpr int kResizerType = 7;  // the lower right corner

  explicit UISubChatHisWnd(int index = 0);
  ~UISubChatHisWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  bool GetBackdropRect2(UIRect* rect) override;
  void DrawExtra() override;
  void Move(int x, int y) override;
  void Resize(int width, int height) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The three buttons from the right edge at y 4, 2 pixels apart.
  void LayoutButtons();
  std::string GetTabName() const { return m_name; }
  int GetIndex() const { return m_index; }
  void SetIndex(int index) { m_index = index; }
  bool IsRenaming() const;

  // The size a drag of the grip to (width, height) snaps to.
  static void SnapSize(int width, int height, int* snappedWidth, int* snappedHeight);
  // The title's width for a name: its text width + 10, at least 25.
  static int TitleWidthFor(std::string_view name);

  UIChatHisBox* m_box = nullptr;
  UIResizer* m_grip = nullptr;
  UIRect m_backdrop;  // the body on the screen (left, top, right, bottom)
  UIBitmapButton* m_redockButton = nullptr;
  UIBitmapButton* m_optionsButton = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  int m_titleWidth = 71;
  std::array<bool, 22> m_options{};  // the tab's filter when the window was made
  std::string m_name;
  UIEditCtrl2* m_renameInput = nullptr;
  UILayoutRecord* m_record = nullptr;  // from message 34; null for the windows made by index

 private:
  void Rename();
  void CloseTab();
  void SnappedResize(int width, int height);
  void AddChatLine(const char* text, uint32_t colour, const char* sender);
  // Message 6 / control 170 to an open filter window (window 132) for this tab.
  void TellFilterWindow(int mode);

  int m_index = 0;
};

class UISubChatMiniWnd : public UIFrameWnd {
 public:
  static constexpr int kCellCount = 2, kCellSize = 32;
  static constexpr int kMoveId = 174;   // message 6: move to (b, c - 32)
  static constexpr int kClickId = 179;  // message 6: a click on cell b

  UISubChatMiniWnd();
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// The two icon flags of the minimised tab bar; process-wide, both clear at start.
std::array<bool, 2>& SubChatMiniFlags();

// Keys 0..n-1 again for the window manager's detached tab windows, each
// window taking its new number as its index.
void RenumberSubChatWindows();
// Installs the maker of detached tab windows in the window manager, and what
// Enter with no field at the keyboard does: the chat input line opens.
void InstallSubChatWndMaker(UIWindowMgr& mgr);
