#pragma once
// Combo boxes: a face showing the chosen text and a drop-down list of the
// choices. UIComboBoxDefWnd (and its bitmap-faced and item-store variants)
// holds its drop list as a child and grows by the list's height while open;
// UINewComboBoxCtrl borrows the shared drop-down window (window id 26).
// The drop lists (UIComboBox, UIComboBoxEx, UIComboBoxID,
// UIItemStoreComboBox) highlight the row under the mouse and choose on the
// button release.
//
// Drop-list messages taken: 0 Enter (choose), 18/19 previous/next, 31 add
// (a = text, b = colour or id, c = extra value), 40 select a, 83 set the
// window to notify; the list-box scrolling messages. Sent on a choice: 39
// (sender null; a = index, or a = id and b = extra value for UIComboBoxID)
// to the notify window when it is open, else to the parent.
// Combo-box window messages: 6 with a = 250 opens/closes, 39 from its list is
// the choice, 57 shows item a; sent to the parent: 23 after an open or close,
// 39 (a = index) after a choice.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/list_box.h"
#include "ui/window_ids.h"

class UIBitmapButton;
class UIStaticText;

inline constexpr int kComboButtonId = 250;

// Implemented by the shared drop-down window (26): the control it passes the
// choice back to as message 39.
class UIComboBoxOwnerSink {
 public:
  virtual ~UIComboBoxOwnerSink() = default;
  virtual void SetOwner(UIWindow* owner) = 0;
};

// What the three drop lists share over their list-box base.
template <class ListBase>
class UIComboList : public ListBase {
 public:
  UIComboList();
  ~UIComboList() override;
  void Resize(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override {}
  void OnLBtnDblClk(int x, int y) override {}
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void UpdateScrollBars() override;

  int m_notifyWndId = kWndNone;

 protected:
  // Message 31.
  virtual void AddFromMessage(intptr_t a, intptr_t b, intptr_t c) = 0;
  // Message 39 of the current selection to the target.
  virtual void SendChoice(UIWindow* target);
  virtual uint32_t ItemTextColour(int index) const { return 0; }
};

class UIComboBox : public UIComboList<UIListBox> {
 public:
  ~UIComboBox() override;

 protected:
  void AddFromMessage(intptr_t a, intptr_t b, intptr_t c) override;
};

class UIComboBoxEx : public UIComboList<UIListBoxEx> {
 public:
  ~UIComboBoxEx() override;

 protected:
  void AddFromMessage(intptr_t a, intptr_t b, intptr_t c) override;
  uint32_t ItemTextColour(int index) const override;
};

class UIComboBoxID : public UIComboList<UIListBoxID> {
 public:
  ~UIComboBoxID() override;
  using UIComboList<UIListBoxID>::AddItem;
  // The extra value is kept only when it is not 0.
  void AddItem(std::string_view text, int id, int extra);
  int GetExtraValue(int index) const;

  std::map<int, int> m_extraValues;

 protected:
  void AddFromMessage(intptr_t a, intptr_t b, intptr_t c) override;
  void SendChoice(UIWindow* target) override;
};

// The item store's list: a whole-list bitmap per highlighted row.
class UIItemStoreComboBox : public UIComboBoxEx {
 public:
  ~UIItemStoreComboBox() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;

  uint8_t m_skin = 0;  // 0 blue, 1 pink
};

class UIComboBoxDefWnd : public UIWindow {
 public:
  UIComboBoxDefWnd();
  ~UIComboBoxDefWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void AddItem(const char* text, uint32_t value);
  void SetCurSel(int index);
  void ResetContent();
  std::string GetText() const;

  UIBitmapButton* m_button = nullptr;  // children
  UIComboBoxEx* m_list = nullptr;
  UIStaticText* m_text = nullptr;
  uint8_t m_noFrame = 0;
  uint8_t m_open = 0;
  int m_bgRed = 255, m_bgGreen = 255, m_bgBlue = 255;
  int m_frameRed = 0, m_frameGreen = 0, m_frameBlue = 0;
  int m_dropHeight = 40;

 protected:
  // Button at the right edge, the list under it, then the face text.
  void BuildChildren(int width, const std::string& normal, const std::string& over, const std::string& pressed);
  virtual void Toggle();
  std::string ItemText(int index) const;
};

class UIComboBox_BmpWnd : public UIComboBoxDefWnd {
 public:
  ~UIComboBox_BmpWnd() override;
  void OnDraw() override;
  // Instead of UIWindow::Create: the button's bitmaps are the stem with
  // "_out.bmp", "_over.bmp" and "_press.bmp".
  void Create(int width, int height, const std::string& buttonStem, const std::string& faceName);

  std::string m_faceName;
};

class UIItemStoreComboBoxWnd : public UIComboBoxDefWnd {
 public:
  ~UIItemStoreComboBoxWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  uint8_t m_skin = 0;  // 1 pink, else blue
  UIItemStoreComboBox* m_storeList = nullptr;

 protected:
  // Opens upward: the list above the face.
  void Toggle() override;
};

class UINewComboBoxCtrl : public UIWindow {
 public:
  UINewComboBoxCtrl();
  ~UINewComboBoxCtrl() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void AddItem(const char* text);
  void SetItemText(int index, const char* text);

  UIBitmapButton* m_button = nullptr;
  UIStaticText* m_text = nullptr;
  uint8_t m_noFrame = 0;
  uint8_t m_open = 0;
  int m_bgRed = 255, m_bgGreen = 255, m_bgBlue = 255;
  int m_frameRed = 0, m_frameGreen = 0, m_frameBlue = 0;
  int m_curIndex = 0;
  std::vector<std::string> m_items;
};
