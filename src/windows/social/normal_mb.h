#pragma once
// UINormalMB: the generic question or notice box: a title bar, an optional
// picture on the left, a read-only text viewer and one or two buttons. The
// creator constructs it, calls Setup once, then hands it to
// UIWindowMgr::AddWindow. A press (Enter and Escape through the default
// buttons included) runs the button's action when one is set, otherwise
// tells the owner (window message 6 with 465 and the button id); either way
// the box then deletes itself. It has no close button of its own. It is also
// the window of the window manager's modal message box. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/frame_wnd.h"

class UITextViewer;

inline constexpr int kNormalMBNotice = 465;  // first argument of the owner's message 6

// Button kinds: 0 OK (161); 2 OK and Cancel (164, 165); 4 Cancel (162); any
// other kind has no button.
struct SNormalMBParam {
  UIWindow* owner = nullptr;
  const char* text = nullptr;
  int buttonKind = 0;
  int yesIsDefault = 0;  // kind 2 only: the first button is the Enter button
  const char* title = nullptr;
  int width = 280;
  int height = 120;
  const char* picture = nullptr;  // bitmap shown at the left, or null
};

class UINormalMB : public UIFrameWnd {
 public:
  static constexpr int kTitleHeight = 17;

  UINormalMB();
  ~UINormalMB() override;

  void Setup(SNormalMBParam param);
  // Stores or replaces the action of a button id.
  void SetButtonAction(int buttonId, std::function<void()> action);

  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UITextViewer* GetViewer() const { return m_viewer; }
  const std::string& GetText() const { return m_text; }
  const std::string& GetTitle() const { return m_title; }

 private:
  UIWindow* m_owner = nullptr;       // not owned; may be null
  UITextViewer* m_viewer = nullptr;  // child
  std::string m_text;
  std::string m_title;
  std::map<int, std::function<void()>> m_actions;
};
