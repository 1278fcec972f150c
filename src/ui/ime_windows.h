#pragma once
// The two windows of the input method: UICandidateWnd (window 51), the page
// of candidates, and UIKeyStrokeWnd (window 85), the composition line shown
// while the player composes. The input-method bridge makes and deletes them
// through the window manager after each input-method event.

#include <string>
#include <vector>

#include "ui/ui_window.h"

class CLanguage;
namespace plat {
struct TextInputEvent;
}

// The numbers of message 65: index on the page, current page, page count and
// candidates on the page.
struct CandidatePageInfo {
  int indexOnPage = 0;
  int page = 0;
  int pageCount = 0;
  int count = 0;
};

class UICandidateWnd : public UIWindow {
 public:
  // Message 65: a = const std::vector<std::string>* (the page's texts),
  // b = const CandidatePageInfo*.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void OnDraw() override;
  const std::vector<std::string>& GetTexts() const { return m_texts; }
  const CandidatePageInfo& GetPageInfo() const { return m_info; }

 private:
  std::vector<std::string> m_texts;
  CandidatePageInfo m_info;
};

class UIKeyStrokeWnd : public UIWindow {
 public:
  explicit UIKeyStrokeWnd(const CLanguage* language) : m_language(language) {}
  void OnDraw() override;

 private:
  const CLanguage* m_language;  // the active language; outlives the window
};

// What the bridge needs of the window manager.
class UIImeWindowHost {
 public:
  virtual ~UIImeWindowHost() = default;
  virtual UIWindow* MakeWindow(int windowId) = 0;
  virtual bool DeleteWindow(int windowId) = 0;  // true when one was open
};

// After an input-method event: shows the candidate page that holds the current
// candidate (pages of 9) in window 51, or deletes 51 without candidates; makes
// and invalidates window 85 while composing, else deletes it.
void UpdateImeWindows(const CLanguage& language, UIImeWindowHost& host);

// Feeds one input-method event to the language and updates the windows.
void DispatchTextInputEvent(CLanguage& language, const plat::TextInputEvent& event, UIImeWindowHost* host);

// Text input is on only while an edit control has the focus; losing it also
// cancels the composition. rect is the edit control's screen rectangle, where
// the system may put its own candidate list.
void SetEditFocusTextInput(CLanguage& language, bool editHasFocus, const UIRect& rect);
