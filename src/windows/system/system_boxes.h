#pragma once
// The system boxes of the login road: the wait box (window 6, UIWaitWnd),
// shown while a mode waits for a server, with Cancel; the notice box (window
// 20, UINoticeConfirmWnd) with OK and Cancel; and the e-mail address box
// (UIEmailAddressWnd) the character deletion asks for, shown modally without
// a window id; and the bare list box (window 9, UIToolTipWnd) whose two
// buttons only close it. Each sends its answer as a request to the current mode. Main
// thread only.

#include <string>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIListBox;
class UITextViewer;

inline constexpr int kSystemBoxWidth = 280;
inline constexpr int kSystemBoxHeight = 120;
inline constexpr int kEmailBoxHeight = 48;
inline constexpr int kListBoxWidth = 200;
inline constexpr int kListBoxHeight = 120;

// What the message-box look shares: the text viewer at (10, 22) of
// (width - 20) x (height - 55), opaque on colour chip (2, 2), with the text
// wrapped at 38 bytes a line; a button of the faces stem + ".bmp", "_a.bmp",
// "_b.bmp" (x < 0 centres it); and the box picture "win_msgbox.bmp" copied
// whole (nothing when it is missing).
UITextViewer* MakeSystemBoxViewer(UIWindow& box, int width, int height, const std::string& text);
UIBitmapButton* MakeSystemBoxButton(UIWindow& box, const char* stem, int id, int x, int y);
void DrawSystemBoxPicture(UIWindow& box);

// Message texts 121 to 124 name what the mode waits for. Window messages 29
// (a = text: SetMsg) and 88 (Cancel to the bottom centre); Cancel (162) sends
// request 10021.
class UIWaitWnd : public UIFrameWnd {
 public:
  UIWaitWnd();
  ~UIWaitWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Replaces the whole text, wrapped at 38 bytes a line.
  void SetMsg(const std::string& text);
  const std::string& GetText() const { return m_text; }
  UITextViewer* GetViewer() const { return m_viewer; }

 private:
  UITextViewer* m_viewer = nullptr;    // child
  UIBitmapButton* m_cancel = nullptr;  // child
  std::string m_text;
};

// Message text 0 with OK (sends the request code given by window message 80;
// 0 until set) and Cancel (request 2, quit). Enter presses OK.
class UINoticeConfirmWnd : public UIFrameWnd {
 public:
  UINoticeConfirmWnd();
  ~UINoticeConfirmWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetRequestCode() const { return m_requestCode; }
  UITextViewer* GetViewer() const { return m_viewer; }

 private:
  UITextViewer* m_viewer = nullptr;  // child
  int m_requestCode = 0;
};

// A list (control id 161) of two placeholder lines with OK (161) and Cancel
// (162). Either button, or a double click on a line (the list reports its
// own id 161), hands the box to the window manager to be deleted at the next
// frame. Every opening makes another box.
class UIToolTipWnd : public UIFrameWnd {
 public:
  UIToolTipWnd();
  ~UIToolTipWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  UIListBox* GetList() const { return m_list; }

 private:
  UIListBox* m_list = nullptr;  // child
};

// One masked line of at most 49 bytes and OK (161, also Enter). Every press
// ends the modal run with the pressed id (Escape with 165); OK first sends
// request 10012 with the text to the current mode.
class UIEmailAddressWnd : public UIFrameWnd {
 public:
  static constexpr int kMaxLength = 49;
  UIEmailAddressWnd();
  ~UIEmailAddressWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  UIEditCtrl* GetEdit() const { return m_edit; }

 private:
  UIEditCtrl* m_edit = nullptr;  // child
};

// The modal e-mail address box on the window manager (280 x 48 at the design
// place (185, 180), centred): the pressed id, 162 while another modal window
// runs.
int AskEmailAddress();
